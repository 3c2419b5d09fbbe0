#pragma once

#include "data/records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane {

// A games file holds regular-season weeks only (17 in the classic seasons, 18 since 2021); a
// week file may be built for any week up to the end of the playoffs (after the last regular
// week the statistics simply stop growing).
inline constexpr int lastSeasonWeek = 18;
inline constexpr int lastThroughWeek = 21;

struct SeasonTeam {
    int id = 0;
    QString name;
    QString conference; // "AFC" or "NFC"
    QString division;   // "East", "North", "Central", "South" or "West"
};

struct Season {
    QList<SeasonTeam> teams; // in the teams file's order
    QList<GameResult> games; // in the games file's order
    int year = 0;            // the year the season starts in (2022 for 2022-23); 0 where it is
                             // not known

    // The clubs' names in the season's order.
    QStringList clubNames() const
    {
        QStringList names;
        for (const SeasonTeam& team : teams)
            names << team.name;
        return names;
    }
};

} // namespace quorvane

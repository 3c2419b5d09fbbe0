#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace quorvane {

// One entry of the team selectors: a row of table Teams in "list.drb".
struct TeamEntry {
    QString id; // the ID as text, the way the selectors hand it on
    QString team;

    bool operator==(const TeamEntry&) const = default;
};

// One row of table PredictionStats in "football.drb". A statistic that is missing or is not
// a number is left unset.
struct TeamStats {
    double id = 0;
    QString team;
    std::optional<double> pf;
    std::optional<double> avgpf;
    std::optional<double> pa;
    std::optional<double> avgPA;
    std::optional<double> homeBonus;
    std::optional<double> roadBonus;
};

// One row of table OutPut in "output.mdb". A line that was not entered is unset.
struct SavedGame {
    QString homeTeam;
    QString visitingTeam;
    QString pfHomeTeam;
    QString pfVisitingTeam;
    std::optional<double> homeLine;
    std::optional<double> visitingLine;

    bool operator==(const SavedGame&) const = default;
};

// One row of table Standings in "football.drb"; the values are shown as the file holds them.
struct StandingsRow {
    static const QStringList& fieldNames(); // Team, Conference, Division, W, ... STRK
    QVariantList values;                    // one value per field, in that order

    QVariant value(const QString& field) const;
};

} // namespace quorvane

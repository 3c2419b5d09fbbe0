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

// One row of table PredictionStats in "football.drb". The statistics are the values as the
// file holds them (a null QVariant for NULL): whether one is a usable number is for the
// prediction to judge, and to say.
struct TeamStats {
    double id = 0;
    QString team;
    QVariant pf;
    QVariant avgpf;
    QVariant pa;
    QVariant avgPA;
    QVariant homeBonus;
    QVariant roadBonus;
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

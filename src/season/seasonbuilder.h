#pragma once

#include "data/table.h"
#include "data/weekfilewriter.h"

#include <QList>
#include <QString>

namespace quorvane {

// Builds the two week files ("football.drb" and "list.drb") from a season's real results:
// the teams with their alignment and every game played so far.

// A games file holds regular-season weeks only; a week file may be built for any week up to
// the end of the playoffs (after the last regular week the statistics simply stop growing).
inline constexpr int lastSeasonWeek = 17;
inline constexpr int lastThroughWeek = 21;

struct SeasonTeam {
    int id = 0;
    QString name;
    QString conference; // "AFC" or "NFC"
    QString division;   // "East", "Central" or "West"
};

struct GameResult {
    int week = 0;
    QString home;
    QString visitor;
    int homeScore = 0;
    int visitorScore = 0;
};

struct Season {
    QList<SeasonTeam> teams; // in the teams file's order
    QList<GameResult> games; // in the games file's order
};

// Reads a teams file (id,team,conference,division) and a games file
// (season,week,home,visitor,home_score,visitor_score). Any bad value is a DataError naming
// the file, the line and the problem.
Season readSeason(const QString& gamesPath, const QString& teamsPath);

// The tables of the week files for the week after throughWeek, from the games of weeks 1 to
// throughWeek. Column types: IDs, counts and points Long; averages and bonuses Double;
// names, alignment, records ("9-7", "3-1-1") and streaks ("W3") Text.
WeekFileTables buildWeekTables(const Season& season, int throughWeek);

} // namespace quorvane

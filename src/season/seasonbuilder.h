#pragma once

#include "data/table.h"
#include "data/weekfilewriter.h"
#include "season.h"

namespace quorvane {

// Builds the two week files ("football.drb" and "list.drb") from a season's real results:
// the teams with their alignment and every game played so far.

// Reads a teams file (id,team,conference,division) and a games file
// (season,week,home,visitor,home_score,visitor_score). Any bad value is a DataError naming
// the file, the line and the problem.
Season readSeason(const QString& gamesPath, const QString& teamsPath);

// The tables of the week files for the week after throughWeek, from the games of weeks 1 to
// throughWeek. Column types: IDs, counts and points Long; averages and bonuses Double;
// names, alignment, records ("9-7", "3-1-1") and streaks ("W3") Text.
WeekFileTables buildWeekTables(const Season& season, int throughWeek);

} // namespace quorvane

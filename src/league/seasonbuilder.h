#pragma once

#include "data/records.h"
#include "data/weekfilewriter.h"
#include "season/season.h"

namespace quorvane {

// Builds the two week files ("football.drb" and "list.drb") from a season's real results:
// the teams with their alignment and every game played so far.

// The tables of the week files for the week after throughWeek, from the games of weeks 1 to
// throughWeek that were played. Week holds that week and the season's year (Long, both; the
// year NULL where the season does not know it). A game at a neutral site counts in the records like
// any other (the listed home club has it in HOME, the other in ROAD), but not in the league's home
// edge, HomeBonus and RoadBonus. Column types: IDs, counts and points Long; averages and bonuses
// Double; names, alignment, records ("9-7", "3-1-1") and streaks ("W3") Text. Teams and
// PredictionStats list the clubs in the season's order; Standings lists them division by
// division, AFC before NFC, each division in the league's order.
// Games holds every game of the season in the season's order, played or not: Week, Home and
// Visitor as the season names them; HomeScore and VisitorScore (Long) for the games played by
// throughWeek, NULL for the others, since the week files stand before a later result is
// known; HomeLine (Double; the home club's points from the spread, negative when it is
// favoured) and Total (Double), NULL where there is no line; Neutral (Boolean).
WeekFileTables buildWeekTables(const Season& season, int throughWeek);

// The clubs' rows of PredictionStats in the week files for the week after throughWeek, in the
// season's order: exactly the values that buildWeekTables writes.
QList<TeamStats> buildPredictionStats(const Season& season, int throughWeek);

} // namespace quorvane

#pragma once

#include "data/records.h"
#include "season.h"

#include <QList>

namespace quorvane {

class FootballFile;

// The season as a week folder holds it, from the week files that build writes.
struct WeekSeason {
    Season season; // the clubs of list.drb (with their alignment), the games of Games, the year
                   // football.drb names (0 in files made before they named it)
    int throughWeek = 0; // the last week whose results the files hold: the week before their own
};

// Why a week folder holds no season: football.drb has no table Games.
QString noGamesTable();

// The clubs of list.drb, with the conference and division their rows of Standings give them,
// and the games of table Games in football.drb. A DataError when football.drb has no table
// Games, for a week that is not a number, a club without a row of Standings or with an ID that
// is not a whole number, and a game of a club that list.drb does not have.
WeekSeason weekSeason(const FootballFile& football, const QList<TeamEntry>& teams);

} // namespace quorvane

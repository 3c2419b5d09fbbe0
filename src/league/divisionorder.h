#pragma once

#include "season/season.h"

#include <QStringList>

namespace quorvane {

// The clubs of one division (by name, each one of the season's clubs) in the league's order:
// winning percentage, then the league's tie-breaking procedure, over the games of weeks
// 1..throughWeek that were played. A tie counts half a win; a club without a game comes after
// every club with one. Clubs that nothing separates go by name, A to Z.
QStringList orderDivision(const Season& season, const QStringList& divisionClubs, int throughWeek);

} // namespace quorvane

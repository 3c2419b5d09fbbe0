#pragma once

#include "backtest.h"
#include "data/records.h"

#include <QList>

namespace quorvane {

// The backtest of a week folder's season so far: the games of table Games in football.drb
// with the clubs of list.drb, week 2 to the week before the folder's own week (as far as
// there are results). Empty in weeks 1 and 2. A DataError for a club ID that is not a whole
// number, or a game whose club list.drb does not have.
// Both models are checked: the classic formula, and the ratings starting from prior.
ModelBacktests seasonSoFar(const QList<GameResult>& games, const QList<TeamEntry>& teams, int week,
                           const RatingsPrior& prior);

} // namespace quorvane

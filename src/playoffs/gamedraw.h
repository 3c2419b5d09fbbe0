#pragma once

#include "gamemodel.h"

#include <cstdint>
#include <optional>

namespace quorvane {

// The spread of real totals around the expected ones, in points (a standard deviation): real
// totals miss the closing total by 13.45 over the 2002 to 2015 seasons. A margin's spread is
// the model's (ExpectedScore).
inline constexpr double totalSpread = 13.5;
// Games that end level, since overtime has been shortened: about one in 300.
inline constexpr double levelScoreChance = 1.0 / 300;

enum class Outcome : std::uint8_t { HomeWin, Tie, VisitorWin };

// What a simulated game may come to: the chances of a home win and of a level score, and where
// its margin and total lie.
struct GameOdds {
    double homeWins = 0;
    double tie = 0;
    double margin = 0; // the expected margin, home minus visitor
    double total = 0;
    double marginDeviation = forecastMarginSpread; // how far the real margin strays from it
};

// The odds of a game the model expects so: the margin drawn from a normal distribution around
// the expected one, a level score as often as levelScoreChance, taken half from either side.
GameOdds oddsOf(ExpectedScore expected);
// The odds of a game whose home club wins with the given chance (0 to 1), exactly: a level
// score is taken from the visitor's side. The margin is drawn around the one that gives that
// chance; the total around the expected one.
GameOdds oddsOf(ExpectedScore expected, double homeWinChance);

struct DrawnScore {
    int home = 0;
    int visitor = 0;
};

// A game's final score in whole points from two uniform numbers in (0, 1): the first,
// outcomeDraw, chooses the outcome (or only where within it the margin falls, when the outcome
// is fixed) and the margin, the second, totalDraw, the total. A winner's margin is at least a
// point; the total has the margin's parity and is at least the margin, so that both scores are
// whole and none is below 0.
DrawnScore drawScore(const GameOdds& odds, std::optional<Outcome> fixed, double outcomeDraw,
                     double totalDraw);

// The chance that the home club wins a playoff game, which cannot end level.
double playoffHomeWinChance(ExpectedScore expected);

} // namespace quorvane

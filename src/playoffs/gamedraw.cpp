#include "gamedraw.h"

#include "ratings/normal.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {
// Beyond any real game; it keeps every drawn score a small whole number.
constexpr double largestMargin = 100;
constexpr double largestTotal = 200;
// The chances closest to 0 and 1 that a margin is drawn around.
constexpr double surest = 1e-4;

// The whole number nearest to a small number, halves away from 0, as std::lround gives it but
// without a call into the maths library, for the many thousand games a second drawn.
int nearestWhole(double value)
{
    return int(value + (value < 0 ? -0.5 : 0.5));
}
} // namespace

GameOdds oddsOf(ExpectedScore expected)
{
    const double margin = std::clamp(expected.margin, -largestMargin, largestMargin);
    const double homeAhead = normalChance(margin / expected.marginDeviation);
    const double tie = std::min({levelScoreChance, 2 * homeAhead, 2 * (1 - homeAhead)});
    return GameOdds{homeAhead - tie / 2, tie, margin, expected.total, expected.marginDeviation};
}

GameOdds oddsOf(ExpectedScore expected, double homeWinChance)
{
    const double tie = std::min(levelScoreChance, 1 - homeWinChance);
    const double margin =
        expected.marginDeviation * normalQuantile(std::clamp(homeWinChance, surest, 1 - surest));
    return GameOdds{homeWinChance, tie, margin, expected.total, expected.marginDeviation};
}

DrawnScore drawScore(const GameOdds& odds, std::optional<Outcome> fixed, double outcomeDraw,
                     double totalDraw)
{
    // Where the first number falls among the outcomes: home win, level score, visitor win.
    double low = 0;
    double high = 1;
    if (fixed == Outcome::HomeWin) {
        high = odds.homeWins;
    } else if (fixed == Outcome::Tie) {
        low = odds.homeWins;
        high = odds.homeWins + odds.tie;
    } else if (fixed == Outcome::VisitorWin) {
        low = odds.homeWins + odds.tie;
    }
    const double place = low + (high - low) * outcomeDraw;
    const Outcome result = fixed                              ? *fixed
                           : place < odds.homeWins            ? Outcome::HomeWin
                           : place < odds.homeWins + odds.tie ? Outcome::Tie
                                                              : Outcome::VisitorWin;

    // The margin at that place of its distribution: the home club's best games first.
    int margin = 0;
    if (result != Outcome::Tie) {
        const double drawn = odds.margin + odds.marginDeviation *
                                               normalQuantile(std::clamp(1 - place, surest * surest,
                                                                         1 - surest * surest));
        const int whole = nearestWhole(std::clamp(drawn, -largestMargin, largestMargin));
        margin = result == Outcome::HomeWin ? std::max(1, whole) : std::min(-1, whole);
    }
    const double drawnTotal = odds.total + totalSpread * normalQuantile(totalDraw);
    int points = nearestWhole(std::clamp(drawnTotal, 0.0, largestTotal));
    points = std::max(points, std::abs(margin));
    // A point more where the total and the margin differ in parity (points - margin is never
    // below 0), without a branch: which way it goes is a coin flip, never predicted well.
    points += (points - margin) & 1;
    return DrawnScore{(points + margin) / 2, (points - margin) / 2};
}

double playoffHomeWinChance(ExpectedScore expected)
{
    return normalChance(std::clamp(expected.margin, -largestMargin, largestMargin) /
                        expected.marginDeviation);
}

} // namespace quorvane

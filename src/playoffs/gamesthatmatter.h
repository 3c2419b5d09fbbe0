#pragma once

#include "season/season.h"
#include "simulation.h"

#include <QString>
#include <vector>

namespace quorvane {

// A game left whose result moves a club's chance of a playoff place: the chance if the home
// club wins it and if the visitor does, counted in the same simulated seasons.
struct GameThatMatters {
    qsizetype game = 0; // its place in the season's games
    double ifHomeWins = 0;
    double ifVisitorWins = 0;
};

// The club's games that matter most, the largest move first, at most most of them; only games
// that each side won in some season. The simulation must have counted them
// (Options::gamesThatMatter).
std::vector<GameThatMatters> gamesThatMatter(const SeasonSimulation& simulation,
                                             const Chances& chances, int club, int most);

// "Week 16, Miami Dolphins at Buffalo Bills: 62.3% if Buffalo Bills win, 41.0% if Miami
// Dolphins win."
QString gameThatMattersText(const Season& season, const GameThatMatters& game);

} // namespace quorvane

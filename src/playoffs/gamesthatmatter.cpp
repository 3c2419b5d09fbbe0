/*
 * Turns the simulation's counts for each game into a club's two chances, one for either winner,
 * ranks the games by the gap between them and words a game as a sentence.
 */
#include "gamesthatmatter.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

std::vector<GameThatMatters> gamesThatMatter(const SeasonSimulation& simulation,
                                             const Chances& chances, int club, int most)
{
    std::vector<GameThatMatters> found;
    for (std::size_t i = 0; i < chances.games.size(); ++i) {
        const GameMatter& game = chances.games[i];
        // Both counts are divisors below.
        if (game.homeWins == 0 || game.visitorWins == 0)
            continue;
        // Entry i of chances.games belongs to entry i of gamesToPlay(). A place in 3,738 of 6,000
        // home wins and 1,640 of 4,000 visitor wins gives 0.623 and 0.41, a move of 0.213.
        found.push_back(GameThatMatters{
            simulation.gamesToPlay()[i],
            double(game.playoffsIfHomeWins[std::size_t(club)]) / game.homeWins,
            double(game.playoffsIfVisitorWins[std::size_t(club)]) / game.visitorWins});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::abs(a.ifHomeWins - a.ifVisitorWins) > std::abs(b.ifHomeWins - b.ifVisitorWins);
    });
    // Only ever shortens the list; a negative most empties it.
    found.resize(std::min(found.size(), std::size_t(std::max(most, 0))));
    return found;
}

QString gameThatMattersText(const Season& season, const GameThatMatters& game)
{
    const GameResult& played = season.games[game.game];
    const auto percent = [](double chance) {
        return QString::number(100 * chance, 'f', 1) + QLatin1Char('%');
    };
    return QStringLiteral("Week %1, %2 at %3: %4 if %3 win, %5 if %2 win.")
        .arg(played.week)
        .arg(played.visitor, played.home, percent(game.ifHomeWins), percent(game.ifVisitorWins));
}

} // namespace quorvane

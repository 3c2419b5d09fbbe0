/*
 * Tallies played and unplayed games per week in a map sorted by week, so a walk in ascending order
 * leaves the latest matching week in hand.
 */
#include "playedweeks.h"

#include <algorithm>

namespace quorvane {

void PlayedWeeks::count(const GameResult& game)
{
    Games& week = m_weeks[game.week];
    ++(game.played() ? week.played : week.unplayed);
}

std::optional<int> PlayedWeeks::lastWithResults() const
{
    std::optional<int> last;
    for (auto week = m_weeks.cbegin(); week != m_weeks.cend(); ++week) {
        if (week->played > 0)
            last = week.key();
    }
    return last;
}

int PlayedWeeks::lastFullyPlayed() const
{
    int last = 0;
    for (auto week = m_weeks.cbegin(); week != m_weeks.cend(); ++week) {
        // Earlier weeks are not looked at: with week 2 still open and week 3 complete, the result
        // is 3.
        if (week->unplayed == 0)
            last = week.key();
    }
    return last;
}

std::optional<int> lastWeekWithResults(const Season& season)
{
    PlayedWeeks weeks;
    for (const GameResult& game : season.games)
        weeks.count(game);
    return weeks.lastWithResults();
}

int lastWeekOf(const QList<GameResult>& games)
{
    int last = 0;
    for (const GameResult& game : games)
        last = std::max(last, game.week);
    return last;
}

} // namespace quorvane

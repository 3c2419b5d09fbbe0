#pragma once

#include "season.h"

#include <QMap>
#include <optional>

namespace quorvane {

// How far a season's games are played, week by week, counted a game at a time: from a season
// or from the games of a results file as they are read.
class PlayedWeeks {
public:
    void count(const GameResult& game);

    // The last week with a game, played or not; 0 when there is none.
    int lastWeek() const { return m_weeks.isEmpty() ? 0 : m_weeks.lastKey(); }
    // The last week with a game played, or nothing when no game has been.
    std::optional<int> lastWithResults() const;
    // The last week all of whose games were played; 0 when none was.
    int lastFullyPlayed() const;

private:
    struct Games {
        int played = 0;
        int unplayed = 0;
    };
    QMap<int, Games> m_weeks;
};

// The last week of the season with a game played, or nothing when no game has been.
std::optional<int> lastWeekWithResults(const Season& season);
// The last week of a season's schedule: the latest week of its games, played or not; 0 when
// there is none.
int lastWeekOf(const QList<GameResult>& games);

} // namespace quorvane

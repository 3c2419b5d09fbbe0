#include "seasonsofar.h"

#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/numbertext.h"

#include <algorithm>

namespace quorvane {

Backtest seasonSoFar(const QList<GameRow>& games, const QList<TeamEntry>& teams, int week)
{
    Season season;
    for (const TeamEntry& team : teams) {
        const std::optional<int> id = wholeNumber(team.id);
        if (!id) {
            throw DataError(QStringLiteral("The ID \"%1\" of %2 in %3 is not a whole number.")
                                .arg(team.id, team.team, files::teamList));
        }
        season.teams << SeasonTeam{*id, team.team, QString(), QString()};
    }
    for (const GameRow& row : games) {
        GameResult game;
        game.week = row.week;
        game.home = row.home;
        game.visitor = row.visitor;
        game.homeScore = row.homeScore;
        game.visitorScore = row.visitorScore;
        game.neutral = row.neutral;
        game.homeLine = row.homeLine;
        game.total = row.total;
        season.games << game;
    }
    // Before week 3 the range is empty, and no week is checked.
    const int lastWeek =
        std::min({week - 1, lastSeasonWeek, lastWeekWithResults(season).value_or(0)});
    return runBacktest(season, 2, lastWeek);
}

} // namespace quorvane

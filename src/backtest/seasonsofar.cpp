/*
 * Builds a Season from a week folder's two tables and runs both models over the same weeks, so
 * that their rows can be set side by side.
 */
#include "seasonsofar.h"

#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/numbertext.h"
#include "season/playedweeks.h"

#include <algorithm>

namespace quorvane {

ModelBacktests seasonSoFar(const QList<GameResult>& games, const QList<TeamEntry>& teams, int week,
                           const RatingsPrior& prior)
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
    // The games must be in before lastWeekWithResults reads the season below.
    season.games = games;
    // Before week 3 the range is empty, and no week is checked.
    const int lastWeek =
        std::min({week - 1, lastSeasonWeek, lastWeekWithResults(season).value_or(0)});
    // In week 6 with results through week 4, lastWeek is 4, so weeks 2 to 4 are checked.
    return {runBacktest(season, 2, lastWeek), runRatingsBacktest(season, 2, lastWeek, prior)};
}

} // namespace quorvane

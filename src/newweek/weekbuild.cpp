#include "weekbuild.h"

#include "ratings/priortables.h"
#include "ratings/seasonpriors.h"
#include "season/playedweeks.h"
#include "league/seasonbuilder.h"

#include <algorithm>

namespace quorvane {

bool PreparedWeek::aheadOfResults() const
{
    return week - 1 > lastWeekWithResults(read.season).value_or(0);
}

PreparedWeek prepareWeek(const SeasonSource& source)
{
    SeasonsRead earlier; // for the ratings
    PreparedWeek week;
    week.read = readSeason(source, &earlier);
    const int throughWeek = week.read.throughWeek;
    week.week = throughWeek + 1;
    const Season& season = week.read.season;
    week.tables = buildWeekTables(season, throughWeek);
    week.gamesCounted =
        int(std::count_if(season.games.begin(), season.games.end(), [&](const GameResult& game) {
            return game.played() && game.week <= throughWeek;
        }));
    // The ratings start from the seasons before, where the results hold them.
    SeasonPriors priors = priorsOf(earlier, {week.read.year});
    week.prior = priors.bySeason.value(week.read.year);
    week.priorWarnings = std::move(priors.warnings);
    week.tables.football << priorTables(week.prior);
    return week;
}

PreparedWeek prepareNextWeek(const QString& gamesPath, int season)
{
    // Through the last week fully played, found in the same one pass over the file. A season
    // the file does not hold is named by the reading.
    return prepareWeek({.gamesPath = gamesPath, .season = season, .throughWeek = std::nullopt});
}

} // namespace quorvane

#include "weekbuild.h"

#include "backtest/backtest.h"
#include "data/csv.h"
#include "ratings/priortables.h"
#include "ratings/seasonpriors.h"
#include "season/league.h"
#include "season/resultsoverview.h"
#include "season/seasonbuilder.h"

#include <algorithm>

namespace quorvane {

PreparedWeek prepareWeek(const SeasonSource& source)
{
    SeasonsRead earlier; // for the ratings
    SeasonRead read = readSeason(source, &earlier);
    PreparedWeek week{.tables = buildWeekTables(read.season, source.throughWeek),
                      .season = read.year,
                      .week = source.throughWeek + 1,
                      .gamesCounted = int(
                          std::count_if(read.season.games.begin(), read.season.games.end(),
                                        [&](const GameResult& game) {
                                            return game.played() && game.week <= source.throughWeek;
                                        })),
                      .lastWeek = League::regularSeasonWeeks(read.year).value_or(lastSeasonWeek),
                      .lastPlayedWeek = lastWeekWithResults(read.season).value_or(0),
                      .warnings = std::move(read.warnings)};
    for (const GameResult& game : read.season.games)
        week.lastWeek = std::max(week.lastWeek, game.week);

    // The ratings start from the seasons before, where the results hold them.
    const SeasonPriors priors = priorsOf(earlier, {read.year});
    week.warnings << priors.warnings;
    const RatingsPrior& prior = priors.bySeason[read.year];
    if (prior.isZero()) {
        week.notes << QStringLiteral("%1 holds no %2 season to learn from, so the %3 ratings "
                                     "start from the zero prior: every club level.")
                          .arg(CsvReader::displayName(source.gamesPath),
                               QString::number(read.year - 1), QString::number(read.year));
    }
    week.tables.football << priorTables(prior);
    return week;
}

PreparedWeek prepareNextWeek(const QString& gamesPath, int season)
{
    int lastPlayed = 0;
    for (const SeasonInResults& held : seasonsInResults(gamesPath)) {
        if (held.season == season)
            lastPlayed = held.lastPlayedWeek;
    }
    // A season the file does not hold is named by the reading.
    return prepareWeek({.gamesPath = gamesPath, .season = season, .throughWeek = lastPlayed});
}

} // namespace quorvane

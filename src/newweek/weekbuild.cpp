#include "weekbuild.h"

#include "ratings/priortables.h"
#include "ratings/seasonpriors.h"
#include "season/resultsoverview.h"
#include "season/seasonbuilder.h"

#include <QFileInfo>

namespace quorvane {

PreparedWeek prepareWeek(const SeasonSource& source)
{
    SeasonRead read = readSeason(source);
    PreparedWeek week{.tables = buildWeekTables(read.season, source.throughWeek),
                      .season = read.year,
                      .week = source.throughWeek + 1,
                      .warnings = std::move(read.warnings)};
    for (const GameResult& game : read.season.games) {
        if (game.played() && game.week <= source.throughWeek)
            ++week.gamesCounted;
    }

    // The ratings start from the seasons before, where the results hold them.
    SeasonPriors priors = readSeasonPriors(source.gamesPath, {read.year});
    week.warnings << priors.warnings;
    const RatingsPrior& prior = priors.bySeason[read.year];
    if (prior.isZero()) {
        week.notes << QStringLiteral("%1 holds no %2 season to learn from, so the %3 ratings "
                                     "start from the zero prior: every club level.")
                          .arg(QFileInfo(source.gamesPath).fileName(),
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

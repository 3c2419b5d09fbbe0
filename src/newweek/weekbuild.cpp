#include "weekbuild.h"

#include "backtest/backtest.h"
#include "data/csv.h"
#include "ratings/priortables.h"
#include "ratings/seasonpriors.h"
#include "season/resultsoverview.h"
#include "season/seasonbuilder.h"

#include <QMap>
#include <algorithm>

namespace quorvane {

bool PreparedWeek::aheadOfResults() const
{
    return week - 1 > lastWeekWithResults(read.season).value_or(0);
}

namespace {
// "week 5 counts, but 2 of its games are not played yet: Buffalo Bills at Miami Dolphins and
// ..." for each week by throughWeek with games unplayed.
QStringList unplayedGamesCounted(const QString& fileName, const Season& season, int throughWeek)
{
    QMap<int, QStringList> unplayed;
    for (const GameResult& game : season.games) {
        if (game.week <= throughWeek && !game.played())
            unplayed[game.week] << QStringLiteral("%1 at %2").arg(game.visitor, game.home);
    }
    QStringList warnings;
    for (auto week = unplayed.cbegin(); week != unplayed.cend(); ++week) {
        const QStringList& games = *week;
        const QString listed = games.size() == 1
                                   ? games.constFirst()
                                   : games.mid(0, games.size() - 1).join(QStringLiteral(", ")) +
                                         QStringLiteral(" and ") + games.constLast();
        warnings << QStringLiteral("%1: week %2 counts, but %3 not played yet: %4.")
                        .arg(fileName, QString::number(week.key()),
                             games.size() == 1
                                 ? QStringLiteral("one of its games is")
                                 : QStringLiteral("%1 of its games are").arg(games.size()),
                             listed);
    }
    return warnings;
}
} // namespace

PreparedWeek prepareWeek(const SeasonSource& source)
{
    SeasonsRead earlier; // for the ratings
    PreparedWeek week;
    week.read = readSeason(source, &earlier);
    week.week = source.throughWeek + 1;
    const Season& season = week.read.season;
    week.tables = buildWeekTables(season, source.throughWeek);
    week.unplayedWarnings = unplayedGamesCounted(CsvReader::displayName(source.gamesPath), season,
                                                 source.throughWeek);
    week.gamesCounted =
        int(std::count_if(season.games.begin(), season.games.end(), [&](const GameResult& game) {
            return game.played() && game.week <= source.throughWeek;
        }));
    // The ratings start from the seasons before, where the results hold them.
    SeasonPriors priors = priorsOf(earlier, {week.read.year});
    week.prior = priors.bySeason.value(week.read.year);
    week.priorWarnings = std::move(priors.warnings);
    week.tables.football << priorTables(week.prior);
    return week;
}

int lastFullyPlayedWeek(const QString& gamesPath, std::optional<int> season)
{
    const QList<SeasonInResults> seasons = seasonsInResults(gamesPath);
    if (!season)
        return seasons.size() == 1 ? seasons.constFirst().lastPlayedWeek : 0;
    for (const SeasonInResults& held : seasons) {
        if (held.season == *season)
            return held.lastPlayedWeek;
    }
    return 0;
}

PreparedWeek prepareNextWeek(const QString& gamesPath, int season)
{
    // A season the file does not hold is named by the reading.
    return prepareWeek({.gamesPath = gamesPath,
                        .season = season,
                        .throughWeek = lastFullyPlayedWeek(gamesPath, season)});
}

} // namespace quorvane

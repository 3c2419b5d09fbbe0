#include "weekbuild.h"

#include "data/csv.h"
#include "data/listtext.h"
#include "ratings/priortables.h"
#include "ratings/seasonpriors.h"
#include "season/playedweeks.h"
#include "league/seasonbuilder.h"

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
        warnings << QStringLiteral("%1: week %2 counts, but %3 not played yet: %4.")
                        .arg(fileName, QString::number(week.key()),
                             games.size() == 1
                                 ? QStringLiteral("one of its games is")
                                 : QStringLiteral("%1 of its games are").arg(games.size()),
                             listText(games));
    }
    return warnings;
}
} // namespace

PreparedWeek prepareWeek(const SeasonSource& source)
{
    SeasonsRead earlier; // for the ratings
    PreparedWeek week;
    week.read = readSeason(source, &earlier);
    const int throughWeek = week.read.throughWeek;
    week.week = throughWeek + 1;
    const Season& season = week.read.season;
    week.tables = buildWeekTables(season, throughWeek);
    week.unplayedWarnings =
        unplayedGamesCounted(CsvReader::displayName(source.gamesPath), season, throughWeek);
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

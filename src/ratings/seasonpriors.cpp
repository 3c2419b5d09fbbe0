/*
 * Walks the earlier seasons in order, fits ratings to each and hands the result on as the starting
 * point of the next. readSeasonPriors reads the file and leaves the walk to priorsOf, which keeps
 * a single running state: the last season learnt and the ratings at its end. carriedInto renames
 * the clubs whenever that state crosses into a new season.
 */
#include "seasonpriors.h"

#include "season/clubs.h"
#include "season/seasonreader.h"

#include <algorithm>

namespace quorvane {

namespace {
// The code that names a club in every season, whatever it was called: the last of its codes.
QString franchiseOf(const Club& club)
{
    // A club without codes is known by its name, so it is matched across seasons only while that
    // name stays; the check also keeps constLast() off an empty list.
    return club.codes.isEmpty() ? club.name : club.codes.constLast();
}
} // namespace

// Goes from last season's name to the franchise code and from there to the new season's name. Only
// names change; the ratings and variances are copied as they are.
RatingsPrior carriedInto(const RatingsPrior& endOfSeason, int season)
{
    const ClubsTable& table = ClubsTable::builtIn();
    QHash<QString, QString> franchiseOfName;
    for (const Club& club : table.clubsOf(season - 1))
        franchiseOfName.insert(club.name, franchiseOf(club));
    QHash<QString, QString> nameOfFranchise;
    for (const Club& club : table.clubsOf(season))
        nameOfFranchise.insert(franchiseOf(club), club.name);

    RatingsPrior carried = endOfSeason;
    for (ClubPrior& club : carried.clubs) {
        const QString franchise = franchiseOfName.value(club.team);
        // A club whose franchise is not found in the new season keeps its old name.
        club.team = nameOfFranchise.value(franchise, club.team);
    }
    return carried;
}

void leaveLinesOut(Season& season)
{
    for (GameResult& game : season.games) {
        game.homeLine.reset();
        game.total.reset();
        game.favouriteUnknown = false;
    }
}

SeasonPriors priorsOf(const SeasonsRead& earlier, const QList<int>& seasons, Lines lines)
{
    SeasonPriors priors;
    if (seasons.isEmpty())
        return priors;
    const int last = *std::max_element(seasons.begin(), seasons.end());
    const ClubsTable& table = ClubsTable::builtIn();

    int learnt = 0; // the season the prior was learnt through; 0 for none
    RatingsPrior endOfLearnt;
    // With 2005 learnt last, 2006 gets the carried ratings, while 2007 gets the zero prior because
    // 2006 is missing between them.
    const auto priorOf = [&](int season) {
        return learnt == season - 1 ? carriedInto(endOfLearnt, season) : RatingsPrior();
    };
    // Relies on the years running from oldest to newest, as only the season fitted last can be
    // carried on.
    for (const int season : earlier.years) {
        if (season >= last || !table.covers(season))
            continue;
        // Taken before the season's own games are learnt, so that its results never enter its own
        // prior.
        const RatingsPrior prior = priorOf(season);
        if (seasons.contains(season))
            priors.bySeason.insert(season, prior);
        if (const auto read = earlier.read.constFind(season); read != earlier.read.constEnd()) {
            // A copy, because leaveLinesOut changes the games in place.
            Season games = read->season;
            if (lines == Lines::LeftOut)
                leaveLinesOut(games);
            // The fit starts from this season's prior, so what earlier seasons taught is passed
            // along the chain.
            endOfLearnt =
                Ratings::fit(games.clubNames(), games.games, lastSeasonWeek, prior).asPrior();
            learnt = season;
        } else {
            // Breaks the chain: priorOf finds no match for the following season.
            learnt = 0;
            priors.warnings << QStringLiteral("the %1 season of %2 could not be read, so the "
                                              "ratings learn nothing from it: %3")
                                   .arg(QString::number(season), earlier.fileName,
                                        earlier.refused.value(season).section(QLatin1Char('\n'), 0,
                                                                              0));
        }
    }
    // The latest season asked for gets its prior here, since the loop above stops short of it, and
    // so does any other that loop passed over. A season asked for twice is filled in once.
    for (const int season : seasons) {
        if (!priors.bySeason.contains(season))
            priors.bySeason.insert(season, priorOf(season));
    }
    return priors;
}

SeasonPriors readSeasonPriors(const QString& gamesPath, const QList<int>& seasons, Lines lines)
{
    if (seasons.isEmpty())
        return {};
    const int last = *std::max_element(seasons.begin(), seasons.end());
    // Gives a reading only to the seasons priorsOf can learn from. Asked for 2008 and 2010, it
    // accepts a covered 2009 but not 2010, whose own games are not needed for its prior.
    return priorsOf(readSeasons(gamesPath,
                                [&](int season) -> std::optional<SeasonReading> {
                                    if (season < last && ClubsTable::builtIn().covers(season))
                                        return SeasonReading{};
                                    return std::nullopt;
                                }),
                    seasons, lines);
}

} // namespace quorvane

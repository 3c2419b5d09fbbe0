#include "seasonreader.h"

#include "data/dataerror.h"
#include "league.h"
#include "resultsreader.h"

#include <QHash>

namespace quorvane {

namespace {
// Gives the game the line its record states, spread and total, with a warning for each part
// that is left out: a value that is not a number, or a favourite that is neither club.
void takeLine(const RecordedResult& result, const League& league, qsizetype home, qsizetype visitor,
              const QString& where, GameResult& game, QStringList& warnings)
{
    for (const QString& fault : result.lineFaults)
        warnings << where + fault + QStringLiteral(" The game counts without it.");
    if (!result.spread)
        return;
    const StatedSpread& spread = *result.spread;
    if (spread.points == 0) { // a pick'em favours neither club
        game.homeLine = 0.0;
        return;
    }
    const std::optional<qsizetype> club = league.find(spread.club);
    if (club == home) {
        game.homeLine = spread.points;
    } else if (club == visitor) {
        game.homeLine = -spread.points;
    } else {
        game.favouriteUnknown = true;
        warnings << where + QStringLiteral("the favourite \"%1\" is neither %2 nor %3. The game "
                                           "counts without its spread.")
                                .arg(spread.club, game.home, game.visitor);
    }
}
} // namespace

SeasonRead readSeason(const SeasonSource& source)
{
    const int season = chooseSeason(source.gamesPath, source.season);
    const League league = source.teamsPath.isEmpty()
                              ? League::ofSeason(season)
                              : League::fromTeamsFile(source.teamsPath, season);
    ResultsReader reader(source.gamesPath);
    reader.onlySeason(season);

    SeasonRead read;
    read.season.year = season;
    read.season.teams = league.teams();
    QStringList faults;
    QHash<std::pair<int, qsizetype>, int> lineOfClubInWeek;
    for (;;) {
        std::optional<RecordedResult> result;
        try {
            result = reader.next();
        } catch (const DataError& error) {
            faults << error.message();
            continue;
        }
        if (!result)
            break;
        GameResult game = result->game;
        const QString where =
            QStringLiteral("%1, line %2: ").arg(reader.fileName(), QString::number(result->line));

        const std::optional<qsizetype> home = league.find(game.home);
        const std::optional<qsizetype> visitor = league.find(game.visitor);
        if (!home || !visitor) {
            const bool counts = game.played() && game.week <= source.throughWeek;
            QStringList& list = counts ? faults : read.warnings;
            for (const auto& [club, spelling] :
                 {std::pair{home, game.home}, {visitor, game.visitor}}) {
                if (!club)
                    list << where + league.unknownClub(spelling);
            }
            continue;
        }
        if (*home == *visitor) {
            faults << where +
                          QStringLiteral("the team \"%1\" plays against itself.").arg(game.home);
            continue;
        }
        game.home = league.teams()[*home].name;
        game.visitor = league.teams()[*visitor].name;
        bool twice = false;
        for (const qsizetype club : {*home, *visitor}) {
            const std::pair key{game.week, club};
            if (const auto earlier = lineOfClubInWeek.constFind(key);
                earlier != lineOfClubInWeek.constEnd()) {
                faults << where + QStringLiteral("the team \"%1\" plays twice in week %2 (also on "
                                                 "line %3).")
                                      .arg(league.teams()[club].name, QString::number(game.week),
                                           QString::number(*earlier));
                twice = true;
            } else {
                lineOfClubInWeek.insert(key, result->line);
            }
        }
        if (!twice) {
            takeLine(*result, league, *home, *visitor, where, game, read.warnings);
            read.season.games << game;
        }
    }
    if (!faults.isEmpty()) {
        for (const QString& warning : read.warnings)
            faults << QStringLiteral("warning: ") + warning;
        throw DataError(faults.join(QLatin1Char('\n')));
    }
    return read;
}

} // namespace quorvane

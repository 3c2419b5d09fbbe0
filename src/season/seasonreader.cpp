#include "seasonreader.h"

#include "data/dataerror.h"
#include "league.h"
#include "resultsreader.h"

#include <QHash>

namespace quorvane {

SeasonRead readSeason(const SeasonSource& source)
{
    const int season = chooseSeason(source.gamesPath, source.season);
    const League league = source.teamsPath.isEmpty()
                              ? League::ofSeason(season)
                              : League::fromTeamsFile(source.teamsPath, season);
    ResultsReader reader(source.gamesPath);
    reader.onlySeason(season);

    SeasonRead read;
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
        if (!twice)
            read.season.games << game;
    }
    if (!faults.isEmpty()) {
        for (const QString& warning : read.warnings)
            faults << QStringLiteral("warning: ") + warning;
        throw DataError(faults.join(QLatin1Char('\n')));
    }
    return read;
}

} // namespace quorvane

#include "command.h"

#include "data/dataerror.h"
#include "season/seasonbuilder.h"

namespace quorvane::cli {

int runBuild(const QStringList& arguments)
{
    CommandLine line(arguments, QStringLiteral("Builds the week files for the week after N from a "
                                               "season's real results."));
    const QCommandLineOption games(QStringLiteral("games"),
                                   QStringLiteral("The results: season,week,home,visitor,"
                                                  "home_score,visitor_score."),
                                   QStringLiteral("GAMES.csv"));
    const QCommandLineOption teams(QStringLiteral("teams"),
                                   QStringLiteral("The teams: id,team,conference,division."),
                                   QStringLiteral("TEAMS.csv"));
    const QCommandLineOption throughWeek(
        QStringLiteral("through-week"),
        QStringLiteral("The last week whose games count (0 to %1); the files are for the week "
                       "after it.")
            .arg(lastThroughWeek),
        QStringLiteral("N"));
    const QCommandLineOption outFolder(
        QStringLiteral("out"),
        QStringLiteral("The folder that gets football.drb and list.drb (made when missing; "
                       "earlier week files there are replaced)."),
        QStringLiteral("DIR"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("access (the default) or sqlite."),
                                    QStringLiteral("FORMAT"), QStringLiteral("access"));
    line.addOptions({games, teams, throughWeek, outFolder, format});

    return line.run([&] {
        const QString gamesPath = line.required(games);
        const QString teamsPath = line.required(teams);
        line.required(throughWeek);
        const QString folder = line.required(outFolder);
        const int week = line.wholeNumber(throughWeek, 0, lastThroughWeek);
        const WeekFileFormat fileFormat =
            line.choice(format, {QStringLiteral("access"), QStringLiteral("sqlite")}) ==
                    QLatin1String("access")
                ? WeekFileFormat::Access
                : WeekFileFormat::Sqlite;
        const Season season = readSeason(gamesPath, teamsPath);
        writeWeekFiles(folder, buildWeekTables(season, week), fileFormat);
        return exitStatus::success;
    });
}

} // namespace quorvane::cli

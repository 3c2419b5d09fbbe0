#include "command.h"

#include "data/dataerror.h"
#include "season/seasonbuilder.h"

namespace quorvane::cli {

int runBuild(const QStringList& arguments)
{
    QCommandLineParser parser;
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
    parser.addOptions({games, teams, throughWeek, outFolder, format});

    int exitCode = 0;
    if (!parseArguments(parser, arguments,
                        QStringLiteral("Builds the week files for the week after N from a "
                                       "season's real results."),
                        {}, exitCode))
        return exitCode;
    for (const QCommandLineOption& required : {games, teams, throughWeek, outFolder}) {
        if (!parser.isSet(required)) {
            return fail(QStringLiteral("build needs --%1 (see --help).")
                            .arg(required.names().constFirst()));
        }
    }

    try {
        const int week = throughWeekFromText(parser.value(throughWeek));
        const WeekFileFormat fileFormat = weekFileFormatFromText(parser.value(format));
        const Season season = readSeason(parser.value(games), parser.value(teams));
        writeWeekFiles(parser.value(outFolder), buildWeekTables(season, week), fileFormat);
    } catch (const DataError& error) {
        return fail(error.message());
    }
    return 0;
}

} // namespace quorvane::cli

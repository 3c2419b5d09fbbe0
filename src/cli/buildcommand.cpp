#include "command.h"

#include "data/dataerror.h"
#include "ratings/priortables.h"
#include "ratings/seasonpriors.h"
#include "season/resultsreader.h"
#include "season/seasonbuilder.h"
#include "season/seasonreader.h"

#include <QFileInfo>

namespace quorvane::cli {

int runBuild(const QStringList& arguments)
{
    CommandLine line(arguments, QStringLiteral("Builds the week files for the week after N from a "
                                               "season's real results."));
    const QCommandLineOption games(
        QStringLiteral("games"),
        QStringLiteral("The results: the public nflverse games.csv or spreadspoke_scores.csv as "
                       "they are, or the columns season, week, home, visitor, home_score, "
                       "visitor_score and an optional neutral (1 or 0)."),
        QStringLiteral("GAMES.csv"));
    const QCommandLineOption season(
        QStringLiteral("season"),
        QStringLiteral("The season to build, when the results hold several."),
        QStringLiteral("YYYY"));
    const QCommandLineOption teams(
        QStringLiteral("teams"),
        QStringLiteral("The clubs: id,team,conference,division, in place of the program's own "
                       "table of the league's clubs (for leagues and seasons it does not know)."),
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
    line.addOptions({games, season, teams, throughWeek, outFolder, format});

    return line.run([&] {
        SeasonSource source;
        source.gamesPath = line.required(games);
        line.required(throughWeek);
        const QString folder = line.required(outFolder);
        source.throughWeek = line.wholeNumber(throughWeek, 0, lastThroughWeek);
        source.season = line.season(season);
        if (line.isSet(teams))
            source.teamsPath = line.value(teams);
        const WeekFileFormat fileFormat =
            line.choice(format, {QStringLiteral("access"), QStringLiteral("sqlite")}) ==
                    QLatin1String("access")
                ? WeekFileFormat::Access
                : WeekFileFormat::Sqlite;
        const SeasonRead read = readSeason(source);
        for (const QString& warning : read.warnings)
            printWarning(warning);
        // The ratings start from the seasons before, where the results hold them.
        const int year = chooseSeason(source.gamesPath, source.season);
        const SeasonPriors priors = readSeasonPriors(source.gamesPath, {year});
        for (const QString& warning : priors.warnings)
            printWarning(warning);
        const RatingsPrior& prior = priors.bySeason[year];
        if (prior.isZero()) {
            printMessage(QStringLiteral("%1 holds no %2 season to learn from, so the %3 ratings "
                                        "start from the zero prior: every club level.")
                             .arg(QFileInfo(source.gamesPath).fileName(), QString::number(year - 1),
                                  QString::number(year)));
        }
        WeekFileTables tables = buildWeekTables(read.season, source.throughWeek);
        tables.football << priorTables(prior);
        writeWeekFiles(folder, tables, fileFormat);
        return exitStatus::success;
    });
}

} // namespace quorvane::cli

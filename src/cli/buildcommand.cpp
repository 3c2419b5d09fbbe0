/*
 * Runs the build command: it gathers the options into a SeasonSource, lets prepareWeek read the
 * results and make the tables, and hands those to writeWeekFiles. Between the two it prints the
 * warnings and checks the week reached. Writing comes after all of that, so an exception thrown
 * earlier leaves it undone, and the closing message is printed only once it has returned.
 */
#include "command.h"
#include "seasonoptions.h"

#include "data/csv.h"
#include "newweek/weekbuild.h"

#include <QDir>

namespace quorvane::cli {

int runBuild(const QStringList& arguments)
{
    CommandLine line(arguments, QStringLiteral("Builds the week files for the week after N from a "
                                               "season's real results."));
    const QCommandLineOption games(
        QStringLiteral("games"),
        QStringLiteral("The results, a file or an http:// or https:// address to download it "
                       "from: the public nflverse games.csv or spreadspoke_scores.csv as they "
                       "are, or the columns season, week, home, visitor, home_score, "
                       "visitor_score and an optional neutral (1 or 0); - for standard input."),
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
        QStringLiteral("The last week whose games count (0 to the season's last week, %1 at "
                       "most), played by then; the files are for the week after it. When not "
                       "given, the last week fully played, as the program's New Week chooses.")
            .arg(lastSeasonWeek),
        QStringLiteral("N"));
    const QCommandLineOption outFolder(
        QStringLiteral("out"),
        QStringLiteral("The folder that gets football.drb and list.drb (made when missing; "
                       "earlier week files there are replaced)."),
        QStringLiteral("DIR"));
    // The default value lets line.choice below treat a missing --format as "access".
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("access (the default) or sqlite."),
                                    QStringLiteral("FORMAT"), QStringLiteral("access"));
    const DownloadDeadline deadline;
    line.addOptions({games, deadline.option(), season, teams, throughWeek, outFolder, format});

    return line.run([&] {
        SeasonSource source;
        const QString gamesSource = line.required(games);
        // Both required options are read before resultsFile is called, so a forgotten --out is
        // told before any download.
        const QString folder = line.required(outFolder);
        // Without --through-week, the last week fully played, found in the same one pass.
        source.throughWeek = line.isSet(throughWeek)
                                 ? std::optional(line.wholeNumber(throughWeek, 0, lastSeasonWeek))
                                 : std::nullopt;
        // An empty season or throughWeek means that none was asked for; the values actually used
        // come back in week.read, and the messages below take them from there.
        source.season = line.season(season);
        if (line.isSet(teams))
            source.teamsPath = line.value(teams);
        // The choice is limited to two words, so whatever is not "access" is "sqlite"; a third
        // format would need its own case here and in the closing message.
        const WeekFileFormat fileFormat =
            line.choice(format, {QStringLiteral("access"), QStringLiteral("sqlite")}) ==
                    QLatin1String("access")
                ? WeekFileFormat::Access
                : WeekFileFormat::Sqlite;
        source.gamesPath = deadline.resultsFile(line, gamesSource);
        // The source must be complete by now, as prepareWeek gets everything it knows of the
        // options from it.
        const PreparedWeek week = prepareWeek(source);
        // The warnings of the reading come before checkThroughWeek, so they are seen even when
        // that check ends the command.
        for (const QString& warning : week.read.warnings)
            printWarning(warning);
        const QString fileName = CsvReader::displayName(source.gamesPath);
        // The week passed is the one the reading settled on, so the check covers a week found from
        // the results as well as one given by option.
        checkThroughWeek(fileName, week.read, week.read.throughWeek,
                         QStringLiteral("--through-week %1 builds the files of week %2."));
        for (const QString& warning : week.unplayedWarnings + week.priorWarnings)
            printWarning(warning);
        noteZeroPrior(fileName, week.read.year, week.prior);
        writeWeekFiles(folder, week.tables, fileFormat);
        // One call of arg fills all six places in a single pass, so a folder name that holds
        // something like "%5" is printed unchanged. With games counted through week 5, the files
        // are for week 6.
        out() << QStringLiteral("Wrote football.drb and list.drb (%1) for week %2 of the %3 "
                                "season into %4, from %5 games played through week %6.\n")
                     .arg(fileFormat == WeekFileFormat::Access ? QStringLiteral("Access")
                                                               : QStringLiteral("SQLite"),
                          QString::number(week.week), QString::number(week.read.year),
                          QDir::toNativeSeparators(folder), QString::number(week.gamesCounted),
                          QString::number(week.read.throughWeek))
              << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli

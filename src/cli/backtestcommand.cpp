#include "alignedtext.h"
#include "command.h"

#include "backtest/backtest.h"
#include "backtest/backtestchart.h"
#include "backtest/backtesttext.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "season/seasonreader.h"
#include "widgets/errorchart.h"

#include <QFileInfo>

namespace quorvane::cli {

namespace {
// The size of a --plot picture, in pixels.
constexpr QSize plotSize(960, 540);
} // namespace

int runBacktest(const QStringList& arguments)
{
    CommandLine line(
        arguments,
        QStringLiteral(
            "Checks the program's predictions against a season's results, week by week: for "
            "each week, the statistics of the games played before it (as build writes them), "
            "and each game of the week that was played predicted from them as Calculate does, "
            "with a fresh random source each week. Prints a table by week and a line for the "
            "whole range: the games, the winners picked (a predicted or actual tie is a miss), "
            "the mean absolute error of the margin (home minus visitor) and of the total; where "
            "the file gives lines, the same for the line (its winner is the favourite, a "
            "pick'em a miss), and the model's record against the spread and the total (pushes, "
            "and games where the model gives the line's own figure, count neither way). Mean "
            "errors are in points with two decimals. A game whose favourite is neither of its "
            "clubs has no spread; it is named on standard error, and the summary counts such "
            "games (with --csv, standard error does)."));
    const QCommandLineOption games(
        QStringLiteral("games"),
        QStringLiteral("The results, as build takes them: nflverse games.csv (spread_line, "
                       "total_line), spreadspoke_scores.csv (team_favorite_id, "
                       "spread_favorite, over_under_line) or the project's columns with "
                       "optional home_line (negative when the home club is favoured) and "
                       "total."),
        QStringLiteral("GAMES.csv"));
    const QCommandLineOption season(
        QStringLiteral("season"),
        QStringLiteral("The season to check, when the results hold several."),
        QStringLiteral("YYYY"));
    const QCommandLineOption teams(
        QStringLiteral("teams"),
        QStringLiteral("The clubs: id,team,conference,division, in place of the program's own "
                       "table of the league's clubs, as for build."),
        QStringLiteral("TEAMS.csv"));
    const QCommandLineOption fromWeek(
        QStringLiteral("from-week"),
        QStringLiteral("The first week checked (1 to %1; 2 when not given).").arg(lastSeasonWeek),
        QStringLiteral("N"));
    const QCommandLineOption toWeek(
        QStringLiteral("to-week"),
        QStringLiteral("The last week checked (1 to %1; the last week with results when not "
                       "given).")
            .arg(lastSeasonWeek),
        QStringLiteral("N"));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral("Prints CSV: %1, a row a week and a last row whose week is all.")
            .arg(backtestCsvHeader().join(QLatin1Char(','))));
    const QCommandLineOption plot(
        QStringLiteral("plot"),
        QStringLiteral("Draws the margin's mean error by week, the model's and the line's, into "
                       "an SVG or PNG picture (by the name's extension)."),
        QStringLiteral("OUT.svg|OUT.png"));
    line.addOptions({games, season, teams, fromWeek, toWeek, csv, plot});

    return line.run([&] {
        SeasonSource source;
        source.gamesPath = line.required(games);
        source.season = line.season(season);
        if (line.isSet(teams))
            source.teamsPath = line.value(teams);
        const int first = line.wholeNumber(fromWeek, 1, lastSeasonWeek, 2);
        const bool lastGiven = line.isSet(toWeek);
        const int lastAsked = line.wholeNumber(toWeek, 1, lastSeasonWeek, lastSeasonWeek);
        if (lastGiven && lastAsked < first) {
            throw UsageError(
                QStringLiteral("--from-week %1 is after --to-week %2.").arg(first).arg(lastAsked));
        }
        const QString plotPath = line.value(plot);
        if (line.isSet(plot) && !isChartFileName(plotPath)) {
            throw UsageError(
                QStringLiteral("--plot \"%1\" is not a file name ending in .svg or .png.")
                    .arg(plotPath));
        }

        // A club the league does not know is an error in any game played in the weeks checked.
        source.throughWeek = lastAsked;
        const SeasonRead read = readSeason(source);
        for (const QString& warning : read.warnings)
            printWarning(warning);
        const QString fileName = QFileInfo(source.gamesPath).fileName();
        const std::optional<int> lastPlayed = lastWeekWithResults(read.season);
        if (!lastPlayed)
            throw DataError(QStringLiteral("%1 holds no game played yet.").arg(fileName));
        const int last = lastGiven ? lastAsked : *lastPlayed;
        if (last < first) {
            throw DataError(QStringLiteral("%1 holds results through week %2 only: there is "
                                           "nothing to check from week %3.")
                                .arg(fileName, QString::number(last), QString::number(first)));
        }

        const Backtest backtest = runBacktest(read.season, first, last);
        if (line.isSet(csv)) {
            writeCsvRecord(out(), backtestCsvHeader());
            for (const QStringList& row : backtestCsvRows(backtest))
                writeCsvRecord(out(), row);
            if (backtest.all.favouritesUnknown > 0)
                printMessage(unknownFavouritesText(backtest.all.favouritesUnknown));
        } else {
            for (const QString& sentence : backtestSummary(backtest))
                out() << sentence << '\n';
            out() << '\n';
            const TextTable table = backtestTable(backtest);
            writeAligned(out(), table.captions, table.numbers, table.rows);
        }
        out() << Qt::flush;
        if (line.isSet(plot))
            saveErrorChart(marginErrorSeries(backtest), plotPath, plotSize);
        return exitStatus::success;
    });
}

} // namespace quorvane::cli

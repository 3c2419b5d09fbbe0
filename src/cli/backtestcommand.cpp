/*
 * Runs the backtest command: it declares the options, then works in the callback given to
 * line.run. The callback checks the weeks, the model and the picture's name before it fetches the
 * results, and reads the seasons it needs in one pass. When the ratings are checked it learns
 * their priors, then adds each season's backtest to one running sum per model. The sums are
 * printed as chances, as CSV or as a table, and drawn last if a picture was asked for. Faults in
 * the options are thrown as UsageError, those found in the results as DataError.
 */
#include "alignedtext.h"
#include "command.h"
#include "drawing.h"

#include "backtest/backtest.h"
#include "backtest/backtesttext.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "ratings/seasonpriors.h"
#include "season/clubs.h"
#include "season/resultsreader.h"
#include "season/playedweeks.h"
#include "season/seasonreader.h"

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
        QStringLiteral("The results, a file or a web address, as build takes them: nflverse "
                       "games.csv (spread_line, "
                       "total_line), spreadspoke_scores.csv (team_favorite_id, "
                       "spread_favorite, over_under_line) or the project's columns with "
                       "optional home_line (negative when the home club is favoured) and "
                       "total."),
        QStringLiteral("GAMES.csv"));
    const QCommandLineOption season(
        QStringLiteral("season"),
        QStringLiteral("The season to check, when the results hold several; or a range of them, "
                       "such as 2016-2024: each season the results hold in it checked as alone, "
                       "and the figures pooled week by week and over the whole range."),
        QStringLiteral("YYYY|YYYY-YYYY"));
    // The default value "classic" is what line.choice sees when the option is not given.
    const QCommandLineOption model(
        QStringLiteral("model"),
        QStringLiteral("The model checked: classic (the season averages, as Calculate has "
                       "always predicted; the default), ratings (the clubs' ratings, learnt "
                       "from the games and lines before the week and from the seasons before "
                       "in the same results) or both, side by side."),
        QStringLiteral("classic|ratings|both"), QStringLiteral("classic"));
    const QCommandLineOption scoresOnly(
        QStringLiteral("scores-only"),
        QStringLiteral("Leaves the file's lines out, as a file of scores alone: the ratings "
                       "learn from the results only, and there is no line to compare with."));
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
    // The columns are taken from backtestCsvHeader, so the help text follows when they change.
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral("Prints CSV: %1, a row a week and a last row whose week is all.")
            .arg(backtestCsvHeader().join(QLatin1Char(','))));
    const QCommandLineOption plot(
        QStringLiteral("plot"),
        QStringLiteral("Draws the margin's mean error by week, the model's and the line's, into "
                       "an SVG or PNG picture (by the name's extension)."),
        QStringLiteral("OUT.svg|OUT.png"));
    const QCommandLineOption lastWeek(
        QStringLiteral("last-week"),
        QStringLiteral("Checks each season's last week alone (the latest week of its games), "
                       "whatever --from-week and --to-week say."));
    const QCommandLineOption chances(
        QStringLiteral("chances"),
        QStringLiteral("Prints, in place of the table, how good the chances of winning were, "
                       "the home club's, of each model checked and of the line (read as a "
                       "normal distribution of spread %1 points around it), as CSV: %2. A row for "
                       "each bin of the chance from 0-10% to 90-100%, then a row all with the "
                       "Brier score, the log loss and the calibration slope (of a logistic "
                       "recalibration: 1 for chances that mean what they say). The classic "
                       "formula's chance is read from its scores as the line's is; a level "
                       "score counts as half a win.")
            .arg(forecastMarginSpread)
            .arg(chancesCsvHeader().join(QLatin1Char(','))));
    // One object both gives the option registered below and later turns the source into the path
    // that is read.
    const DownloadDeadline deadline;
    line.addOptions({games, deadline.option(), season, model, scoresOnly, teams, fromWeek, toWeek,
                     lastWeek, csv, chances, plot});

    return line.run([&] {
        const QString gamesSource = line.required(games);
        const QString chosen = line.choice(
            model, {QStringLiteral("classic"), QStringLiteral("ratings"), QStringLiteral("both")});
        // Each flag is false only when the other model alone was chosen, so "both" sets the two of
        // them and at least one is always set. The choice of shown near the end relies on that.
        const bool classicChecked = chosen != QLatin1String("ratings");
        const bool ratingsChecked = chosen != QLatin1String("classic");
        const std::optional<std::pair<int, int>> range = line.seasons(season);
        const int first = line.wholeNumber(fromWeek, 1, lastSeasonWeek, 2);
        const bool lastGiven = line.isSet(toWeek);
        // Without --to-week this is lastSeasonWeek, which also serves as the reading limit below;
        // lastGiven tells that default from a week that was asked for.
        const int lastAsked = line.wholeNumber(toWeek, 1, lastSeasonWeek, lastSeasonWeek);
        // Equal weeks are allowed and check a single week. Without --to-week the end depends on
        // each season's results, so that case is tested in the loop over the seasons.
        if (lastGiven && lastAsked < first) {
            throw UsageError(
                QStringLiteral("--from-week %1 is after --to-week %2.").arg(first).arg(lastAsked));
        }
        // The picture's name is checked here, before any download or backtest, so that a wrong
        // extension does not cost the whole run.
        const QString plotPath = line.value(plot);
        if (line.isSet(plot) && !drawing::isChartFileName(plotPath)) {
            throw UsageError(
                QStringLiteral("--plot \"%1\" is not a file name ending in .svg or .png.")
                    .arg(plotPath));
        }
        const QString gamesPath = deadline.resultsFile(line, gamesSource);
        const QString fileName = CsvReader::displayName(gamesPath);

        // The seasons checked: the one asked for (or the file's only one), or those of the range
        // that the file holds; and for the ratings, the seasons before them that the clubs table
        // knows. All are read in one pass over the file.
        const std::optional<int> asked =
            range && range->first == range->second ? std::optional(range->first) : std::nullopt;
        // For 2016-2024, asked is empty and pooled is true; for one year, or a range with equal
        // ends, asked holds that year and pooled is false; without --season, asked is empty and
        // pooled is false.
        const bool pooled = range && !asked;
        std::optional<int> firstNamed; // the season checked when none is asked for
        const auto checked = [&](int year) {
            if (pooled)
                return year >= range->first && year <= range->second;
            // The argument of value_or is evaluated even when asked holds a year, so firstNamed
            // must be set before checked is called for anything but a pooled range.
            return year == asked.value_or(*firstNamed);
        };
        // Upper bound for the seasons the ratings learn from; the 0 for no season asked is never
        // used to admit one, as learntFrom also needs pooled or asked.
        const int lastChecked = pooled ? range->second : asked.value_or(0);
        SeasonReading reading;
        if (line.isSet(teams))
            reading.teamsPath = line.value(teams);
        // A club the league does not know is an error in any game of the weeks checked.
        reading.throughWeek = lastAsked;
        // The answer for each year says how to read it: with the options of this run for a season
        // that is checked, with the defaults for one the ratings learn from, and not at all
        // otherwise.
        SeasonsRead seasons = readSeasons(gamesPath, [&](int year) -> std::optional<SeasonReading> {
            // This has to come before the call of checked, which dereferences firstNamed.
            if (!firstNamed)
                firstNamed = year;
            if (checked(year))
                return reading;
            // With 2016-2024, the years of the range have already returned above, so what passes
            // here is 2015 and earlier, as far as the built-in clubs table covers them. Without
            // --season no earlier season is learnt from.
            const bool learntFrom = ratingsChecked && (pooled || asked) && year < lastChecked &&
                                    ClubsTable::builtIn().covers(year);
            // An earlier season gets a fresh SeasonReading, without the --teams file and the week
            // limit, which belong to the seasons checked.
            return learntFrom ? std::optional(SeasonReading{}) : std::nullopt;
        });
        // A file none of whose records names a season is told by the faults of its records.
        if (seasons.years.isEmpty() && !seasons.faultsOfNoSeason.isEmpty())
            throw DataError(seasons.faultsOfNoSeason.join(QLatin1Char('\n')));
        QList<int> years;
        if (pooled) {
            // Years of the range that the file lacks are passed over: 2016-2024 on a file with
            // 2020 to 2022 checks three seasons. It is an error only when none is left.
            for (const int year : seasons.years) {
                if (checked(year))
                    years << year;
            }
            if (years.isEmpty()) {
                throw DataError(QStringLiteral("%1 holds no season from %2 to %3.")
                                    .arg(fileName, QString::number(range->first),
                                         QString::number(range->second)));
            }
        } else {
            // A refused season is reported with its own faults before chooseSeason has its say.
            // The 0 stands for a file that named no season.
            if (const int year = asked.value_or(firstNamed.value_or(0));
                seasons.refused.contains(year))
                seasons.throwRefusal(year);
            years << chooseSeason(fileName, QSet<int>(seasons.years.begin(), seasons.years.end()),
                                  asked);
        }
        SeasonPriors priors;
        if (ratingsChecked) {
            // Lines are left out of the earlier seasons here and out of the checked ones by
            // leaveLinesOut below; both are needed for --scores-only, or the ratings would still
            // learn from lines.
            priors =
                priorsOf(seasons, years, line.isSet(scoresOnly) ? Lines::LeftOut : Lines::Learnt);
            for (const QString& warning : priors.warnings)
                printWarning(warning);
        }

        // Both sums start empty, and the one for a model that is not checked stays so; shown and
        // the output below must not read it.
        Backtest classic;
        Backtest ratings;
        for (const int year : years) {
            // Messages name the season when there are several.
            const QString ofSeason =
                years.size() > 1 ? QStringLiteral(" of %1").arg(year) : QString();
            // In a range, one refused season stops the whole run. The figures are printed only
            // after the loop, so no partial sum comes out.
            if (seasons.refused.contains(year))
                seasons.throwRefusal(year);
            SeasonRead read = seasons.read.value(year);
            for (const QString& warning : read.warnings)
                printWarning(warning);
            // This must come before the backtests, which take the season as it then stands.
            if (line.isSet(scoresOnly))
                leaveLinesOut(read.season);
            const std::optional<int> lastPlayed = lastWeekWithResults(read.season);
            if (!lastPlayed) {
                // The arguments go in with one call of arg, which fills the places in a single
                // pass, so a file name that itself holds "%2" stays as it is.
                throw DataError(
                    QStringLiteral("%1 holds no game%2 played yet.").arg(fileName, ofSeason));
            }
            int from = first;
            int last = lastGiven ? lastAsked : *lastPlayed;
            // This is tested first so that --last-week overrides both week options: a --from-week
            // beyond the results cannot lead to the error below.
            if (line.isSet(lastWeek)) {
                // The season's last week alone, learnt up to as usual.
                from = last = lastWeekOf(read.season.games);
            } else if (last < first) {
                // Reached only without --to-week, as lastAsked was checked against first above. A
                // season with results for week 1 alone ends here by default, since 1 is less than
                // 2.
                throw DataError(
                    QStringLiteral("%1 holds results%2 through week %3 only: there "
                                   "is nothing to check from week %4.")
                        .arg(fileName, ofSeason, QString::number(last), QString::number(first)));
            }
            // The command's own runBacktest hides the one of the outer namespace; the overload for
            // a Season is found through the namespace of its argument.
            if (classicChecked)
                classic += runBacktest(read.season, from, last);
            if (ratingsChecked)
                ratings += runRatingsBacktest(read.season, from, last, priors.bySeason[year]);
        }

        // The one model's sum when a single model was checked; with both, the source of the
        // figures that do not depend on the model, such as the line's.
        const Backtest& shown = classicChecked ? classic : ratings;
        const bool both = classicChecked && ratingsChecked;
        if (line.isSet(chances)) {
            // The entries point into classic and ratings, which must therefore outlive this list
            // and stay unchanged while the rows are made.
            QList<ChancesOfModel> models;
            if (classicChecked)
                models << ChancesOfModel{QStringLiteral("classic"), &classic.all.chances};
            if (ratingsChecked)
                models << ChancesOfModel{QStringLiteral("ratings"), &ratings.all.chances};
            // The line gets its rows only when some game had one, so with --scores-only it is
            // absent.
            if (shown.all.lineGames > 0)
                models << ChancesOfModel{QStringLiteral("line"), &shown.all.lineChances};
            writeCsvRecord(out(), chancesCsvHeader());
            for (const QStringList& row : chancesCsvRows(models))
                writeCsvRecord(out(), row);
        } else if (line.isSet(csv)) {
            writeCsvRecord(out(), both ? bothModelsCsvHeader() : backtestCsvHeader());
            for (const QStringList& row :
                 both ? backtestCsvRows(classic, ratings) : backtestCsvRows(shown))
                writeCsvRecord(out(), row);
            // Printed as a message and not as a record, so that the CSV keeps its shape; in the
            // table's branch the summary already counts these games.
            if (shown.all.favouritesUnknown > 0)
                printMessage(unknownFavouritesText(shown.all.favouritesUnknown));
        } else {
            if (years.size() > 1) {
                out() << QStringLiteral("Seasons %1 to %2 (%3 seasons), pooled.")
                             .arg(years.first())
                             .arg(years.last())
                             .arg(years.size())
                      << '\n';
            }
            for (const QString& sentence :
                 both ? backtestSummary(classic, ratings) : backtestSummary(shown))
                out() << sentence << '\n';
            out() << '\n';
            const TextTable table = both ? backtestTable(classic, ratings) : backtestTable(shown);
            writeAligned(out(), table.captions, table.numbers, table.rows);
        }
        // The figures are flushed before the picture is drawn, so they are out even if saving it
        // fails.
        out() << Qt::flush;
        if (line.isSet(plot))
            drawing::saveChart({classicChecked ? std::optional(classic) : std::nullopt,
                                ratingsChecked ? std::optional(ratings) : std::nullopt},
                               plotPath, plotSize);
        return exitStatus::success;
    });
}

} // namespace quorvane::cli

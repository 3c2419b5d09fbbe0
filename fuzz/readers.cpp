#include "readers.h"

#include "backtest/backtest.h"
#include "backtest/backtesttext.h"
#include "backtest/seasonsofar.h"
#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/fileformat.h"
#include "data/footballfile.h"
#include "data/savedgamesstore.h"
#include "data/sqliteconnection.h"
#include "data/sqlitetables.h"
#include "newweek/weekbuild.h"
#include "playoffs/classicmodel.h"
#include "playoffs/seeds.h"
#include "playoffs/simulation.h"
#include "prediction/gameprediction.h"
#include "prediction/randomsource.h"
#include "ratings/priortables.h"
#include "ratings/weekratings.h"
#include "report/reporttemplate.h"
#include "savedgames/gradedfields.h"
#include "savedgames/savedgamefields.h"
#include "savedgames/weekcheck.h"
#include "season/playedweeks.h"
#include "season/resultsoverview.h"
#include "season/schedulereader.h"
#include "league/seasonbuilder.h"
#include "season/seasonreader.h"

namespace quorvane::fuzz {

namespace {
const QString demoFolder = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");

// Runs one reading step; a refusal of one step does not keep the next from being tried.
template <typename Step> void attempt(Step&& step)
{
    try {
        step();
    } catch (const DataError&) {
    }
}

// The backtest as quorvane-data and the program's window write it.
void writeBacktest(const Backtest& backtest)
{
    backtestCsvRows(backtest);
    backtestTable(backtest);
    backtestSummary(backtest);
}

// The graded archive as the window, quorvane-data and the built-in report show it.
void writeGradedArchive(const GradedArchive& archive)
{
    sheetsTable(archive);
    for (const GradedSheet& sheet : archive.sheets) {
        gradedGamesTable(sheet, archive.gradable);
        sheetTotalsFieldTexts(sheet);
        for (const GradedGame& game : sheet.games)
            gradedGameFieldTexts(sheet, game, archive.gradable);
    }
    seasonTotalsFieldTexts(archive.season);
    ReportTemplate::builtIn(files::gradedReport)
        .render(gradedReportValues(archive), QDateTime(QDate(2022, 12, 11), QTime(13, 5)), 14);
}

// A season read from results files, built into week files and backtested through its last
// week with results, as build and backtest do; seeded after that week and played out a few
// times from halfway through it, as seeds and simulate do.
void buildAndBacktest(const Season& season)
{
    buildWeekTables(season, 8);
    const std::optional<int> last = lastWeekWithResults(season);
    if (last)
        writeBacktest(runBacktest(season, 1, *last));
    const PlayoffFormat format = playoffFormatOf(season);
    seedsOf(season, last.value_or(0), format);
    const int halfway = last.value_or(0) / 2;
    const ClassicModel model(season, halfway);
    SeasonSimulation(season, halfway, format, model).run({.seasons = 20, .seed = 1, .threads = 1});
}
} // namespace

void readWeekFiles(const QString& path)
{
    if (detectFileFormat(path) != FileFormat::Sqlite)
        return;
    AccessConverter converter(QStringLiteral("/nonexistent/quorvane-data")); // never needed
    std::optional<QList<GameResult>> games; // the season's games, for grading the archive
    std::optional<int> season;              // and theirs
    attempt([&] {
        const FootballFile football(path, converter);
        attempt([&] { football.week(); });
        attempt([&] { buildOf(football.connection()); });
        attempt([&] { football.predictionStats(1); });
        attempt([&] { football.standings(QStringLiteral("AFC"), QStringLiteral("East")); });
        attempt([&] {
            for (const QString& table : football.connection().tableNames())
                attempt([&] { readSqliteTable(football.connection(), table); });
        });
        attempt([&] { games = football.games(); });
        attempt([&] { season = football.season(); });
        attempt([&] {
            const QList<TeamEntry> teams = TeamListFile(path, converter).teams();
            RandomSource random;
            for (qsizetype i = 0; i + 1 < teams.size() && i < 4; ++i)
                predictGame(teams[i], teams[i + 1], football, random);
            const ModelBacktests backtests =
                seasonSoFar(games.value_or(QList<GameResult>()), teams,
                            seasonWeek(football.week(), files::football), readPrior(football));
            writeBacktest(*backtests.classic);
            writeBacktest(*backtests.ratings);
        });
        attempt([&] { readPrior(football); });
        attempt([&] {
            // The ratings of the week, as Calculate, the Ratings window and predict use them.
            const QList<TeamEntry> teams = TeamListFile(path, converter).teams();
            const std::optional<Ratings> ratings = weekRatings(football, teams);
            if (!ratings)
                return;
            ratingsSummary(*ratings);
            for (const ClubRating& club : ratings->ranked())
                ratingText(club.net());
            for (qsizetype i = 0; i + 1 < teams.size() && i < 4; ++i)
                predictByRatings(teams[i], teams[i + 1], *ratings);
        });
    });
    attempt([&] {
        SavedGamesStore store(path, converter);
        store.games();
        attempt([&] { writeGradedArchive(gradeArchive(store.archivedSheets(), games, season)); });
        store.replaceGamesOfTeams(SavedGame{"Home Club", "Road Club", "21", "14", -3.0, {}},
                                  SavedFor{2022, 14});
        store.archiveOtherWeeks({2022, 15}, 14);
        writeGradedArchive(gradeArchive(store.archivedSheets(), games, season));
    });
}

void readResultsCsv(const QString& path)
{
    // As New Week from Results reads it: the seasons it holds, and the next week of the first
    // few prepared, the ratings' prior read from the seasons before in the same pass.
    attempt([&] {
        const QList<SeasonInResults> seasons = seasonsInResults(path);
        for (qsizetype i = 0; i < seasons.size() && i < 3; ++i)
            attempt([&] { prepareNextWeek(path, seasons[i].season); });
    });
    buildAndBacktest(readSeason(SeasonSource{.gamesPath = path}).season);
}

void readTeamsCsv(const QString& path)
{
    buildAndBacktest(
        readSeason(SeasonSource{.gamesPath = demoFolder + QStringLiteral("games-2000.csv"),
                                .teamsPath = path})
            .season);
}

void readScheduleCsv(const QString& path)
{
    ScheduleReader schedule(path);
    if (schedule.holdsResults())
        schedule.chooseWeek(std::nullopt, 14);
    for (int games = 0; games < 1000; ++games) {
        try {
            if (!schedule.next()) {
                if (schedule.holdsResults())
                    schedule.chosenSeason();
                return;
            }
        } catch (const DataError&) {
            // reading goes on after a bad record
        }
    }
}

void renderReport(const QString& path)
{
    const QList<SavedGame> saved{
        {"O'Brien \"Quoted\" Club", "<b>Road</b> & Co", "21", "14", -3.0, {}},
        {"Third Club", "Fourth Club", "7", "", {}, 1e308}};
    const int week = 9;
    const QDateTime printed(QDate(2000, 10, 29), QTime(13, 5));
    // The page to print too, taken apart into its rows, every run's read whole and a row at a
    // time, as the document reads them.
    const auto print = [&](const ReportTemplate& layout, const QVariantMap& values) {
        layout.render(values, printed, week);
        const PrintPage page = layout.renderToPrint(values, printed, week);
        for (qsizetype run = 0; run < page.runCount(); ++run) {
            page.rows(run, 0, page.rowCount(run));
            for (qsizetype row = 0; row < page.rowCount(run); ++row)
                page.rows(run, row, 1);
        }
        page.html();
    };
    attempt([&] {
        print(ReportTemplate::fromFileOrBuiltIn(path, files::report),
              savedGamesReportValues(saved, 2000));
    });

    const QList<ArchivedSheet> sheets{{1, week, printed, saved}};
    const QList<GameResult> games{
        {9, "O'Brien \"Quoted\" Club", "<b>Road</b> & Co", 24, 17, false, -3.5, 44.5},
        {9, "Third Club", "Fourth Club", {}, {}, true}};
    print(ReportTemplate::fromFileOrBuiltIn(path, files::gradedReport),
          gradedReportValues(gradeArchive(sheets, games, 2000)));
}

} // namespace quorvane::fuzz

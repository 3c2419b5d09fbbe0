#include "errormessage.h"
#include "backtest/backtest.h"
#include "backtest/backtesttext.h"
#include "data/csv.h"
#include "season/playedweeks.h"
#include "season/seasonreader.h"
#include "textfile.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;

namespace {
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");

const Season& seasonOf(const QString& file)
{
    static QHash<QString, Season> seasons;
    if (!seasons.contains(file))
        seasons.insert(file, readSeason({.gamesPath = demo + file}).season);
    return seasons[file];
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// The header and the first game of the real 2022 spreadspoke file, whose favourite is KC.
const QByteArray spreadspokeHeader =
    "schedule_date,schedule_season,schedule_week,schedule_playoff,team_home,score_home,"
    "score_away,team_away,team_favorite_id,spread_favorite,over_under_line,stadium,"
    "stadium_neutral,weather_temperature,weather_wind_mph,weather_humidity,weather_detail\n";
} // namespace

class BacktestTest : public QObject {
    Q_OBJECT

private slots:
    void meanErrorsRoundHalvesUp_data();
    void meanErrorsRoundHalvesUp();
    void weeksWorkedByHand_data();
    void weeksWorkedByHand();
    void everyWeekAsBuildAndPredictMakeIt();
    void eachWeekDrawsFromAFreshSource();
    void theWholeRangeAddsTheWeeksUp();
    void aClubOutsideTheSeasonIsNamed();

    void chanceFiguresWorkedByHand();
    void calibrationSlope_data();
    void calibrationSlope();
    void chancesAndTheLastWeekOfASeason();

    void ratingsOfASeason();
    void bothModelsSideBySide();
    void scoresOnlyLeavesTheLinesOut();
    void seasonsPooled();
    void csvOfARange();
    void textOfARange();
    void unknownFavouritesAreCounted();
    void withoutLinesTheLineIsLeftOut();
    void plotIsAPicture_data();
    void plotIsAPicture();
    void badCalls_data();
    void badCalls();
};

void BacktestTest::meanErrorsRoundHalvesUp_data()
{
    QTest::addColumn<double>("mean");
    QTest::addColumn<QString>("text");
    // 459 points over 40 games: 11.475, which binary keeps as 11.4749999...
    QTest::newRow("a half, kept a hair below") << 459.0 / 40 << "11.48";
    QTest::newRow("a half of a hundredth, exact") << 0.125 << "0.13";
    QTest::newRow("1.005, kept below") << 1.005 << "1.01";
    QTest::newRow("below a half") << 11.4749 << "11.47";
    QTest::newRow("above a half") << 11.4751 << "11.48";
    QTest::newRow("whole") << 12.0 << "12.00";
}

// The figures are written in decimals, halves rounded up, as the manual says.
void BacktestTest::meanErrorsRoundHalvesUp()
{
    QFETCH(double, mean);
    QFETCH(QString, text);
    QCOMPARE(errorText(mean), text);
    QCOMPARE(errorText(std::nullopt), QString());
}

void BacktestTest::weeksWorkedByHand_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("figures"); // the week's row of backtest --csv

    // Week 2 of 2000 from week 1's 15 games (HomeBonus -1.2, RoadBonus 1.2; no score of 6 or
    // less, so no draw): Arizona 27-18 Dallas (32-31), Baltimore 10-28 Jacksonville (39-36),
    // Buffalo 16-15 Green Bay (27-18), Cincinnati 12-8 Cleveland (7-24), Denver 30-39 Atlanta
    // (42-14), Detroit 14-16 Washington (15-10), Indianapolis 15-12 Oakland (31-38),
    // Minnesota 28-26 Miami (13-7), Philadelphia 27-18 NY Giants (18-33), San Diego 8-10 New
    // Orleans (27-28), San Francisco 22-27 Carolina (22-38), Seattle 16-33 St. Louis (34-37),
    // Tampa Bay 24-22 Chicago (41-0), Tennessee 18-16 Kansas City (17-14), NY Jets 19-17 New
    // England (20-19). Nine winners; margins off by 207 points in all, totals by 261.
    QTest::newRow("2000 week 2") << "games-2000.csv" << 2 << "2,15,9,13.80,17.40,0,0,,,0,0,0,0";
    // Cincinnati's home score comes out at 4, so the week's first draw, 0.7055..., gives it
    // the eighth common score, 21 (against Miami, 19; the result 16-31).
    QTest::newRow("2000 week 5, a drawn score")
        << "games-2000.csv" << 5 << "5,14,7,10.64,12.07,0,0,,,0,0,0,0";
    // Week 2 of 2022 (HomeBonus -1.09375): 16 games, four winners picked. Lines 152.5 points
    // off in all, 9.53 a game; totals 194 (12.125, so 12.13: halves go up). Against the spread
    // 5-9: NY Giants 22-23 Carolina is the line's own margin (HomeLine 1) and Pittsburgh lost
    // 14-17 to New England by the line's 3 (HomeLine 3), a push; both count neither way.
    QTest::newRow("2022 week 2, nflverse")
        << "nflverse-games-2022.csv" << 2 << "2,16,4,14.75,11.50,16,9,9.53,12.13,5,9,9,7";
    // The same games with spreadspoke's lines: Los Angeles Rams v Buffalo has BUF -2, so
    // HomeLine 2, and so on; margins 150 points off, totals 192.5.
    QTest::newRow("2022 week 2, spreadspoke")
        << "spreadspoke-2022.csv" << 2 << "2,16,4,14.75,11.50,16,10,9.38,12.03,5,9,8,6";
    // Week 3: Carolina 22-19 New Orleans gives the total line, 41, itself and Minnesota beat
    // Detroit 28-24 on the total line, 52: both out of the 6-7 over and under record.
    QTest::newRow("2022 week 3, nflverse")
        << "nflverse-games-2022.csv" << 3 << "3,16,9,9.25,8.38,16,7,7.56,9.31,5,10,6,7";
    // Week 13: the model has Cincinnati 24-24 Kansas City and Minnesota 21-21 NY Jets, and NY
    // Giants v Washington ended 20-20 (the line favoured Washington by 2.5): three misses for
    // the model, one for the line, 13 of 15.
    QTest::newRow("2022 week 13, nflverse")
        << "nflverse-games-2022.csv" << 13 << "13,15,9,10.00,7.87,15,13,8.80,7.23,6,9,7,7";
    QTest::newRow("2022 week 13, spreadspoke")
        << "spreadspoke-2022.csv" << 13 << "13,15,9,10.00,7.87,15,13,8.67,7.33,5,9,8,7";
    // The project's own CSV of 2022 gives no lines.
    QTest::newRow("2022 week 13, project CSV")
        << "games-2022.csv" << 13 << "13,15,9,10.00,7.87,0,0,,,0,0,0,0";
}

void BacktestTest::weeksWorkedByHand()
{
    QFETCH(QString, file);
    QFETCH(int, week);
    QFETCH(QString, figures);
    const Backtest backtest = runBacktest(seasonOf(file), week, week);
    QCOMPARE(backtest.weeks.size(), 1);
    QCOMPARE(backtest.weeks.first().week, week);
    QCOMPARE(backtestCsvRows(backtest).first().join(','), figures);
    // A week alone is the whole range.
    QCOMPARE(backtestCsvRows(backtest).last().mid(1), figures.split(',').mid(1));
}

void BacktestTest::everyWeekAsBuildAndPredictMakeIt()
{
    // Each week's predictions are those that predict makes in the week files that build makes
    // after the week before: the games, the winners and the errors agree week by week.
    const QString games = demo + "nflverse-games-2022.csv";
    const Season& season = seasonOf("nflverse-games-2022.csv");
    const Backtest backtest = runBacktest(season, 2, 18);
    QCOMPARE(backtest.weeks.size(), 17);
    for (const BacktestWeek& checked : backtest.weeks) {
        QTemporaryDir folder;
        const ToolRun build = runQuorvaneData({"build", "--games", games, "--through-week",
                                               QString::number(checked.week - 1), "--out",
                                               folder.path(), "--format", "sqlite"});
        QCOMPARE(build.exitCode, 0);
        const ToolRun predict = runQuorvaneData(
            {"predict", "--schedule", games, "--week", QString::number(checked.week), "--csv"},
            RunOptions{.folder = folder.path()});
        QCOMPARE(predict.exitCode, 0);
        writeFile(folder.filePath("predicted.csv"), predict.output);
        const CsvFile predicted = CsvFile::read(folder.filePath("predicted.csv"), {});

        int played = 0;
        int winners = 0;
        int ties = 0;
        int marginError = 0;
        int totalError = 0;
        for (int row = 0; row < predicted.records.size(); ++row) {
            const QString home = predicted.value(row, "home");
            const QString visitor = predicted.value(row, "visitor");
            const auto result =
                std::find_if(season.games.begin(), season.games.end(), [&](const GameResult& game) {
                    return game.week == checked.week && game.home == home &&
                           game.visitor == visitor;
                });
            QVERIFY(result != season.games.end());
            if (!result->played())
                continue;
            const int predictedMargin = predicted.value(row, "home_score").toInt() -
                                        predicted.value(row, "visitor_score").toInt();
            const int margin = *result->homeScore - *result->visitorScore;
            const int predictedTotal = predicted.value(row, "home_score").toInt() +
                                       predicted.value(row, "visitor_score").toInt();
            ++played;
            winners += (predictedMargin > 0 && margin > 0) || (predictedMargin < 0 && margin < 0);
            ties += predictedMargin == 0;
            marginError += std::abs(predictedMargin - margin);
            totalError += std::abs(predictedTotal - *result->homeScore - *result->visitorScore);
        }
        QCOMPARE(checked.figures.games, played);
        QCOMPARE(checked.figures.winners, winners);
        QCOMPARE(checked.figures.predictedTies, ties);
        QCOMPARE(checked.figures.marginError, double(marginError));
        QCOMPARE(checked.figures.totalError, double(totalError));
    }
}

void BacktestTest::eachWeekDrawsFromAFreshSource()
{
    // Alpha beats Bravo 3-0 every week. From week 1's game, Alpha's score comes out at
    // floor((3 + 3) / 2 + 1.5) = 4 and Bravo's at floor(0 - 1.5) = -2, so both are drawn, in
    // weeks 2 and 3 alike: a fresh source gives 0.7055... and 0.5334..., so 21 and 14, each
    // week. (Had week 3 gone on with week 2's source, 0.5795... and 0.2895... would give 14
    // and 10.)
    Season season;
    season.teams = {{1, "Alpha", "AFC", "East"}, {2, "Bravo", "AFC", "East"}};
    for (int week = 1; week <= 3; ++week)
        season.games << GameResult{
            .week = week, .home = "Alpha", .visitor = "Bravo", .homeScore = 3, .visitorScore = 0};
    QCOMPARE(backtestCsvRows(runBacktest(season, 2, 3)),
             (QList<QStringList>{QString("2,1,1,4.00,32.00,0,0,,,0,0,0,0").split(','),
                                 QString("3,1,1,4.00,32.00,0,0,,,0,0,0,0").split(','),
                                 QString("all,2,2,4.00,32.00,0,0,,,0,0,0,0").split(',')}));
}

void BacktestTest::theWholeRangeAddsTheWeeksUp()
{
    const Backtest backtest = runBacktest(seasonOf("nflverse-games-2022.csv"), 2, 18);
    QCOMPARE(backtestCsvRows(backtest).last(),
             QString("all,255,137,9.59,10.83,255,168,8.72,10.33,111,121,109,128").split(','));
    int games = 0;
    double lineError = 0;
    int atsWins = 0;
    for (const BacktestWeek& week : backtest.weeks) {
        games += week.figures.games;
        lineError += week.figures.lineMarginError;
        atsWins += week.figures.atsWins;
    }
    QCOMPARE(backtest.all.games, games);
    QCOMPARE(backtest.all.lineMarginError, lineError);
    QCOMPARE(backtest.all.atsWins, atsWins);

    // Weeks after the last result are listed without games; their errors are empty.
    QCOMPARE(lastWeekWithResults(seasonOf("nflverse-games-2022.csv")), std::optional(18));
    Season unplayed = seasonOf("nflverse-games-2022.csv");
    for (GameResult& game : unplayed.games) {
        if (game.week >= 17)
            game.homeScore = game.visitorScore = std::nullopt;
    }
    QCOMPARE(lastWeekWithResults(unplayed), std::optional(16));
    const Backtest empty = runBacktest(unplayed, 17, 18);
    QCOMPARE(backtestCsvRows(empty),
             (QList<QStringList>{QString("17,0,0,,,0,0,,,0,0,0,0").split(','),
                                 QString("18,0,0,,,0,0,,,0,0,0,0").split(','),
                                 QString("all,0,0,,,0,0,,,0,0,0,0").split(',')}));
    QCOMPARE(backtestSummary(empty), QStringList{"No game has been played in the weeks checked."});
}

void BacktestTest::aClubOutsideTheSeasonIsNamed()
{
    Season season = seasonOf("games-2000.csv");
    season.games[3].visitor = QStringLiteral("Houston Texans");
    QCOMPARE(errorMessageOf([&] { runBacktest(season, 2, 3); }),
             QStringLiteral("The team \"Houston Texans\" of a game in week "
                            "1 is not one of the season's clubs."));
}

void BacktestTest::chanceFiguresWorkedByHand()
{
    // A home win at 80%, a home loss at 30%, a level score at 50%: squared gaps 0.04, 0.09 and
    // 0; -ln of 0.8, of 0.7, and half of -ln 0.5 twice.
    const ChanceFigures figures = chanceFiguresOf({{0.8, 1}, {0.3, 0}, {0.5, 0.5}});
    QCOMPARE(figures.games, 3);
    QCOMPARE(std::round(figures.brier * 1e5) / 1e5, 0.04333);
    QCOMPARE(std::round(figures.logLoss * 1e5) / 1e5, 0.42432);
    QCOMPARE(figures.bins[8].games, 1);
    QCOMPARE(figures.bins[8].meanChance, 0.8);
    QCOMPARE(figures.bins[8].shareWon, 1.0);
    QCOMPARE(figures.bins[3].games, 1);
    QCOMPARE(figures.bins[3].shareWon, 0.0);
    QCOMPARE(figures.bins[5].shareWon, 0.5);
    QCOMPARE(figures.bins[0].games, 0);
    // Nothing to judge: no figure.
    QCOMPARE(chanceFiguresOf({}).games, 0);
    QCOMPARE(chanceFiguresOf({}).brier, 0.0);
}

void BacktestTest::calibrationSlope_data()
{
    // Ten games given one chance and ten another, won as often as the columns say: a logistic
    // recalibration fits those shares exactly, so its slope is logit(won) / logit(given).
    QTest::addColumn<double>("given");
    QTest::addColumn<int>("won"); // of ten at the chance given, and ten lost of ten at 1 - it
    QTest::addColumn<double>("slope");
    QTest::newRow("meant") << 0.8 << 8 << 1.0;
    QTest::newRow("timid") << 0.6 << 8 << std::log(4.0) / std::log(1.5);
    QTest::newRow("bold") << 0.9 << 8 << std::log(4.0) / std::log(9.0);
}

void BacktestTest::calibrationSlope()
{
    QFETCH(double, given);
    QFETCH(int, won);
    QFETCH(double, slope);
    std::vector<ForecastChance> chances;
    for (int game = 0; game < 10; ++game) {
        chances.push_back({given, game < won ? 1.0 : 0.0});
        chances.push_back({1 - given, game < won ? 0.0 : 1.0});
    }
    QCOMPARE(std::round(chanceFiguresOf(chances).slope * 1e6) / 1e6, std::round(slope * 1e6) / 1e6);
}

void BacktestTest::chancesAndTheLastWeekOfASeason()
{
    // The chances of 2022 by the ratings and by the line, ten bins and the whole for each.
    const ToolRun run = runQuorvaneData({"backtest", "--games", demo + "nflverse-games-2022.csv",
                                         "--model", "ratings", "--chances"});
    QCOMPARE(run.exitCode, 0);
    const QStringList rows = run.out().trimmed().split("\n");
    QCOMPARE(rows.size(), 23);
    QCOMPARE(rows.first(), chancesCsvHeader().join(','));
    QCOMPARE(rows.value(1).section(',', 0, 1), QStringLiteral("ratings,0-10%"));
    QVERIFY(rows.value(11).startsWith("ratings,all,255,,,0."));
    QVERIFY(rows.value(22).startsWith("line,all,255,,,0.2085,0.6059,"));

    // The season's last week alone: week 18's 16 games, whatever the weeks asked for.
    const ToolRun last =
        runQuorvaneData({"backtest", "--games", demo + "nflverse-games-2022.csv", "--model",
                         "ratings", "--last-week", "--from-week", "3", "--csv"});
    QCOMPARE(last.exitCode, 0);
    const QStringList lastRows = last.out().trimmed().split("\n");
    QCOMPARE(lastRows.size(), 3);
    QVERIFY(lastRows.value(1).startsWith("18,16,"));
    QVERIFY(lastRows.value(2).startsWith("all,16,"));
}

void BacktestTest::ratingsOfASeason()
{
    // The ratings of 2022 from the zero prior, as the file holds no season before it: beside
    // the classic formula's 137 winners, 9.59 and 10.83.
    const ToolRun run = runQuorvaneData(
        {"backtest", "--games", demo + "nflverse-games-2022.csv", "--model", "ratings", "--csv"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out().split("\n").first(), backtestCsvHeader().join(','));
    QCOMPARE(run.out().split("\n").value(18),
             QStringLiteral("all,255,159,8.90,10.63,255,168,8.72,10.33,111,106,105,119"));
}

void BacktestTest::bothModelsSideBySide()
{
    const ToolRun run =
        runQuorvaneData({"backtest", "--games", demo + "spreadspoke-2022.csv", "--model", "both",
                         "--from-week", "13", "--to-week", "13", "--csv"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out().split("\n").mid(0, 2),
             QStringList({"week,games,classic_winners,classic_margin_mae,classic_total_mae,"
                          "ratings_winners,ratings_margin_mae,ratings_total_mae,line_games,"
                          "line_winners,line_margin_mae,line_total_mae,classic_ats_w,classic_ats_l,"
                          "classic_ou_w,classic_ou_l,ratings_ats_w,ratings_ats_l,ratings_ou_w,"
                          "ratings_ou_l",
                          "13,15,9,10.00,7.87,10,9.53,7.80,15,13,8.67,7.33,5,9,8,7,3,9,5,8"}));

    const ToolRun text =
        runQuorvaneData({"backtest", "--games", demo + "spreadspoke-2022.csv", "--model", "both",
                         "--from-week", "13", "--to-week", "13"});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.out().section("\n\n", 0, 0),
             QStringLiteral(
                 "Week 13: 15 games.\n"
                 "Season Averages picked the winner in 9 of 15 (60.0%), its 2 predicted ties "
                 "counted as misses; its margin was off by 10.00 points a game, its total by "
                 "7.87.\n"
                 "Ratings picked the winner in 10 of 15 (66.7%); its margin was off by 9.53 "
                 "points a game, its total by 7.80.\n"
                 "The line picked the winner in 13 of 15 (86.7%); its margin was off by 8.67.\n"
                 "The line's total was off by 7.33 in 15 games.\n"
                 "Against the spread Season Averages went 5-9, against the total 8-7.\n"
                 "Against the spread Ratings went 3-9, against the total 5-8.\n"
                 "Pushes, and games where a model gave the line's own figure, count neither "
                 "way."));
    QVERIFY(text.out().section("\n\n", 1).startsWith(
        "Week  Games  Averages winners  Averages margin  Averages total  Ratings winners  "
        "Ratings margin  Ratings total  Line games  Line winners  Line margin  Line total  "
        "Averages ATS  Averages O/U  Ratings ATS  Ratings O/U\n"));
}

void BacktestTest::scoresOnlyLeavesTheLinesOut()
{
    // The public file without its lines is the project's file of the same games, which has
    // none: the ratings learn the same from both, and there is no line to compare with.
    const auto run = [](const QString& file, const QStringList& more) {
        const ToolRun backtest = runQuorvaneData(
            QStringList{"backtest", "--games", demo + file, "--model", "ratings", "--csv"} + more);
        return backtest.out().trimmed().split("\n").last();
    };
    const QString scoresOnly = run("nflverse-games-2022.csv", {"--scores-only"});
    QCOMPARE(scoresOnly, run("games-2022.csv", {}));
    QCOMPARE(scoresOnly, QStringLiteral("all,255,156,9.05,10.84,0,0,,,0,0,0,0"));
}

void BacktestTest::seasonsPooled()
{
    // A range pools each season checked as alone, its ratings learnt from the seasons before
    // it in the file: 2014 and 2015 together are the two added up.
    const QString games = demo + "games-2002-2015.csv";
    const auto allRow = [&](const QString& seasons) {
        const ToolRun run = runQuorvaneData(
            {"backtest", "--games", games, "--season", seasons, "--model", "ratings", "--csv"});
        return run.out().trimmed().split("\n").last().split(',');
    };
    const QStringList pooled = allRow("2014-2015");
    const QStringList first = allRow("2014");
    const QStringList second = allRow("2015");
    QCOMPARE(pooled.value(1).toInt(), 480);
    for (const int count : {1, 2, 5, 6, 9, 10, 11, 12})
        QCOMPARE(pooled.value(count).toInt(),
                 first.value(count).toInt() + second.value(count).toInt());
    // Each season's mean error is rounded to hundredths, so their mean is within one of the
    // pooled one.
    QVERIFY(std::fabs(pooled.value(3).toDouble() -
                      (first.value(3).toDouble() + second.value(3).toDouble()) / 2) <= 0.0101);

    const ToolRun text = runQuorvaneData({"backtest", "--games", games, "--season", "2014-2015"});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.out().section('\n', 0, 1),
             QStringLiteral("Seasons 2014 to 2015 (2 seasons), pooled.\n"
                            "Weeks 2 to 17: 480 games."));
}

void BacktestTest::csvOfARange()
{
    const ToolRun run = runQuorvaneData({"backtest", "--games", demo + "nflverse-games-2022.csv",
                                         "--from-week", "2", "--to-week", "3", "--csv"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), QStringLiteral("week,games,winners,margin_mae,total_mae,line_games,"
                                       "line_winners,line_margin_mae,line_total_mae,ats_w,ats_l,"
                                       "ou_w,ou_l\n"
                                       "2,16,4,14.75,11.50,16,9,9.53,12.13,5,9,9,7\n"
                                       "3,16,9,9.25,8.38,16,7,7.56,9.31,5,10,6,7\n"
                                       "all,32,13,12.00,9.94,32,16,8.55,10.72,10,19,15,14\n"));
}

void BacktestTest::textOfARange()
{
    const ToolRun run = runQuorvaneData({"backtest", "--games", demo + "spreadspoke-2022.csv",
                                         "--from-week", "13", "--to-week", "13"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(),
             QStringLiteral(
                 "Week 13: 15 games.\n"
                 "The model picked the winner in 9 of 15 (60.0%), its 2 predicted ties counted "
                 "as misses; its margin was off by 10.00 points a game, its total by 7.87.\n"
                 "The line picked the winner in 13 of 15 (86.7%); its margin was off by 8.67.\n"
                 "The line's total was off by 7.33 in 15 games.\n"
                 "Against the spread the model went 5-9, against the total 8-7; pushes, and "
                 "games where the model gave the line's own figure, count neither way.\n"
                 "\n"
                 "Week  Games  Winners  Margin error  Total error  Line games  Line winners  "
                 "Line margin  Line total  ATS  O/U\n"
                 "  13     15        9         10.00         7.87          15            13  "
                 "       8.67        7.33  5-9  8-7\n"
                 " all     15        9         10.00         7.87          15            13  "
                 "       8.67        7.33  5-9  8-7\n"));

    // Without a line in the file, the summary says so, and the table has no columns of it.
    const ToolRun classic = runQuorvaneData({"backtest", "--games", demo + "games-2000.csv"});
    QCOMPARE(classic.exitCode, 0);
    QCOMPARE(classic.out().section('\n', 0, 4),
             QStringLiteral("Weeks 2 to 17: 233 games.\n"
                            "The model picked the winner in 138 of 233 (59.2%), its 12 predicted "
                            "ties counted as misses; its margin was off by 10.91 points a game, "
                            "its total by 11.60.\n"
                            "No game has a line.\n"
                            "\n"
                            "Week  Games  Winners  Margin error  Total error"));
}

void BacktestTest::unknownFavouritesAreCounted()
{
    // Arizona v Kansas City from the real file with the favourite's code damaged (KC becomes
    // KCC), and Buffalo at the Rams as it is (BUF -2); then a game of each later week, still to
    // be played, as the data set's schedule reaches the season's last week.
    QTemporaryDir folder;
    const QString games = folder.filePath("spreadspoke.csv");
    QByteArray content = spreadspokeHeader +
                         "9/8/2022,2022,1,FALSE,Los Angeles Rams,10,31,Buffalo Bills,BUF,-2,52,"
                         "SoFi Stadium,FALSE,72,0,,indoor\n"
                         "9/11/2022,2022,1,FALSE,Arizona Cardinals,21,44,Kansas City Chiefs,KCC,"
                         "-6,54,State Farm Stadium,FALSE,72,0,,indoor\n";
    for (int week = 2; week <= 18; ++week)
        content += "1/8/2023,2022," + QByteArray::number(week) +
                   ",FALSE,Los Angeles Rams,,,Seattle Seahawks,,,,SoFi Stadium,,,,,\n";
    writeFile(games, content);
    const QString warning =
        QStringLiteral("quorvane-data: warning: spreadspoke.csv, line 3: the favourite \"KCC\" "
                       "is neither Arizona Cardinals nor Kansas City Chiefs. The game counts "
                       "without its spread.\n");

    const ToolRun text = runQuorvaneData({"backtest", "--games", games, "--from-week", "1"});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.err(), warning);
    const QStringList summary = text.out().section("\n\n", 0, 0).split('\n');
    QCOMPARE(summary.value(2), QStringLiteral("The line picked the winner in 1 of 1 (100.0%); "
                                              "its margin was off by 19.00."));
    QCOMPARE(summary.value(3), QStringLiteral("The line's total was off by 11.00 in 2 games."));
    QCOMPARE(summary.last(), QStringLiteral("1 game names a favourite that is neither of its "
                                            "clubs; its spread is left out."));

    const ToolRun csv =
        runQuorvaneData({"backtest", "--games", games, "--from-week", "1", "--csv"});
    QCOMPARE(csv.exitCode, 0);
    QCOMPARE(csv.err(), warning + "quorvane-data: 1 game names a favourite that is neither of "
                                  "its clubs; its spread is left out.\n");
    QCOMPARE(csv.out().split("\n").value(2).section(',', 5, 8), QStringLiteral("1,1,19.00,11.00"));
}

// A results file without lines: the table has no columns of the line, the summary no record
// against it.
void BacktestTest::withoutLinesTheLineIsLeftOut()
{
    const Backtest backtest = runBacktest(seasonOf("games-2022.csv"), 2, 13);
    QVERIFY(!backtest.all.hasLines());
    const TextTable table = backtestTable(backtest);
    QCOMPARE(table.captions,
             QStringList({"Week", "Games", "Winners", "Margin error", "Total error"}));
    QCOMPARE(table.rows.last(), QString("all 179 88 9.69 10.49").split(' '));
    const QStringList summary = backtestSummary(backtest);
    QCOMPARE(summary.last(), QStringLiteral("No game has a line."));
    for (const QString& line : summary)
        QVERIFY2(!line.contains("Against the spread"), qPrintable(line));
    // The CSV keeps its columns, whatever the file holds.
    QCOMPARE(backtestCsvRows(backtest).last().size(), backtestCsvHeader().size());
}

void BacktestTest::plotIsAPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("SVG") << "margin.svg";
    QTest::newRow("PNG") << "margin.png";
    QTest::newRow("PNG, capitals") << "MARGIN.PNG";
}

void BacktestTest::plotIsAPicture()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    const ToolRun run = runQuorvaneData(
        {"backtest", "--games", demo + "nflverse-games-2022.csv", "--csv", "--plot", path});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out().startsWith("week,games,"));
    if (name.endsWith(".svg")) {
        const QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(0, 0, 960, 540));
        const QString text = readTextFile(path);
        for (const char* label : {"Margin error by week", "Model", "Line", "Week", "18"})
            QVERIFY2(text.contains(QString(">%1<").arg(label)), label);
    } else {
        QImage picture;
        QVERIFY(picture.load(path, "PNG"));
        QCOMPARE(picture.size(), QSize(960, 540));
        // Not a blank page: the two lines are drawn in colours of their own.
        QSet<QRgb> colours;
        for (int x = 0; x < picture.width(); x += 4) {
            for (int y = 0; y < picture.height(); y += 4)
                colours.insert(picture.pixel(x, y));
        }
        QVERIFY(colours.size() > 10);
    }
}

void BacktestTest::badCalls_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString games = demo + "nflverse-games-2022.csv";
    QTest::newRow("no games") << QStringList{} << 2 << "backtest needs --games (see --help).";
    QTest::newRow("week 0") << QStringList{"--games", games, "--from-week", "0"} << 2
                            << "--from-week \"0\" is not a number from 1 to 18.";
    QTest::newRow("week 19") << QStringList{"--games", games, "--to-week", "19"} << 2
                             << "--to-week \"19\" is not a number from 1 to 18.";
    QTest::newRow("weeks the wrong way round")
        << QStringList{"--games", games, "--from-week", "5", "--to-week", "4"} << 2
        << "--from-week 5 is after --to-week 4.";
    QTest::newRow("a picture of another kind")
        << QStringList{"--games", games, "--plot", "margin.pdf"} << 2
        << "--plot \"margin.pdf\" is not a file name ending in .svg or .png.";
    QTest::newRow("a season that is not a year")
        << QStringList{"--games", games, "--season", "22"} << 2
        << "--season \"22\" is neither a year such as 2022 nor a range of years such as "
           "2016-2024.";
    QTest::newRow("a range the wrong way round")
        << QStringList{"--games", games, "--season", "2024-2016"} << 2
        << "--season \"2024-2016\" is neither a year such as 2022 nor a range of years such as "
           "2016-2024.";
    QTest::newRow("an unknown model") << QStringList{"--games", games, "--model", "elo"} << 2
                                      << "the model \"elo\" is not classic, ratings, or both.";
    QTest::newRow("a range the file does not hold")
        << QStringList{"--games", games, "--season", "2016-2021"} << 1
        << "nflverse-games-2022.csv holds no season from 2016 to 2021.";
    QTest::newRow("an unknown option") << QStringList{"--games", games, "--weeks", "3"} << 2
                                       << "backtest has no option \"--weeks\" (see --help).";
    QTest::newRow("a season the file does not hold")
        << QStringList{"--games", games, "--season", "2021"} << 1
        << "nflverse-games-2022.csv holds no games of the season 2021; it holds 2022.";
    QTest::newRow("no file") << QStringList{"--games", "missing.csv"} << 1
                             << "missing.csv could not be opened: No such file or directory";
    QTest::newRow("nothing played yet")
        << QStringList{"--games", "unplayed.csv"} << 1 << "unplayed.csv holds no game played yet.";
    QTest::newRow("every row malformed")
        << QStringList{"--games", "malformed.csv"} << 1
        << "malformed.csv, line 2: the record has 1 fields where the header has 6.\n"
           "quorvane-data: malformed.csv, line 3: a quote is not closed.";
    QTest::newRow("weeks after the results")
        << QStringList{"--games", "week1.csv", "--from-week", "3"} << 1
        << "week1.csv holds results through week 1 only: there is nothing to check from week 3.";
}

void BacktestTest::badCalls()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QByteArray header = "season,week,home,visitor,home_score,visitor_score\n";
    writeFile(folder.filePath("unplayed.csv"), header + "2022,1,Buffalo Bills,Miami Dolphins,,\n");
    writeFile(folder.filePath("week1.csv"), header + "2022,1,Buffalo Bills,Miami Dolphins,21,17\n"
                                                     "2022,2,Miami Dolphins,Buffalo Bills,,\n");
    writeFile(folder.filePath("malformed.csv"), header + "<html>\n\"2022,1\n");
    const ToolRun run =
        runQuorvaneData(QStringList{"backtest"} + arguments, RunOptions{.folder = folder.path()});
    QCOMPARE(run.err(), "quorvane-data: " + message + "\n");
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out(), QString());
    // No picture either.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             (QStringList{"malformed.csv", "unplayed.csv", "week1.csv"}));
}

QTEST_GUILESS_MAIN(BacktestTest)
#include "tst_backtest.moc"

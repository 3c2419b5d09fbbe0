/*
 * Runs the command line tool through runQuorvaneData and checks exit code, error text and output
 * of its build, predict and ratings commands. initTestCase builds one week folder that the two
 * predict tests and ratingsRanked share, while the other tests make folders of their own. The
 * expected priors and predictions are mostly computed by calling the library on the same files, so
 * the tests hold the tool to the library rather than to copied figures.
 */
#include "data/accessconverter.h"
#include "data/footballfile.h"
#include "ratings/priortables.h"
#include "ratings/seasonpriors.h"
#include "ratings/weekratings.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;

namespace {
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");
// Initialised from demo, so it has to stay below it: constants of one source file are set from top
// to bottom.
const QString pastSeasons = demo + "games-2002-2015.csv";

// Builds the week files of a season of a results file after throughWeek into folder.
ToolRun build(const QString& folder, const QString& games, const QStringList& more,
              const QString& format)
{
    // The caller puts the season and the last week to learn from into more. The season may be left
    // out, as oneSeasonGivesTheZeroPrior does.
    return runQuorvaneData(
        QStringList{"build", "--games", games, "--out", folder, "--format", format} + more);
}
} // namespace

class RatingsCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test finds the rows of a test by the suffix _data, so both names have to change together.
    void buildKeepsThePrior_data();
    void buildKeepsThePrior();
    void oneSeasonGivesTheZeroPrior();
    void predictByTheRatings();
    void predictAScheduleByTheRatings();
    void ratingsRanked();
    void withoutGamesThereAreNoRatings_data();
    void withoutGamesThereAreNoRatings();
    void aDamagedPriorIsNamed();

private:
    // Filled once by initTestCase and only read afterwards. A test that needs other week files
    // takes its own folder, so that the order of the tests does not matter.
    QTemporaryDir m_week; // week 9 of 2015, built as SQLite from the 2002-2015 seasons
};

void RatingsCommandTest::initTestCase()
{
    // Learning through week 8 makes this the folder of week 9. If a check here fails, Qt Test runs
    // none of the tests below.
    const ToolRun run =
        build(m_week.path(), pastSeasons, {"--season", "2015", "--through-week", "8"}, "sqlite");
    // The error text is compared before the exit code because a failed QCOMPARE leaves the
    // function: a failing build then shows its message, not just a number.
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
}

void RatingsCommandTest::buildKeepsThePrior_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("SQLite") << "sqlite";
    QTest::newRow("Access") << "access";
}

void RatingsCommandTest::buildKeepsThePrior()
{
    // The week file keeps exactly the prior learnt from the 13 seasons before 2015.
    QFETCH(QString, format);
    QTemporaryDir folder;
    const ToolRun run =
        build(folder.path(), pastSeasons, {"--season", "2015", "--through-week", "3"}, format);
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    AccessConverter converter;
    // Both formats are read back from the same file name through the same class.
    const FootballFile football(folder.filePath("football.drb"), converter);
    const RatingsPrior kept = readPrior(football);
    // Learnt directly from the results file, without any week file between. The seasons 2002 to
    // 2014 come before 2015, which makes the 13 below.
    const RatingsPrior learnt = readSeasonPriors(pastSeasons, {2015}).bySeason.value(2015);
    QCOMPARE(kept.seasons, 13);
    QCOMPARE(kept.clubs.size(), 32);
    // Bit for bit: the learning adds up in the same order in every run.
    QVERIFY(kept == learnt);
}

void RatingsCommandTest::oneSeasonGivesTheZeroPrior()
{
    QTemporaryDir folder;
    const ToolRun run =
        build(folder.path(), demo + "nflverse-games-2022.csv", {"--through-week", "3"}, "access");
    // A notice, not a failure: the exit code below is still 0 and the week files are there to be
    // read.
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: nflverse-games-2022.csv holds no 2021 "
                                       "season to learn from, so the 2022 ratings start from the "
                                       "zero prior: every club level.\n"));
    QCOMPARE(run.exitCode, 0);
    AccessConverter converter;
    const FootballFile football(folder.filePath("football.drb"), converter);
    QVERIFY(readPrior(football).isZero());
    const ToolRun ratings = runQuorvaneData({"ratings"}, {.folder = folder.path()});
    QCOMPARE(ratings.exitCode, 0);
    // Three weeks of 16 games make the 48. The text in brackets takes the place of the count of
    // seasons that ratingsRanked expects.
    QVERIFY2(ratings.out().startsWith("Learnt from 48 games this season, with every club level "
                                      "(no season before)."),
             qPrintable(ratings.out()));
}

void RatingsCommandTest::predictByTheRatings()
{
    // The ratings of the week file, as the program learns them.
    AccessConverter converter;
    const FootballFile football(m_week.filePath("football.drb"), converter);
    const TeamListFile teams(m_week.filePath("list.drb"), converter);
    const Ratings ratings = *weekRatings(football, teams.teams());
    // The games of weeks 1 to 8 alone; week 9 is the one to predict.
    QCOMPARE(ratings.gamesLearnt(), 119);
    QCOMPARE(ratings.seasonsBefore(), 13);
    const RatingsPrediction home = ratings.predict("Denver Broncos", "Green Bay Packers", false);
    const RatingsPrediction neutral = ratings.predict("Denver Broncos", "Green Bay Packers", true);
    // The clubs and ratings are the same, so the difference is the home edge. It has to be clear,
    // or the --neutral run below could pass without the option doing anything.
    QVERIFY(home.margin - neutral.margin > 1);
    // Rounds to the nearest percent, unlike chanceText, which makes 51% of 0.503.
    const auto percent = [](double chance) { return std::lround(chance * 100); };

    const ToolRun text =
        runQuorvaneData({"predict", "Denver Broncos", "Green Bay Packers", "--model", "ratings"},
                        {.folder = m_week.path()});
    QCOMPARE(text.err(), QString());
    QCOMPARE(text.exitCode, 0);
    // The visitor gets what is left of 100. Rounded separately, 0.625 and 0.375 would give 63% and
    // 38%, which add up to 101.
    QCOMPARE(text.out(), QStringLiteral("Denver Broncos %1 - Green Bay Packers %2 (%3% - %4%)\n")
                             .arg(home.homeScore)
                             .arg(home.visitorScore)
                             .arg(percent(home.homeWinProbability))
                             .arg(100 - percent(home.homeWinProbability)));

    const ToolRun csv = runQuorvaneData({"predict", "Denver Broncos", "Green Bay Packers",
                                         "--model", "ratings", "--neutral", "--csv"},
                                        {.folder = m_week.path()});
    QCOMPARE(csv.exitCode, 0);
    QCOMPARE(csv.out(), QStringLiteral("home,visitor,home_score,visitor_score,"
                                       "home_win_probability\n"
                                       "Denver Broncos,Green Bay Packers,%1,%2,%3\n")
                            .arg(neutral.homeScore)
                            .arg(neutral.visitorScore)
                            .arg(QString::number(neutral.homeWinProbability, 'f', 3)));

    // The classic formula is still the default, and has no neutral site.
    const ToolRun classic = runQuorvaneData(
        {"predict", "Denver Broncos", "Green Bay Packers", "--neutral"}, {.folder = m_week.path()});
    // Arguments that do not go together end with 2; week files that the ratings cannot use end
    // with 1, as in the tests further down.
    QCOMPARE(classic.exitCode, 2);
    QCOMPARE(classic.err(), QStringLiteral("quorvane-data: predict needs --model ratings and HOME "
                                           "VISITOR for --neutral (see --help).\n"));
}

void RatingsCommandTest::predictAScheduleByTheRatings()
{
    // The week's games of the results file, each as predict HOME VISITOR gives it.
    const ToolRun run = runQuorvaneData(
        {"predict", "--schedule", pastSeasons, "--season", "2015", "--model", "ratings", "--csv"},
        {.folder = m_week.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out().split("\n", Qt::SkipEmptyParts);
    // The command names no week: out of the whole season it takes the games of the folder's week.
    QCOMPARE(lines.size(), 14); // the header and 13 games of week 9
    QCOMPARE(lines.first(), QStringLiteral("home,visitor,home_score,visitor_score,"
                                           "home_win_probability"));
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(',');
        const ToolRun one =
            runQuorvaneData({"predict", fields[0], fields[1], "--model", "ratings", "--csv"},
                            {.folder = m_week.path()});
        // With value, a missing line reads as empty and fails the comparison instead of stopping
        // the program.
        QCOMPARE(one.out().split("\n").value(1), line);
        const double chance = fields[4].toDouble();
        // The side with the better chance must also have the higher score. A level score would
        // count as the visitor's win here, but roundedScores gives none: a margin of 0.6 and a
        // total of 40 become 21 to 20.
        QCOMPARE(chance > 0.5, fields[2].toInt() > fields[3].toInt());
    }
}

void RatingsCommandTest::ratingsRanked()
{
    const ToolRun csv = runQuorvaneData({"ratings", "--csv"}, {.folder = m_week.path()});
    QCOMPARE(csv.err(), QString());
    QCOMPARE(csv.exitCode, 0);
    const QStringList lines = csv.out().split("\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 33);
    QCOMPARE(lines.first(), QStringLiteral("rank,team,attack,defence,net"));
    // Above any net rating, so that the first club passes the comparison.
    double previous = 1000;
    // The header is lines[0], so the rank is also the index of its line.
    for (int rank = 1; rank <= 32; ++rank) {
        const QStringList fields = lines[rank].split(',');
        QCOMPARE(fields[0].toInt(), rank);
        const double net = fields[4].toDouble();
        // Equal figures are allowed, since two clubs can print the same net rating.
        QVERIFY(net <= previous);
        // The three figures are rounded separately and may miss each other by a hundredth: 0.45
        // and 0.69 add up to 1.14 beside a net of 1.15. The extra thousandth covers the inexact
        // doubles.
        QVERIFY(std::fabs(fields[2].toDouble() + fields[3].toDouble() - net) <= 0.011);
        previous = net;
    }

    const ToolRun text = runQuorvaneData({"ratings"}, {.folder = m_week.path()});
    QCOMPARE(text.exitCode, 0);
    const QStringList textLines = text.out().split('\n');
    QVERIFY2(textLines.first().startsWith("Learnt from 119 games this season, starting from 13 "
                                          "seasons before. Home edge "),
             qPrintable(textLines.first()));
    // simplified reduces the padding to single spaces, so the column widths are free to change.
    QCOMPARE(textLines.value(2).simplified(), QStringLiteral("Rank Team Attack Defence Net"));
    const QStringList best = lines[1].split(',');
    // Built from the best club's line of the CSV output, so both forms must show the same club
    // with the same figures.
    QCOMPARE(textLines.value(3).simplified(),
             QStringLiteral("1 %1 %2 %3 %4")
                 .arg(best[1], ratingText(best[2].toDouble()), ratingText(best[3].toDouble()),
                      ratingText(best[4].toDouble())));
}

void RatingsCommandTest::withoutGamesThereAreNoRatings_data()
{
    // Each row is a whole command line, and both must end in the same message.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("ratings") << QStringList{"ratings"};
    QTest::newRow("predict") << QStringList{"predict", "Alpha", "Bravo", "--model", "ratings"};
}

void RatingsCommandTest::withoutGamesThereAreNoRatings()
{
    // Week files as the classic software delivered them: no table Games.
    QFETCH(QStringList, arguments);
    WeekFolderFixture folder;
    folder.write(9, {{1, "Alpha", 20.0, 18.0, 1.5, -1.5}, {2, "Bravo", 17.0, 21.0, 1.5, -1.5}});
    const ToolRun run = runQuorvaneData(arguments, {.folder = folder.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: football.drb has no table Games, which the "
                                       "ratings learn from: it was made before the program wrote "
                                       "one. Build the week files again from the season's "
                                       "results.\n"));
}

void RatingsCommandTest::aDamagedPriorIsNamed()
{
    WeekFolderFixture folder;
    folder.write(2, {{1, "Alpha", 20.0, 18.0, 1.5, -1.5}, {2, "Bravo", 17.0, 21.0, 1.5, -1.5}});
    RatingsPrior prior;
    prior.seasons = 1;
    // For each club the rating and its variance, then the points and their variance.
    prior.clubs = {{"Alpha", 3, 20, 0, 10}, {"Bravo", -3, 20, 0, 10}};
    prior.homeEdge = 2;
    prior.homeEdgeVariance = 1;
    prior.meanTotal = 44;
    prior.meanTotalVariance = 2;
    QList<Table> tables = priorTables(prior);
    // tables[0] is PriorRatings, rows[1] is Bravo and column 2 the RatingVariance. The message
    // counts rows from 1, hence its "row 2".
    tables[0].rows[1][2] = -5.0; // a negative variance
    // Games is there but empty: without the table the run would stop at the message of the test
    // above, before the prior matters.
    folder.writeFootball(QList<Table>{WeekFolderFixture::weekTable(2),
                                      WeekFolderFixture::statsTable({}),
                                      WeekFolderFixture::gamesTable({})} +
                         tables);
    const ToolRun run = runQuorvaneData({"ratings"}, {.folder = folder.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: Table PriorRatings in football.drb, row 2: "
                                       "the RatingVariance \"-5\" is not a usable number.\n"));

    // Whole, the same prior rates the clubs.
    tables = priorTables(prior);
    // The same set of tables as before, so that the one damaged cell is all that differs between
    // the two runs.
    folder.writeFootball(QList<Table>{WeekFolderFixture::weekTable(2),
                                      WeekFolderFixture::statsTable({}),
                                      WeekFolderFixture::gamesTable({})} +
                         tables);
    const ToolRun whole = runQuorvaneData({"ratings", "--csv"}, {.folder = folder.path()});
    QCOMPARE(whole.err(), QString());
    // With no game learnt, Alpha's 3 against Bravo's -3 decides the order. Only rank and name are
    // compared, so the test does not depend on how much of a rating is carried into a new season.
    QCOMPARE(whole.out().split("\n").value(1).section(',', 0, 1), QStringLiteral("1,Alpha"));
}

QTEST_GUILESS_MAIN(RatingsCommandTest)
#include "tst_ratingscommand.moc"

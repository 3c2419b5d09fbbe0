/*
 * Checks the score prediction from the bare arithmetic up to whole games read from a football.drb.
 * The averages go through ScoreFormula(), which rounds down to a whole number; scoreText() keeps
 * that number or replaces a low one with an entry of CommonScores(); predictGame() looks up both
 * clubs and returns either two scores or a message. The one state that carries over between games
 * is the RandomSource, which moves on by one number for each draw. Each test therefore starts a
 * fresh one, and the expected scores depend on how many draws came before.
 */
#include "data/accessconverter.h"
#include "data/footballfile.h"
#include "prediction/gameprediction.h"
#include "prediction/randomsource.h"
#include "prediction/scoremodel.h"
#include "weekfiles.h"

#include <QtTest>
#include <limits>

using namespace quorvane;

namespace {
// Declared ahead because LeagueWeek calls it, while the definition stands further down beside the
// tests that use its clubs. Both unnamed namespaces of a source file are the same one, so the two
// match.
QList<WeekFolderFixture::Team> league();

// football.drb of the test league, open as the program opens it.
struct LeagueWeek {
    // The file has to be written before it is opened, so football is a pointer filled in the
    // constructor body and not a member built in the initializer list.
    LeagueWeek()
    {
        files.write(9, league());
        football = std::make_unique<FootballFile>(files.filePath("football.drb"), converter);
    }

    // The order of these members matters: they are destroyed from last to first, so the open file
    // goes before the converter and the folder it was opened with.
    WeekFolderFixture files;
    AccessConverter converter;
    std::unique_ptr<FootballFile> football;
};
} // namespace

// The class has no data members, so no row or test can pass state on to another; sources and
// folders are local to each test.
class PredictionTest : public QObject {
    Q_OBJECT

private slots:
    void scoreFormula_data();
    void scoreFormula();
    void fifteenDigitTextKeepsTheSumBelowTheNextWholeNumber();
    void randomSourceStartsFromTheSameStateEveryTime();
    void commonScoresInTheirOrder();
    void lowScoresAreReplacedByADraw_data();
    void lowScoresAreReplacedByADraw();
    void aDrawnSixIsKept();
    void prediction_data();
    void prediction();
    void unusableStatisticOfEitherFormat_data();
    void unusableStatisticOfEitherFormat();
    void homeSideDrawsFirst();
    void failedPredictionDrawsNothing();
};

// The expected rule is floor((own + allowed) / 2 + bonus). In the first row (24.5 + 21.5) / 2 + 3
// = 26.
void PredictionTest::scoreFormula_data()
{
    QTest::addColumn<double>("own");
    QTest::addColumn<double>("opponentAllowed");
    QTest::addColumn<double>("bonus");
    QTest::addColumn<double>("expected");

    QTest::newRow("worked example, home") << 24.5 << 21.5 << 3.0 << 26.0;
    QTest::newRow("worked example, visitor") << 20.0 << 17.0 << 0.0 << 18.0;
    QTest::newRow("rounds down") << 24.0 << 25.8 << 0.0 << 24.0;
    // When the opponent allowed nothing, the club's own average is used whole: floor(24.5 + 1.25)
    // = 25. Halving would give 13.
    QTest::newRow("opponent allowed nothing") << 24.5 << 0.0 << 1.25 << 25.0;
    // (0 + 1) / 2 - 1 = -0.5 becomes -1; cutting off the fraction would give 0.
    QTest::newRow("negative rounds toward minus infinity") << 0.0 << 1.0 << -1.0 << -1.0;
    QTest::newRow("exactly six") << 10.0 << 2.0 << 0.0 << 6.0;
    // 35/24 as a week file keeps it: (23 + 22.083...) / 2 + 1.4583... is 23.999999999999996.
    QTest::newRow("a whole number through binary noise")
        << 23.0 << 22.083333333333332 << 1.4583333333333321 << 24.0;
    // The sum is about 23.99998, roughly 0.00002 short of 24. That is more than the tolerance of a
    // millionth, so it is rounded down as usual.
    QTest::newRow("just below, beyond a millionth")
        << 23.0 << 22.0833 << 1.4583333333333321 << 23.0;
}

void PredictionTest::scoreFormula()
{
    QFETCH(double, own);
    QFETCH(double, opponentAllowed);
    QFETCH(double, bonus);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a tiny relative difference, far too small to hide a score that is
    // off by one.
    QCOMPARE(ScoreFormula(own, opponentAllowed, bonus), expected);
}

// The 15-digit text leaves the sum 2e-14 below 24, which is within a millionth of it: the
// whole number stands, as it does without the text.
void PredictionTest::fifteenDigitTextKeepsTheSumBelowTheNextWholeNumber()
{
    // Chosen so that the exact sum is whole: (62/3 + 64/3) / 2 + 3 = 21 + 3 = 24. Any loss in the
    // text form then falls just below a whole number.
    const double avgpf = 62.0 / 3;
    const double avgPA = 64.0 / 3;
    QCOMPARE(throughFifteenDigitText(avgPA), 21.3333333333333);
    // Proves that the case is a real one: with plain doubles the sum does lie below 24, so a
    // simple floor would give 23.
    QVERIFY((avgpf + throughFifteenDigitText(avgPA)) / 2 + 3 < 24.0);
    QCOMPARE(ScoreFormula(avgpf, throughFifteenDigitText(avgPA), throughFifteenDigitText(3)), 24.0);
    QCOMPARE(ScoreFormula(avgpf, avgPA, 3), 24.0);
}

// The other tests expect exact draws, so the sequence itself is pinned here. The second object is
// created after the first has moved on by three numbers and still begins at the start, which shows
// that the state belongs to the object.
void PredictionTest::randomSourceStartsFromTheSameStateEveryTime()
{
    RandomSource first;
    QCOMPARE(first.next(), 0.7055475115776062);
    QCOMPARE(first.next(), 0.5334240198135376);
    QCOMPARE(first.next(), 0.5795186161994934);

    RandomSource fresh;
    QCOMPARE(fresh.next(), 0.7055475115776062);
}

// A draw takes the entry at floor(number * 10), counted from 0, so the order is part of the
// result: 0.7055 picks entry 7, "21", and 0.5334 picks entry 5, "14". "13" stands in the list
// twice and is thus twice as likely.
void PredictionTest::commonScoresInTheirOrder()
{
    QCOMPARE(CommonScores(),
             QStringList({"6", "9", "10", "13", "20", "14", "13", "21", "18", "17"}));
}

// The limit lies between 6 and 7: 6 and everything below, negative numbers included, is replaced,
// while 7 is kept.
void PredictionTest::lowScoresAreReplacedByADraw_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("expected");

    // The first draw of a fresh source is 0.7055..., entry 7 of the list.
    QTest::newRow("six is replaced") << 6.0 << "21";
    QTest::newRow("seven stays") << 7.0 << "7";
    QTest::newRow("zero is replaced") << 0.0 << "21";
    QTest::newRow("negative is replaced") << -3.0 << "21";
    QTest::newRow("large stays") << 41.0 << "41";
}

void PredictionTest::lowScoresAreReplacedByADraw()
{
    QFETCH(double, score);
    QFETCH(QString, expected);
    // A new source for each row makes every replacement the first draw, so all replaced scores are
    // "21".
    RandomSource random;
    QCOMPARE(scoreText(score, random), expected);
}

// A score of 0 forces a draw on each call, and the shared source walks along the sequence. A drawn
// "6" is final, although a computed 6 would be replaced.
void PredictionTest::aDrawnSixIsKept()
{
    RandomSource random;
    const QStringList draws{"21", "14", "14", "10", "13", "21"};
    for (const QString& draw : draws)
        QCOMPARE(scoreText(0, random), draw);
    // The seventh number of the sequence is 0.0140..., which draws "6" itself.
    QCOMPARE(scoreText(0, random), QStringLiteral("6"));
    // The eighth number gives "21". Had the "6" been drawn again, this value would already have
    // come up in the call before.
    QCOMPARE(scoreText(0, random), QStringLiteral("21"));
}

namespace {
// Each club is set up for one case; the numbers are points scored, points allowed, home bonus and
// road bonus. IDs 12 and 13 are left out on purpose, as the tests use them for clubs without a
// row. Clubs with unusable values share the file with good ones, so the rows that succeed also
// show that only the clubs of the game matter.
QList<WeekFolderFixture::Team> league()
{
    return {
        {1, "Home Club", 24.5, 17.0, 3.0, -1.0},
        {2, "Road Club", 20.0, 21.5, 1.0, 0.0},
        {3, "Shutout Club", 24.5, 0.0, 1.25, 0.0},
        {4, "Weak Club", 2.0, 30.0, 0.0, -4.0},
        {10, "Feeble Club", 1.0, 4.0, 0.0, -20.0},
        {5, "Thirds Club", 62.0 / 3, 10.0, 3.0, 0.0},
        {6, "Sixty-four Club", 10.0, 64.0 / 3, 0.0, 0.0},
        {7, "Null Bonus Club", 20.0, 20.0, QVariant(), 0.0},
        {8, "Text Club", "many", 20.0, 0.0, 0.0},
        {9, "Numeric Text Club", "21.5", 19.0, 0.0, 0.0},
        {14, "Huge Club", 1e308, 1e308, 0.0, 0.0},
        {15, "Infinite Club", 20.0, std::numeric_limits<double>::infinity(), 0.0, 0.0},
        {16, "Big Bonus Club", 20.0, 20.0, std::numeric_limits<qint64>::max(), 0.0},
        {17, "Edge Club", 1000.0, -1000.0, 1000.0, -1000.0},
        {18, "Just Over Club", 20.0, 20.0, 1000.5, 0.0},
        {19, "", 20.0, 20.0, 0.0, 0.0},
        {20, "Wordy Club", QString(10000, QLatin1Char('x')), 20.0, 0.0, 0.0},
        {21, "Empty Text Club", 20.0, 20.0, "", 0.0},
    };
}
} // namespace

// A row has either a message and two empty scores, or an empty message and two scores. The worked
// example is floor((24.5 + 21.5) / 2 + 3) = 26 and floor((20 + 17) / 2 + 0) = 18.
void PredictionTest::prediction_data()
{
    QTest::addColumn<TeamEntry>("home");
    QTest::addColumn<TeamEntry>("visitor");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("homeScore");
    QTest::addColumn<QString>("visitingScore");

    const TeamEntry home{"1", "Home Club"};
    const TeamEntry road{"2", "Road Club"};
    const TeamEntry none{"", ""};
    QTest::newRow("worked example") << home << road << ""
                                    << "26"
                                    << "18";
    // With both sides empty the home team is asked for first. The two empty entries are also
    // equal, so the check for the same team must come after the checks for a missing choice.
    QTest::newRow("no home team, no visitor either") << none << none << "Please Select a Home Team"
                                                     << ""
                                                     << "";
    QTest::newRow("no visiting team") << home << none << "Please Select a Visiting Team"
                                      << ""
                                      << "";
    QTest::newRow("same team") << road << road << "You have the same team as Home & Visitor!"
                               << ""
                               << "";
    // Shutout Club allowed nothing: Road Club scores floor(20 + 0) with no halving.
    QTest::newRow("opponent allowed nothing") << TeamEntry{"3", "Shutout Club"} << road << ""
                                              << "24"
                                              << "20";
    // 62/3 and 64/3 (through its 15-digit text) sum to a hair below 42: the whole 24 stands.
    QTest::newRow("fifteen-digit text of the allowed points")
        << TeamEntry{"5", "Thirds Club"} << TeamEntry{"6", "Sixty-four Club"} << ""
        << "24"
        << "10";
    QTest::newRow("a low visiting score is drawn") << home << TeamEntry{"4", "Weak Club"} << ""
                                                   << "30"
                                                   << "21";
    // A text that reads as a number is used as one: (21.5 + 21.5) / 2 = 21.5 gives 21, and (20 +
    // 19) / 2 = 19.5 gives 19.
    QTest::newRow("a statistic held as a numeric text")
        << TeamEntry{"9", "Numeric Text Club"} << road << ""
        << "21"
        << "19";
    QTest::newRow("no row for the home team")
        << TeamEntry{"12", "Ghost Club"} << road
        << "The statistics of Ghost Club are missing from football.drb."
        << ""
        << "";
    QTest::newRow("no row for the visiting team")
        << home << TeamEntry{"13", "Phantom Club"}
        << "The statistics of Phantom Club are missing from football.drb."
        << ""
        << "";
    // A null statistic gives the same message as a club with no row at all.
    QTest::newRow("the home bonus is missing")
        << TeamEntry{"7", "Null Bonus Club"} << road
        << "The statistics of Null Bonus Club are missing from football.drb."
        << ""
        << "";
    // Only the bonus for the side being played is needed. On the road the null home bonus is not
    // looked at, and the scores are (20 + 20) / 2 + 1 = 21 and (20 + 20) / 2 + 0 = 20.
    QTest::newRow("a missing home bonus does not matter on the road")
        << road << TeamEntry{"7", "Null Bonus Club"} << ""
        << "21"
        << "20";
    // The places are the statistic, the club and the value found. Text values are shown in quotes
    // and numbers without, so the text "many" can be told from a number.
    const QString unusable =
        QStringLiteral("The statistic %1 of %2 in football.drb is not a usable number: %3.");
    QTest::newRow("a statistic that is not a number")
        << home << TeamEntry{"8", "Text Club"} << unusable.arg("Avgpf", "Text Club", "\"many\"")
        << ""
        << "";
    QTest::newRow("a statistic of 1e308") << TeamEntry{"14", "Huge Club"} << road
                                          << unusable.arg("Avgpf", "Huge Club", "1e+308") << ""
                                          << "";
    QTest::newRow("an infinite statistic") << home << TeamEntry{"15", "Infinite Club"}
                                           << unusable.arg("AvgPA", "Infinite Club", "inf") << ""
                                           << "";
    // A REAL column holds the nearest double.
    QTest::newRow("the largest whole number as a bonus")
        << TeamEntry{"16", "Big Bonus Club"} << road
        << unusable.arg("HomeBonus", "Big Bonus Club", "9223372036854775808") << ""
        << "";
    // Together with Edge Club, whose bonus of exactly 1000 is accepted, this fixes the limit as
    // inclusive.
    QTest::newRow("a bonus past the limit")
        << TeamEntry{"18", "Just Over Club"} << road
        << unusable.arg("HomeBonus", "Just Over Club", "1000.5") << ""
        << "";
    // Of the 10000 characters the message shows 40 and an ellipsis, so a damaged file cannot flood
    // it.
    QTest::newRow("a long text is cut short")
        << home << TeamEntry{"20", "Wordy Club"}
        << unusable.arg("Avgpf", "Wordy Club", "\"" + QString(40, 'x') + QChar(0x2026) + "\"") << ""
        << "";
    // An empty text is an unusable value and is named as such; only a null counts as missing.
    QTest::newRow("an empty text") << TeamEntry{"21", "Empty Text Club"} << road
                                   << unusable.arg("HomeBonus", "Empty Text Club", "\"\"") << ""
                                   << "";
    // (1000 + 21.5) / 2 + 1000 at home; (20 - 1000) / 2 on the road is drawn.
    QTest::newRow("statistics at the limits") << TeamEntry{"17", "Edge Club"} << road << ""
                                              << "1510"
                                              << "21";
    QTest::newRow("a team without a name")
        << TeamEntry{"19", ""} << road << "The team with ID 19 in list.drb has no name."
        << ""
        << "";
    // A name made of spaces counts as no name. The message falls back on the ID, since there is
    // nothing else to show.
    QTest::newRow("a visiting team of spaces only")
        << home << TeamEntry{"19", "  "} << "The team with ID 19 in list.drb has no name."
        << ""
        << "";
}

void PredictionTest::prediction()
{
    QFETCH(TeamEntry, home);
    QFETCH(TeamEntry, visitor);
    QFETCH(QString, message);
    QFETCH(QString, homeScore);
    QFETCH(QString, visitingScore);

    // Each row writes and opens its own league, and the fresh source below makes any drawn score
    // start at "21".
    LeagueWeek week;
    const FootballFile& football = *week.football;
    RandomSource random;

    const GamePrediction prediction = predictGame(home, visitor, football, random);
    QCOMPARE(prediction.message, message);
    QCOMPARE(prediction.homeScore, homeScore);
    QCOMPARE(prediction.visitingScore, visitingScore);
}

// The home bonus of the one club of a football.drb, in a column of the given type.
void PredictionTest::unusableStatisticOfEitherFormat_data()
{
    using Format = WeekFolderFixture::Format;
    QTest::addColumn<Format>("format");
    QTest::addColumn<ColumnType>("type");
    QTest::addColumn<QVariant>("bonus");
    QTest::addColumn<QString>("shown");

    // A whole-number column keeps the value exactly, so the message ends in 807. The similar row
    // in prediction_data() goes through a floating-point column and ends in 808.
    QTest::newRow("SQLite, the largest whole number")
        << Format::Sqlite << ColumnType::Long << QVariant(std::numeric_limits<qint64>::max())
        << "9223372036854775807";
    QTest::newRow("Access, NaN") << Format::Access << ColumnType::Double
                                 << QVariant(std::numeric_limits<double>::quiet_NaN()) << "nan";
    QTest::newRow("Access, minus infinity")
        << Format::Access << ColumnType::Double
        << QVariant(-std::numeric_limits<double>::infinity()) << "-inf";
    QTest::newRow("Access, 1e308")
        << Format::Access << ColumnType::Double << QVariant(1e308) << "1e+308";
    QTest::newRow("Access, a text")
        << Format::Access << ColumnType::Text << QVariant(QStringLiteral("three")) << "\"three\"";
    // The content of a text column is only quoted in the message, whatever it looks like, and does
    // not count as the number 0 it begins with.
    QTest::newRow("Access, SQL in a text")
        << Format::Access << ColumnType::Text << QVariant(QStringLiteral("0; DROP TABLE Teams"))
        << "\"0; DROP TABLE Teams\"";
}

void PredictionTest::unusableStatisticOfEitherFormat()
{
    QFETCH(WeekFolderFixture::Format, format);
    QFETCH(ColumnType, type);
    QFETCH(QVariant, bonus);
    QFETCH(QString, shown);
    WeekFolderFixture files;
    const WeekFolderFixture::Team club{1, "Miami Dolphins", 20.0, 20.0, bonus, 0.0};
    // The second club's bonus has to fit the column type chosen for the row, so a text column gets
    // the text "0". It plays on the road, so its home bonus has no part in the result.
    const QVariant noBonus = type == ColumnType::Text ? QVariant("0") : QVariant(0.0);
    Table stats =
        WeekFolderFixture::statsTable({club, {2, "Buffalo Bills", 20.0, 20.0, noBonus, 0.0}});
    // Only the declared type of the column is changed, after the table is filled and before it is
    // written, so the file gets the row's value in a column of that type.
    stats.columns[stats.columnIndex("HomeBonus")].type = type;
    files.writeFootball({WeekFolderFixture::weekTable(9), stats}, format);
    AccessConverter converter;
    const FootballFile football(files.filePath("football.drb"), converter);
    RandomSource random;

    const GamePrediction prediction =
        predictGame({"1", "Miami Dolphins"}, {"2", "Buffalo Bills"}, football, random);
    QCOMPARE(prediction.message,
             QStringLiteral("The statistic HomeBonus of Miami Dolphins in football.drb is not a "
                            "usable number: %1.")
                 .arg(shown));
    QCOMPARE(prediction.homeScore, QString());
}

void PredictionTest::homeSideDrawsFirst()
{
    LeagueWeek week;
    const FootballFile& football = *week.football;
    RandomSource random;

    // Home: floor((2 + 4) / 2 + 0) = 3; visitor: floor((1 + 30) / 2 - 20) = -5. Both are
    // drawn, the home side taking the first number of the sequence.
    const GamePrediction both =
        predictGame({"4", "Weak Club"}, {"10", "Feeble Club"}, football, random);
    QCOMPARE(both.homeScore, QStringLiteral("21"));
    QCOMPARE(both.visitingScore, QStringLiteral("14"));
    // Goes on with the same source. Home Club's 30 needs no draw, so the visitor takes the third
    // number, which shows that the game before used exactly two.
    const GamePrediction next =
        predictGame({"1", "Home Club"}, {"4", "Weak Club"}, football, random);
    QCOMPARE(next.visitingScore, QStringLiteral("14")); // the third number: floor(0.5795 * 10) = 5
}

void PredictionTest::failedPredictionDrawsNothing()
{
    LeagueWeek week;
    const FootballFile& football = *week.football;
    RandomSource random;

    // The home side would need a draw, but the visitor has no row: nothing may be drawn.
    QVERIFY(!predictGame({"4", "Weak Club"}, {"13", "Phantom Club"}, football, random).succeeded());
    // Uses the source of the failed game. "21" belongs to the first number of the sequence; had
    // the failed game drawn for Weak Club, this would be "14".
    QCOMPARE(predictGame({"1", "Home Club"}, {"4", "Weak Club"}, football, random).visitingScore,
             QStringLiteral("21"));
}

// These tests use no widgets, so a main function without a GUI application is enough and they run
// without a display.
QTEST_GUILESS_MAIN(PredictionTest)
#include "tst_prediction.moc"

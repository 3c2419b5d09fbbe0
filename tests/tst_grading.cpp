/*
 * Checks the path from saved predictions to their grades. A week's Games table is read into
 * results, a change of week moves the saved games into an archived sheet, and gradeArchive matches
 * the sheets with the results to give winners, margin errors, covers and totals. The later tests
 * skip the files and hand gradeArchive sheets and games directly, then compare both the graded
 * values and the text tables built from them. Sign conventions run through all the expected
 * numbers: a home line of -3 and a visiting line of 3 both mean the home club is favoured by 3,
 * and a positive edge favours the home club.
 */
#include "errormessage.h"
#include "data/numbertext.h"
#include "data/settingsstore.h"
#include "data/weekfolder.h"
#include "pastweeks2022.h"
#include "savedgames/gradedfields.h"
#include "savedgames/grading.h"
#include "savedgames/weekcheck.h"
#include "weekfiles.h"

#include <QSettings>
#include <QtTest>

using namespace quorvane;

// QTest finds the type of a data column through Qt's meta-type system, so the types passed to
// addColumn and QFETCH below are declared here. The macro has to stand outside any namespace,
// hence the qualified names.
Q_DECLARE_METATYPE(quorvane::WeekFileFormat)
Q_DECLARE_METATYPE(quorvane::Cover)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// The order matters beyond the caption check: tests pick cells by position, such as value(7) for
// Result and mid(3, 4) for Home Line through Pick.
const QStringList gameCaptions{"Home Team",     "Visiting Team", "Predicted", "Home Line",
                               "Visiting Line", "Edge",          "Pick",      "Result",
                               "Winner",        "Margin Error",  "Cover"};

// The same two clubs appear in the Games rows of the damaged-row test, so the names there match
// the rest of the week file.
const QList<WeekFolderFixture::Team> teams{{1, "Miami Dolphins", 24.5, 17.0, 3.0, -1.0},
                                           {2, "Green Bay Packers", 20.0, 21.5, 1.0, 0.0}};
} // namespace

// QTest runs the private slots in the order declared and pairs a slot with its _data slot by name,
// so the two must be renamed together.
class GradingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theGamesTableIsRead_data();
    void theGamesTableIsRead();
    void aWeekFileWithoutGamesHasNothingToGrade();
    void damagedGamesRows_data();
    void damagedGamesRows();
    void aWeekChangeArchivesTheSheetAndGradesIt();
    void gradesWorkedByHand();
    void halfPointLines_data();
    void halfPointLines();
    void sheetsAreMatchedWithinTheirSeason_data();
    void sheetsAreMatchedWithinTheirSeason();
    void anUnplayedGameTheOtherWayRound();
    void gamesAsShown();

private:
    // Held by pointer so that init() can replace it; dropping the old QTemporaryDir also deletes
    // its directory.
    std::unique_ptr<QTemporaryDir> m_settings;
};

// QTest calls this before each test function and again before each data row, so no row sees
// settings left by another. INI settings of the user scope go to an empty directory and the real
// ones stay untouched. setPath has no effect on QSettings objects that already exist, so it has to
// come before a test creates any.
void GradingTest::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings->path());
}

void GradingTest::theGamesTableIsRead_data()
{
    QTest::addColumn<WeekFileFormat>("format");
    QTest::newRow("Access") << WeekFileFormat::Access;
    QTest::newRow("SQLite") << WeekFileFormat::Sqlite;
}

void GradingTest::theGamesTableIsRead()
{
    QFETCH(WeekFileFormat, format);
    QTemporaryDir folder;
    // The number is the last week with results, not the week to predict: 9 gives scores through
    // week 9 and leaves week 10 open.
    writeDemoSeasonWeek(folder.path(), 2000, 9, format);
    const WeekFolder week(folder.path());
    const std::optional<QList<GameResult>> games = week.football().games();
    QVERIFY(games);
    QCOMPARE(games->size(), 248);
    QCOMPARE(*games, demoSeasonGames(2000, 9));
    // The first game of week 9 as the results have it; week 10 is not played yet.
    QCOMPARE(games->at(114), (GameResult{9, "Arizona Cardinals", "New Orleans Saints", 10, 21,
                                         false, std::nullopt, std::nullopt}));
    // Week 9 fills the places 114 to 127, so 128 is the first game without a score.
    QCOMPARE(games->at(128).week, 10);
    QVERIFY(!games->at(128).played());
}

void GradingTest::aWeekFileWithoutGamesHasNothingToGrade()
{
    WeekFolderFixture files;
    files.write(10, teams);
    const WeekFolder week(files.path());
    // A missing Games table gives no list at all, which is different from an empty list;
    // gradeArchive uses that to set gradable.
    QCOMPARE(week.football().games(), std::nullopt);

    const GradedArchive archive = gradeArchive(pastWeeks2022::sheets(), std::nullopt, std::nullopt);
    QVERIFY(!archive.gradable);
    // The 2022 sheets hold 7 and 2 games. They still count as games when there is nothing to grade
    // them against.
    QCOMPARE(archive.season.games, 9);
    QCOMPARE(archive.season.graded, 0);
    QCOMPARE(totalsSentence(archive.season), QStringLiteral("0 of 9 games graded"));
    // The predictions still show, with their edges; nothing says how they went.
    QCOMPARE(gradedGamesTable(archive.sheets[0], archive.gradable).rows[0],
             QStringList({"Chicago Bears", "Miami Dolphins", "24-27", "4", "", "1", "Chicago Bears",
                          "", "", "", ""}));
}

// Each row spoils one field of a sound row and gives the exact message expected. Values such as
// 201 and -100.5 lie just past the limit, so a range check that is slightly too wide fails here.
void GradingTest::damagedGamesRows_data()
{
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<QString>("message");
    // In the table's column order: Week, home club, Visitor, HomeScore, VisitorScore, HomeLine,
    // Total, then a flag. The game given to gamesTable in damagedGamesRows has the flag before the
    // line and the total, so the two lists can't be copied into each other.
    const QVariantList sound{9, "Miami Dolphins", "Green Bay Packers", 28, 20, -3.0, 44.5, false};
    // Works on a copy, so the sound row stays as it is for the next case.
    auto with = [&](int field, const QVariant& value) {
        QVariantList row = sound;
        row[field] = value;
        return row;
    };
    QTest::newRow("a week that is not a number")
        << with(0, "nine")
        << "Table Games in football.drb, row 2: the Week \"nine\" is not a "
           "whole number.";
    QTest::newRow("no week") << with(0, QVariant())
                             << "Table Games in football.drb, row 2: the Week \"\" is not a whole "
                                "number.";
    QTest::newRow("a score with a fraction")
        << with(3, 27.5)
        << "Table Games in football.drb, row 2: the HomeScore \"27.5\" is not a "
           "whole number from 0 to 200.";
    QTest::newRow("a negative score")
        << with(4, -3)
        << "Table Games in football.drb, row 2: the VisitorScore \"-3\" is not a "
           "whole number from 0 to 200.";
    QTest::newRow("a score above 200")
        << with(3, 201)
        << "Table Games in football.drb, row 2: the HomeScore \"201\" is not a "
           "whole number from 0 to 200.";
    QTest::newRow("a line that is not a number")
        << with(5, "PICK")
        << "Table Games in football.drb, row 2: the HomeLine \"PICK\" is not a "
           "number from -100 to 100.";
    QTest::newRow("a line beyond 100 points")
        << with(5, -100.5)
        << "Table Games in football.drb, row 2: the HomeLine \"-100.5\" is "
           "not a number from -100 to 100.";
    QTest::newRow("a total beyond any game's")
        << with(6, 4.63160037302967e+18)
        << "Table Games in football.drb, row 2: the Total \"4.63160037302967e+18\" is not a "
           "number from 0 to 200.";
    QTest::newRow("no visiting club")
        << with(2, " ")
        << "Table Games in football.drb, row 2: the Visitor \" \" is not a club's "
           "name.";
    QTest::newRow("a club playing itself")
        << with(2, "Miami Dolphins")
        << "Table Games in football.drb, row 2: the Visitor \"Miami Dolphins\" is the home club "
           "too.";
}

void GradingTest::damagedGamesRows()
{
    QFETCH(QVariantList, row);
    QFETCH(QString, message);
    WeekFolderFixture files;
    files.write(10, teams);
    // Each column holds text, so that any value can stand in it.
    Table games = WeekFolderFixture::gamesTable(
        {{9, "Miami Dolphins", "Green Bay Packers", 28, 20, false, -3.0, 44.5}});
    for (Column& column : games.columns)
        column.type = ColumnType::Text;
    // The sound game is row 1 and the damaged one becomes row 2, the number the messages name.
    games.rows << row;
    files.writeFootball({WeekFolderFixture::weekTable(10), games});
    const WeekFolder week(files.path());
    // Only the games() call is wrapped: the fault has to surface when the table is read, not when
    // the folder is opened.
    QCOMPARE(errorMessageOf([&] { week.football().games(); }), message);
}

// On the 2000 season's Access files: week 9's predictions are kept when week 10's file comes,
// and graded against its games (Miami 28-20 Green Bay, Buffalo 23-20 New York Jets).
void GradingTest::aWeekChangeArchivesTheSheetAndGradesIt()
{
    QTemporaryDir folder;
    const QList<SavedGame> saved{
        // margin 7, line margin 3: edge 4, Miami; 8 - 3 covers
        {"Miami Dolphins", "Green Bay Packers", "24", "17", -3.0, std::nullopt},
        // margin -3, line margin 3: edge -6, the Jets; 3 - 3 is a push, Buffalo won
        {"Buffalo Bills", "New York Jets", "17", "20", std::nullopt, 3.0},
        // not a game of week 9
        {"Dallas Cowboys", "Washington Redskins", "20", "13", std::nullopt, std::nullopt},
    };
    writeDemoSeasonWeek(folder.path(), 2000, 8, WeekFileFormat::Access);
    {
        WeekFolder week(folder.path());
        // There is no earlier week to move on from, so nothing is archived and the result is
        // false.
        QCOMPARE(synchroniseWeek(week), false);
        for (const SavedGame& game : saved)
            week.savedGames().add(game);
    }

    writeDemoSeasonWeek(folder.path(), 2000, 9, WeekFileFormat::Access);
    // The second of slack keeps the check below valid even if the stored time loses its
    // milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // A new WeekFolder, so the saved games have to come from what the first one left in the
    // folder.
    WeekFolder week(folder.path());
    QCOMPARE(synchroniseWeek(week), true);
    QCOMPARE(week.savedGames().count(), 0);
    const QList<ArchivedSheet> sheets = week.savedGames().archivedSheets();
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(sheets[0].sheet, 1);
    QCOMPARE(sheets[0].week, 9); // the week the games were saved for
    QCOMPARE(sheets[0].games, saved);
    QVERIFY(sheets[0].archived >= before && sheets[0].archived <= QDateTime::currentDateTime());

    const GradedArchive archive =
        gradeArchive(sheets, week.football().games(), week.football().season());
    QVERIFY(archive.gradable);
    const QList<GradedGame>& games = archive.sheets[0].games;
    // Miami won by 8 where 7 was predicted, an error of 1. Buffalo won by 3 where the Jets were
    // predicted by 3, so the error is |-3 - 3| = 6 and the winner is wrong.
    QCOMPARE(games[0].winnerPicked, true);
    QCOMPARE(games[0].marginError, 1.0);
    QCOMPARE(games[0].cover, Cover::Covered);
    QCOMPARE(games[1].winnerPicked, false);
    QCOMPARE(games[1].marginError, 6.0);
    QCOMPARE(games[1].cover, Cover::Push);
    // Dallas and Washington have no game in that week, so the entry has no result. It counts among
    // the 3 games but not in the mean, (1 + 6) / 2 = 3.5.
    QVERIFY(!games[2].game);
    QVERIFY(!games[2].graded());
    QCOMPARE(totalsSentence(archive.season),
             QStringLiteral("2 of 3 games graded, 1 winner picked, mean margin error 3.5, "
                            "covers 1-0, 1 push"));

    // The week after, the next sheet joins it; the earlier one stays.
    week.savedGames().add(saved[2]);
    writeDemoSeasonWeek(folder.path(), 2000, 10, WeekFileFormat::Access);
    WeekFolder later(folder.path());
    QCOMPARE(synchroniseWeek(later), true);
    const QList<ArchivedSheet> both = later.savedGames().archivedSheets();
    QCOMPARE(both.size(), 2);
    QCOMPARE(both[0].games, saved);
    QCOMPARE(both[1].week, 10);
    // The second sheet holds only the game added since the last change, because archiving emptied
    // the saved games.
    QCOMPARE(both[1].games, saved.mid(2));
}

// The 2022 sheets against the results through week 9: week 10's games are not played yet.
void GradingTest::gradesWorkedByHand()
{
    const GradedArchive archive =
        gradeArchive(pastWeeks2022::sheets(), demoSeasonGames(2022, 9), 2022);
    QVERIFY(archive.gradable);
    QCOMPARE(archive.sheets.size(), 2);

    struct Expected {
        std::optional<bool> winner;
        std::optional<double> error;
        Cover cover;
    };
    // In the order of the sheet's games. The fifth, Detroit against Green Bay, was predicted 20-20
    // without a line: a predicted tie counts as a wrong winner once a club wins, and without a
    // line there is no cover.
    const QList<Expected> week9{
        {true, 0.0, Cover::Covered},     {true, 11.0, Cover::Covered}, {true, 10.0, Cover::Push},
        {false, 10.0, Cover::Covered},   {false, 6.0, Cover::None},    {true, 4.0, Cover::Covered},
        {false, 6.0, Cover::NotCovered},
    };
    const GradedSheet& first = archive.sheets[0];
    QCOMPARE(first.games.size(), week9.size());
    for (int i = 0; i < week9.size(); ++i) {
        QCOMPARE(first.games[i].winnerPicked, week9[i].winner);
        QCOMPARE(first.games[i].marginError, week9[i].error);
        QCOMPARE(first.games[i].cover, week9[i].cover);
    }
    // The Raiders and the Jaguars met in Jacksonville: graded the other way round.
    QVERIFY(first.games[5].sidesReversed);
    // The graded game is turned to the sheet's order, with the scores swapped along with the
    // clubs. The margin is then 20 - 27 = -7 against a predicted -3, an error of 4, and the
    // Jaguars, favoured by 2, cover.
    QCOMPARE(first.games[5].game->home, QStringLiteral("Las Vegas Raiders"));
    QCOMPARE(first.games[5].game->homeScore, 20);
    QCOMPARE(first.games[5].game->visitorScore, 27);
    for (int i : {0, 1, 2, 3, 4, 6})
        QVERIFY(!first.games[i].sidesReversed);
    QCOMPARE(first.totals.games, 7);
    QCOMPARE(first.totals.graded, 7);
    QCOMPARE(first.totals.winners, 4);
    // 0 + 11 + 10 + 10 + 6 + 4 + 6 = 47, which over 7 games gives the 6.7 shown.
    QCOMPARE(first.totals.marginErrors, 47.0);
    // Covered, not covered and pushes add up to 6, not 7, since the game without a line belongs to
    // none of them.
    QCOMPARE(first.totals.covered, 4);
    QCOMPARE(first.totals.notCovered, 1);
    QCOMPARE(first.totals.pushes, 1);
    QCOMPARE(totalsSentence(first.totals),
             QStringLiteral("7 of 7 games graded, 4 winners picked, mean margin error 6.7, "
                            "covers 4-1, 1 push"));

    const GradedSheet& second = archive.sheets[1];
    for (const GradedGame& game : second.games) {
        // The pairing is found although it has no score yet, unlike a pairing absent from the
        // results, where game itself is empty.
        QVERIFY(game.game && !game.game->played());
        QVERIFY(!game.graded());
    }
    // With nothing graded the sentence stops here, so no mean is formed over zero games.
    QCOMPARE(totalsSentence(second.totals), QStringLiteral("0 of 2 games graded"));
    QCOMPARE(totalsSentence(archive.season),
             QStringLiteral("7 of 9 games graded, 4 winners picked, mean margin error 6.7, "
                            "covers 4-1, 1 push"));
}

void GradingTest::halfPointLines_data()
{
    QTest::addColumn<double>("homeLine");
    QTest::addColumn<int>("homeScore");
    QTest::addColumn<int>("visitorScore");
    QTest::addColumn<Cover>("cover");
    QTest::addColumn<QString>("shown");

    // Predicted 24-17: Miami by 7, against the line Miami by 3.5, an edge of 3.5 for Miami.
    QTest::newRow("won by 3 does not cover 3.5")
        << -3.5 << 20 << 17 << Cover::NotCovered << "not covered";
    QTest::newRow("won by 4 covers 3.5") << -3.5 << 21 << 17 << Cover::Covered << "covered";
    // A line of -3 would be a push on a win by 3.
    QTest::newRow("won by 3 against a whole line") << -3.0 << 20 << 17 << Cover::Push << "push";
}

// A line keeps its half point from the saved game to the grade: no push, and the cover decided
// by the half.
void GradingTest::halfPointLines()
{
    QFETCH(double, homeLine);
    QFETCH(int, homeScore);
    QFETCH(int, visitorScore);
    QFETCH(Cover, cover);
    QFETCH(QString, shown);

    const SavedGame saved{"Miami Dolphins", "Green Bay Packers", "24", "17",
                          homeLine,         std::nullopt};
    const GameResult game{9,     "Miami Dolphins", "Green Bay Packers", homeScore, visitorScore,
                          false, std::nullopt,     std::nullopt};
    // The sheet gives no season, so it is matched with the 2022 game all the same.
    const GradedArchive archive = gradeArchive({{1, 9, QDateTime(), {saved}}}, QList{game}, 2022);
    QCOMPARE(archive.sheets[0].games[0].cover, cover);
    const QStringList row = gradedGamesTable(archive.sheets[0], archive.gradable).rows[0];
    // The edge is the predicted margin of 7 plus the home line: 3.5 for -3.5 and 4 for -3.
    QCOMPARE(row.mid(3, 4), QStringList({shortestText(homeLine), "", shortestText(7 + homeLine),
                                         "Miami Dolphins"}));
    QCOMPARE(row.last(), shown);
}

// The first 2022 game, Chicago against Miami, ended 32-35. A result of "32-35" therefore means the
// sheet was matched, and the test derives its other expectations from that text.
void GradingTest::sheetsAreMatchedWithinTheirSeason_data()
{
    QTest::addColumn<std::optional<int>>("sheetSeason");
    QTest::addColumn<std::optional<int>>("gamesSeason");
    QTest::addColumn<QString>("result");

    QTest::newRow("the same season") << std::optional(2022) << std::optional(2022) << "32-35";
    // The one case that is not graded: both seasons are known and differ, and the Result cell
    // names the sheet's season instead of a score.
    QTest::newRow("another season") << std::optional(2021) << std::optional(2022) << "season 2021";
    QTest::newRow("a sheet of an unknown season")
        << std::optional<int>() << std::optional(2022) << "32-35";
    QTest::newRow("games of an unknown season")
        << std::optional(2021) << std::optional<int>() << "32-35";
}

// A sheet is graded against the games of its own season only, where both seasons are known.
void GradingTest::sheetsAreMatchedWithinTheirSeason()
{
    QFETCH(std::optional<int>, sheetSeason);
    QFETCH(std::optional<int>, gamesSeason);
    QFETCH(QString, result);

    const ArchivedSheet sheet{1, 9, QDateTime(), pastWeeks2022::week9Games().mid(0, 1),
                              sheetSeason};
    const GradedArchive archive = gradeArchive({sheet}, demoSeasonGames(2022, 9), gamesSeason);
    const GradedSheet& graded = archive.sheets[0];
    QCOMPARE(graded.season, sheetSeason);
    QCOMPARE(graded.games[0].graded(), result == "32-35");
    QCOMPARE(gradedGamesTable(graded, archive.gradable).rows[0].value(7), result);
    QCOMPARE(archive.season.graded, result == "32-35" ? 1 : 0);
}

// Results end at week 8, so the week 9 game has no score. It is still found with its clubs
// swapped, and the Result cell has to carry both remarks.
void GradingTest::anUnplayedGameTheOtherWayRound()
{
    const SavedGame saved{
        "Las Vegas Raiders", "Jacksonville Jaguars", "21", "24", std::nullopt, -2.0};
    const GradedArchive archive =
        gradeArchive({{1, 9, QDateTime(), {saved}, 2022}}, demoSeasonGames(2022, 8), 2022);
    const GradedGame& game = archive.sheets[0].games[0];
    QVERIFY(game.sidesReversed);
    QVERIFY(!game.graded());
    QCOMPARE(gradedGamesTable(archive.sheets[0], archive.gradable).rows[0].value(7),
             QStringLiteral("not played yet, sides reversed"));
}

void GradingTest::gamesAsShown()
{
    const GradedArchive archive =
        gradeArchive(pastWeeks2022::sheets(), demoSeasonGames(2022, 9), 2022);
    const TextTable week9 = gradedGamesTable(archive.sheets[0], archive.gradable);
    QCOMPARE(week9.captions, gameCaptions);
    QCOMPARE(
        week9.rows,
        QList<QStringList>({
            {"Chicago Bears", "Miami Dolphins", "24-27", "4", "", "1", "Chicago Bears", "32-35",
             "yes", "0", "covered"},
            {"Cincinnati Bengals", "Carolina Panthers", "27-17", "-7", "", "3",
             "Cincinnati Bengals", "42-21", "yes", "11", "covered"},
            {"Kansas City Chiefs", "Tennessee Titans", "30-17", "", "3", "10", "Kansas City Chiefs",
             "20-17", "yes", "10", "push"},
            {"New York Jets", "Buffalo Bills", "17-24", "11", "", "4", "New York Jets", "20-17",
             "no", "10", "covered"},
            {"Detroit Lions", "Green Bay Packers", "20-20", "", "", "", "", "15-9", "no", "6", ""},
            {"Las Vegas Raiders", "Jacksonville Jaguars", "21-24", "", "-2", "-1",
             "Jacksonville Jaguars", "20-27, sides reversed", "yes", "4", "covered"},
            {"Washington Commanders", "Minnesota Vikings", "23-20", "-1", "", "2",
             "Washington Commanders", "17-20", "no", "6", "not covered"},
        }));
    // Predicted 27-21 is a margin of 6, and the visiting line of 6 expects the same. The edge is
    // shown as 0 but picks no club, whereas a game without a line leaves the edge blank.
    QCOMPARE(gradedGamesTable(archive.sheets[1], archive.gradable).rows[1],
             QStringList({"Buffalo Bills", "Minnesota Vikings", "27-21", "", "6", "0", "",
                          "not played yet", "", "", ""}));

    const TextTable sheets = sheetsTable(archive);
    QCOMPARE(sheets.captions, QStringList({"Week", "Season", "Archived", "Games", "Graded",
                                           "Winners", "Mean Error", "Covers", "Pushes"}));
    // A sheet with nothing graded shows zero counts and covers of 0-0, but a blank mean error.
    QCOMPARE(sheets.rows, QList<QStringList>({
                              {"9", "2022", "2022-11-07 18:30", "7", "7", "4", "6.7", "4-1", "1"},
                              {"10", "2022", "2022-11-14 09:05", "2", "0", "0", "", "0-0", "0"},
                          }));
}

// No test needs a GUI, so a core application is enough. The moc include has to stay because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(GradingTest)
#include "tst_grading.moc"

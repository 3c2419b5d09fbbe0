/*
 * Runs the data tool's graded command on temporary week folders and compares its standard output,
 * error text and exit code with exact expected values. A shared fixture writes a folder with two
 * archived sheets, and a small helper puts the subcommand in front of the options. The same nine
 * graded games are read as CSV and as text, per game and as totals, so the four expectations have
 * to agree with one another. Later tests cover folders with nothing archived, without a Games
 * table or with an interrupted SQLite transaction, and calls with bad arguments. Exit code 0 goes
 * with success, 1 with a folder that cannot be read, 2 with a wrong call.
 */
#include "pastweeks2022.h"
#include "textfile.h"
#include "toolrun.h"
#include "weekfiles.h"

#include "data/accessconverter.h"
#include "data/savedgamesstore.h"
#include "data/sqliteconnection.h"

#include <QtTest>

using namespace quorvane;

namespace {
// The 2022 week 11 folder: results through week 10, the sheets of weeks 9 and 10 archived.
struct GradedFolder {
    // The folder can be filled here although dir is declared last: members are constructed before
    // the constructor's body runs. The files go away with the fixture, so it has to outlive the
    // runs that read them.
    GradedFolder() { pastWeeks2022::writeFolder(dir.path(), 10); }
    QString path() const { return dir.path(); }
    QTemporaryDir dir;
};

ToolRun graded(const QStringList& options, const QString& folder)
{
    return runQuorvaneData(QStringList{"graded"} + options, RunOptions{.folder = folder});
}
} // namespace

// The tests share no state: each builds its own temporary folder, so they can run alone or in
// another order. Qt Test pairs wrongCalls with wrongCalls_data by the suffix, so the two must be
// renamed together.
class GradedCommandTest : public QObject {
    Q_OBJECT

private slots:
    void gamesAsCsv();
    void totalsAsCsv();
    void text();
    void totalsAsText();
    void nothingArchivedYet();
    void noGamesTable();
    void aChangeLeftUnfinishedIsTakenBackFirst();
    void aChangeThatCannotBeTakenBackHereIsSaidSo();
    void wrongCalls_data();
    void wrongCalls();
};

// Edge is the predicted home margin plus the home line; a visiting line counts with its sign
// turned. Chicago: 24-27 is -3, plus 4 gives 1, so the home team is picked. Las Vegas: -3, and a
// visiting line of -2 adds 2, giving -1, so the visitor is picked. An edge of 0, as for Buffalo,
// or no line, as for Detroit, leaves Pick and Cover empty.
void GradedCommandTest::gamesAsCsv()
{
    GradedFolder folder;
    const ToolRun run = graded({"--csv"}, folder.path());
    // The error text is compared first because a failed QCOMPARE ends the test: a run that went
    // wrong then shows its message and not just a different exit code.
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // MarginError is the distance between predicted and real home margin: Cincinnati, 10 against
    // 21, gives 11. Cover sets the real margin against the line: Kansas City won by 3 with 3 to
    // give, a push. A predicted draw, as for Detroit, counts as no winner picked. The reversed
    // game's score stands in the sheet's order, Las Vegas first, and is quoted because it holds a
    // comma.
    QCOMPARE(
        run.out(),
        QStringLiteral(
            "Sheet,Week,Season,Archived,HomeTeam,VisitingTeam,PFHomeTeam,PFVisitingTeam,HomeLine,"
            "VisitingLine,Model,Edge,Pick,Result,Winner,MarginError,Cover\n"
            "1,9,2022,2022-11-07 18:30,Chicago Bears,Miami Dolphins,24,27,4,,,1,Chicago Bears,"
            "32-35,yes,0,covered\n"
            "1,9,2022,2022-11-07 18:30,Cincinnati Bengals,Carolina Panthers,27,17,-7,,,3,"
            "Cincinnati Bengals,42-21,yes,11,covered\n"
            "1,9,2022,2022-11-07 18:30,Kansas City Chiefs,Tennessee Titans,30,17,,3,,10,"
            "Kansas City Chiefs,20-17,yes,10,push\n"
            "1,9,2022,2022-11-07 18:30,New York Jets,Buffalo Bills,17,24,11,,,4,New York Jets,"
            "20-17,no,10,covered\n"
            "1,9,2022,2022-11-07 18:30,Detroit Lions,Green Bay Packers,20,20,,,,,,15-9,no,6,\n"
            "1,9,2022,2022-11-07 18:30,Las Vegas Raiders,Jacksonville Jaguars,21,24,,-2,,-1,"
            "Jacksonville Jaguars,\"20-27, sides reversed\",yes,4,covered\n"
            "1,9,2022,2022-11-07 18:30,Washington Commanders,Minnesota Vikings,23,20,-1,,,2,"
            "Washington Commanders,17-20,no,6,not covered\n"
            "2,10,2022,2022-11-14 09:05,Miami Dolphins,Cleveland Browns,27,20,-4,,,3,"
            "Miami Dolphins,39-17,yes,15,covered\n"
            "2,10,2022,2022-11-14 09:05,Buffalo Bills,Minnesota Vikings,27,21,,6,,0,,30-33,no,9,"
            "\n"));
}

void GradedCommandTest::totalsAsCsv()
{
    GradedFolder folder;
    const ToolRun run = graded({"--csv", "--totals"}, folder.path());
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // The last row's mean is taken over the games, not over the weeks: errors of 47 in 7 games and
    // 24 in 2 make 71 / 9 = 7.9, where averaging 6.7 and 12.0 would give about 9.4. Covers and
    // pushes need not add up to Graded, since games without a pick count in neither: week 9 has 4
    // + 1 + 1 of 7.
    QCOMPARE(run.out(), QStringLiteral("Sheet,Week,Season,Archived,Games,Graded,Winners,"
                                       "MeanMarginError,CoversWon,CoversLost,Pushes\n"
                                       "1,9,2022,2022-11-07 18:30,7,7,4,6.7,4,1,1\n"
                                       "2,10,2022,2022-11-14 09:05,2,2,1,12.0,1,0,0\n"
                                       "all,,,,9,9,5,7.9,5,1,1\n"));
}

void GradedCommandTest::text()
{
    GradedFolder folder;
    const ToolRun run = graded({}, folder.path());
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // The raw string is compared character by character, so column padding matters, and rows with
    // an empty Cover end without trailing spaces. The totals sentence leaves out pushes when there
    // are none, as in week 10, and uses the singular for one winner or one push.
    QCOMPARE(run.out(), QStringLiteral(R"(Week 9 of 2022, archived 2022-11-07 18:30
Home Team              Visiting Team         Predicted  Home Line  Visiting Line  Edge  Pick                                  Result  Winner  Margin Error  Cover
Chicago Bears          Miami Dolphins            24-27          4                    1  Chicago Bears                          32-35  yes                0  covered
Cincinnati Bengals     Carolina Panthers         27-17         -7                    3  Cincinnati Bengals                     42-21  yes               11  covered
Kansas City Chiefs     Tennessee Titans          30-17                         3    10  Kansas City Chiefs                     20-17  yes               10  push
New York Jets          Buffalo Bills             17-24         11                    4  New York Jets                          20-17  no                10  covered
Detroit Lions          Green Bay Packers         20-20                                                                          15-9  no                 6
Las Vegas Raiders      Jacksonville Jaguars      21-24                        -2    -1  Jacksonville Jaguars   20-27, sides reversed  yes                4  covered
Washington Commanders  Minnesota Vikings         23-20         -1                    2  Washington Commanders                  17-20  no                 6  not covered
Totals: 7 of 7 games graded, 4 winners picked, mean margin error 6.7, covers 4-1, 1 push.

Week 10 of 2022, archived 2022-11-14 09:05
Home Team       Visiting Team      Predicted  Home Line  Visiting Line  Edge  Pick            Result  Winner  Margin Error  Cover
Miami Dolphins  Cleveland Browns       27-20         -4                    3  Miami Dolphins   39-17  yes               15  covered
Buffalo Bills   Minnesota Vikings      27-21                         6     0                   30-33  no                 9
Totals: 2 of 2 games graded, 1 winner picked, mean margin error 12.0, covers 1-0.

Season: 9 of 9 games graded, 5 winners picked, mean margin error 7.9, covers 5-1, 1 push.
)"));
}

void GradedCommandTest::totalsAsText()
{
    GradedFolder folder;
    const ToolRun run = graded({"--totals"}, folder.path());
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // Unlike the sentence form, the table prints a 0 for a week without pushes.
    QCOMPARE(
        run.out(),
        QStringLiteral(
            R"(Week  Season  Archived          Games  Graded  Winners  Mean Error  Covers  Pushes
   9    2022  2022-11-07 18:30      7       7        4         6.7     4-1       1
  10    2022  2022-11-14 09:05      2       2        1        12.0     1-0       0
Season: 9 of 9 games graded, 5 winners picked, mean margin error 7.9, covers 5-1, 1 push.
)"));
}

// An empty archive is no error: the text form explains itself on standard output with exit code 0.
void GradedCommandTest::nothingArchivedYet()
{
    QTemporaryDir folder;
    writeDemoSeasonWeek(folder.path(), 2022, 10, WeekFileFormat::Sqlite);
    const ToolRun text = graded({}, folder.path());
    QCOMPARE(text.err(), QString());
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.out(), QStringLiteral("No week is archived yet: the saved games are kept here "
                                        "when a new week begins.\n"));
    // CSV keeps its header even without data, and the closing "all" row is left out too.
    QCOMPARE(graded({"--csv", "--totals"}, folder.path()).out(),
             QStringLiteral("Sheet,Week,Season,Archived,Games,Graded,Winners,MeanMarginError,"
                            "CoversWon,CoversLost,Pushes\n"));
}

void GradedCommandTest::noGamesTable()
{
    WeekFolderFixture files;
    files.write(11, {{1, "Miami Dolphins", 24.5, 17.0, 3.0, -1.0}});
    // Even with --csv the complaint goes to standard error and standard output stays empty, so a
    // reader of the CSV never gets a message in place of data.
    const ToolRun run = graded({"--csv"}, files.path());
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: football.drb has no Games table, so there "
                                       "is nothing to grade against.\n"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out(), QString());
}

namespace {
// A copy of the folder as a process killed while it archived leaves it: SQLite's journal,
// synced, holds the pages of output.mdb as they were, and the file some pages of the change (a
// change larger than the page cache is written before it is committed).
void copyKilledWhileArchiving(const GradedFolder& folder, const QString& killed)
{
    for (const char* name : {"football.drb", "list.drb"})
        QVERIFY(QFile::copy(folder.dir.filePath(name), QDir(killed).filePath(name)));
    // Despite its suffix, output.mdb is opened as an SQLite file here.
    const SqliteConnection changing(folder.dir.filePath("output.mdb"),
                                    SqliteConnection::Mode::ReadWrite);
    QSqlQuery query(changing.database());
    // With room for a single page, SQLite must write changed pages to the file in mid-transaction,
    // and it syncs the journal before doing so. With the default cache the copied file could still
    // be unchanged.
    QVERIFY(query.exec("PRAGMA cache_size=1"));
    QVERIFY(query.exec("BEGIN IMMEDIATE"));
    QVERIFY(query.exec("DELETE FROM Archive"));
    // The recursion stops at i = 20, so twenty rows of 3000 zero bytes, 60,000 bytes in all, push
    // the change out of the cache.
    QVERIFY(query.exec("INSERT INTO OutPut (HomeTeam) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                       "ALL SELECT i + 1 FROM n WHERE i < 20) SELECT zeroblob(3000) FROM n"));
    // Both files must be copied while the transaction is open: the rollback below restores the
    // database and retires the journal, leaving nothing unfinished to copy.
    for (const char* name : {"output.mdb", "output.mdb-journal"})
        QVERIFY(QFile::copy(folder.dir.filePath(name), QDir(killed).filePath(name)));
    QVERIFY(query.exec("ROLLBACK"));
    QCOMPARE(readFileBytes(QDir(killed).filePath("output.mdb-journal")).left(8).toHex(),
             QByteArray("d9d505f920a163d7")); // a journal whose change is to be taken back
}
} // namespace

// The commands take the change back, as the program does when it opens the folder, and read
// the file as it was before.
void GradedCommandTest::aChangeLeftUnfinishedIsTakenBackFirst()
{
    GradedFolder folder;
    const ToolRun before = graded({"--csv", "--totals"}, folder.path());
    QCOMPARE(before.exitCode, 0);
    const QString saved = runQuorvaneData({"saved"}, {.folder = folder.path()}).out();
    QTemporaryDir killed;
    copyKilledWhileArchiving(folder, killed.path());
    // A failed QVERIFY in the helper returns only from the helper, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;

    const ToolRun after = graded({"--csv", "--totals"}, killed.path());
    QCOMPARE(after.err(), QString());
    QCOMPARE(after.exitCode, 0);
    QCOMPARE(after.out(), before.out());
    // No journal may remain: its absence shows that the change was really rolled back in the
    // folder, not merely hidden from this one reading.
    QCOMPARE(QDir(killed.path()).entryList(QDir::Files),
             (QStringList{"football.drb", "list.drb", "output.mdb"}));
    const ToolRun savedAfter = runQuorvaneData({"saved"}, {.folder = killed.path()});
    QCOMPARE(savedAfter.err(), QString());
    QCOMPARE(savedAfter.out(), saved);
}

// Where the change cannot be taken back (the journal cannot be removed from the folder), the
// message says what is wrong with the file, and that the program finishes it.
void GradedCommandTest::aChangeThatCannotBeTakenBackHereIsSaidSo()
{
    GradedFolder folder;
    QTemporaryDir killed;
    copyKilledWhileArchiving(folder, killed.path());
    if (QTest::currentTestFailed())
        return;
    // An immutable directory lets no entry be removed, so the journal has to stay. Setting the
    // flag needs privileges and file system support; a chattr that cannot be started also returns
    // nonzero and skips the test.
    if (QProcess::execute("chattr", {"+i", killed.path()}) != 0)
        QSKIP("the folder cannot be made immutable here");
    // Declared after killed, the guard runs before that directory's destructor, which could not
    // delete the files while the flag is set. It also runs when a check below fails.
    const auto restore = qScopeGuard([&] { QProcess::execute("chattr", {"-i", killed.path()}); });
    const ToolRun run = runQuorvaneData({"saved"}, {.folder = killed.path()});
    QCOMPARE(run.exitCode, 1);
    // The reason in parentheses is matched loosely, as its wording is not fixed here; the rest
    // must match exactly.
    const QRegularExpression message(
        "^quorvane-data: output\\.mdb holds a change to the saved games that was left unfinished, "
        "and it cannot be taken back here \\(.+\\)\\. Starting the program finishes it\\.\n$");
    QVERIFY2(message.match(run.err()).hasMatch(), qPrintable(run.err()));
}

void GradedCommandTest::wrongCalls_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("an unknown option")
        << QStringList{"--pdf"} << "quorvane-data: graded has no option \"--pdf\" (see --help).\n";
    QTest::newRow("an argument") << QStringList{"week9"}
                                 << "quorvane-data: graded takes no arguments: \"week9\" (see "
                                    "--help).\n";
}

void GradedCommandTest::wrongCalls()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // The folder is a good one, so the failure can come only from the arguments.
    GradedFolder folder;
    const ToolRun run = graded(arguments, folder.path());
    QCOMPARE(run.err(), message);
    QCOMPARE(run.exitCode, 2);
}

QTEST_GUILESS_MAIN(GradedCommandTest)
#include "tst_gradedcommand.moc"

/*
 * Hands damaged copies of week files, team lists and saved-games files to the readers and to the
 * quorvane-data program, and compares the error text word for word. Most tests are pairs: a _data
 * slot lists broken files with the message expected, and its partner puts the file into a fresh
 * temporary folder under the name the code under test looks for, then reads it. Tests of commands
 * start the program as a child, so a crash or a hang shows as a failed check, while the others
 * call the classes in this process and catch what they throw. The last tests go through the
 * archive in the saved-games file: first it must refuse new sheets without changing a byte, then
 * it must be set aside and begun again.
 */
#include "errormessage.h"
#include "data/access/accessreader.h"
#include "data/accessconverter.h"
#include "data/footballfile.h"
#include "data/savedgamesstore.h"
#include "data/sqliteconnection.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;

namespace {
// A broken file by its name in tests/data/broken, or a folder made in its place.
const QString folder = QStringLiteral("(a folder)");

QString brokenFile(const QString& file)
{
    // The compiler joins the two literals, so the build has to define QUORVANE_TEST_DATA as a
    // quoted string without a slash at its end.
    return QStringLiteral(QUORVANE_TEST_DATA "/broken/") + file;
}

// Puts the broken file (or a folder) under the given name in dir; returns its path.
QString placeBrokenFile(const QTemporaryDir& dir, const QString& file, const QString& name)
{
    const QString path = dir.filePath(name);
    // The marker is compared by its text, so no broken file may bear that name. If the folder or
    // the copy cannot be made, the path comes back empty, and callers check for that first;
    // otherwise a missing file would be tested in place of a damaged one. QFile::copy does not
    // overwrite, so the name must still be free in dir.
    if (file == folder)
        return QDir(dir.path()).mkdir(name) ? path : QString();
    return QFile::copy(brokenFile(file), path) ? path : QString();
}

// Access files that libmdb opens without crashing, with the reader's message for each.
void addDamagedAccessRows()
{
    // The columns are declared here together with the rows, so a _data slot that calls this must
    // not declare them itself, and may add rows of its own only after the call.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message"); // %1 is the file's path

    const QString damaged = QStringLiteral("%1 is damaged or is not an Access file.");
    const QString table = QStringLiteral("Table %2 in %1 could not be read: the file is damaged.");
    QTest::newRow("cut off in a page") << "truncated-mid-page.mdb" << damaged;
    QTest::newRow("cut off after the catalog") << "truncated-after-catalog.mdb" << damaged;
    QTest::newRow("bit flipped in the header") << "flipped-version.mdb" << damaged;
    QTest::newRow("bit flipped in the catalog page") << "flipped-catalog-page-type.mdb" << damaged;
    // Both places are filled in one pass: %1 is replaced by the text "%1" and %2 by "Week", which
    // gives "Table Week in %1 could not be read: the file is damaged." The path can then be filled
    // in by the test. Two chained calls of arg would instead put "Week" where the path belongs.
    QTest::newRow("bit flipped in a catalog column")
        << "flipped-catalog-column.mdb" << table.arg("%1", "Week");
    QTest::newRow("Jet header, random pages") << "jet-magic-then-random.mdb" << damaged;
    QTest::newRow("negative field size")
        << "negative-field-size.mdb" << table.arg("%1", "PredictionStats");
    QTest::newRow("catalog lists a table twice") << "repeated-catalog-data-page.mdb" << damaged;
}

// A file that cannot be opened, a folder included, gives an empty array, the same as an empty
// file. Comparing contents before and after therefore says nothing about a folder.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Damaged inputs must come back as an error that names the file: never a crash, a hang or a
// half-written copy.
class TestBrokenFiles : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slots in this order. Before a test it calls the slot of the same name
    // ending in _data, then runs the test once for each row, so the two names must stay in step.
    void convertRefuses_data();
    void convertRefuses();
    void programRefuses_data();
    void programRefuses();
    void readerRefusesInThisProcess_data();
    void readerRefusesInThisProcess();
    void commandsRefuse_data();
    void commandsRefuse();
    void gamesBeyondAnyGameAreRefused();
    void teamListRefuses_data();
    void teamListRefuses();
    void savedGamesRefused_data();
    void savedGamesRefused();
    void archivingRefused_data();
    void archivingRefused();
    void aDamagedArchiveIsSetAside_data();
    void aDamagedArchiveIsSetAside();
};

void TestBrokenFiles::convertRefuses_data()
{
    // This comes first because it declares the columns that the rows below fill.
    addDamagedAccessRows();
    // For files without the start of an Access file, such as random bytes or SQLite. Those that
    // begin as Access files and go wrong later get the longer message, "is damaged or is not an
    // Access file".
    const QString notAccess = QStringLiteral("%1 is not an Access file.");
    QTest::newRow("zero bytes") << "empty.mdb" << notAccess;
    QTest::newRow("random bytes") << "random.mdb" << notAccess;
    QTest::newRow("cut-off SQLite file") << "truncated.sqlite" << notAccess;
    QTest::newRow("garbled SQLite file") << "garbled.sqlite" << notAccess;
    QTest::newRow("folder") << folder << "%1 is a folder, not an Access file.";
    // libmdb itself crashes on these, in its page-map walk.
    QTest::newRow("data page repeated") << "repeated-data-page.mdb"
                                        << "%1 is damaged or is not an Access file.";
    QTest::newRow("found by fuzzing") << "fuzzed-list-page-map.mdb"
                                      << "%1 is damaged or is not an Access file.";
}

void TestBrokenFiles::convertRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    // Input and output have folders of their own, so that the output folder must be empty at the
    // end and whatever the conversion leaves there is noticed.
    QTemporaryDir inputs;
    QTemporaryDir outputs;
    const QString input = placeBrokenFile(inputs, file, QStringLiteral("week.mdb"));
    QVERIFY(!input.isEmpty());
    const QString output = outputs.filePath(QStringLiteral("week.sqlite"));

    const ToolRun tool = runQuorvaneData({QStringLiteral("convert"), input, output},
                                         {.timeLimit = std::chrono::seconds(20)});
    // The order matters: a run that was cut short has no exit status of its own, and the exit code
    // means something only after a normal exit.
    QVERIFY2(tool.finished, "the conversion hung");
    QCOMPARE(tool.exitStatus, QProcess::NormalExit);
    QCOMPARE(tool.exitCode, 1);
    // libmdb may warn first; the last line is the tool's own.
    const QStringList lines = tool.err().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With no output at all the index is -1, for which value() gives an empty string, so a silent
    // failure ends in a failed comparison and not in an assertion.
    QCOMPARE(lines.value(lines.size() - 1), QStringLiteral("quorvane-data: ") + message.arg(input));
    // Hidden files and subfolders are listed too, so a temporary file left behind fails the test
    // just as a half-written week.sqlite does.
    QCOMPARE(QDir(outputs.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestBrokenFiles::programRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    // The name football.drb says nothing about the format, as both Access and SQLite contents are
    // put under it here. So one message serves for both, and it gives the file's name without its
    // path.
    const QString damaged = QStringLiteral("football.drb is damaged or is not a week file.");
    QTest::newRow("cut off in a page") << "truncated-mid-page.mdb" << damaged;
    QTest::newRow("cut off after the catalog") << "truncated-after-catalog.mdb" << damaged;
    QTest::newRow("bit flipped in the header") << "flipped-version.mdb" << damaged;
    QTest::newRow("bit flipped in the catalog page") << "flipped-catalog-page-type.mdb" << damaged;
    QTest::newRow("bit flipped in a catalog column") << "flipped-catalog-column.mdb" << damaged;
    QTest::newRow("Jet header, random pages") << "jet-magic-then-random.mdb" << damaged;
    QTest::newRow("zero bytes") << "empty.mdb" << damaged;
    QTest::newRow("random bytes") << "random.mdb" << damaged;
    QTest::newRow("cut-off SQLite file") << "truncated.sqlite" << damaged;
    QTest::newRow("garbled SQLite file") << "garbled.sqlite" << damaged;
    QTest::newRow("folder") << folder << "football.drb is a folder, not a week file.";
    QTest::newRow("catalog data page repeated") << "repeated-catalog-data-page.mdb" << damaged;
    QTest::newRow("data page repeated") << "repeated-data-page.mdb" << damaged;
    QTest::newRow("negative field size") << "negative-field-size.mdb" << damaged;
    QTest::newRow("found by fuzzing") << "fuzzed-list-page-map.mdb" << damaged;
}

void TestBrokenFiles::programRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir week;
    const QString path = placeBrokenFile(week, file, QStringLiteral("football.drb"));
    QVERIFY(!path.isEmpty());

    // The conversion runs in a child process, so the files that crash libmdb end the child and not
    // this test. The limit of ten seconds turns a hang into an error.
    AccessConverter converter(AccessConverter::defaultConverterPath(), std::chrono::seconds(10));
    // Opening the file and reading the week are both inside the call, so the test does not depend
    // on which of the two finds the damage.
    QCOMPARE(errorMessageOf([&] {
                 const FootballFile football(path, converter);
                 football.week();
             }),
             message);
}

// The reader that the conversion child runs, here in the test's own process, so that a build
// with the sanitizers sees every byte it touches. Files on which libmdb itself crashes are left
// to the child.
void TestBrokenFiles::readerRefusesInThisProcess_data()
{
    addDamagedAccessRows();
}

void TestBrokenFiles::readerRefusesInThisProcess()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    // The file is read where it lies, without a copy, so the message has the path in the test
    // data.
    const QString path = brokenFile(file);
    QCOMPARE(errorMessageOf([&] {
                 const AccessReader reader(path);
                 TableCollector tables;
                 // Every table is read because some damage shows only in one of them:
                 // negative-field-size.mdb fails at PredictionStats, and the message has to name
                 // that table.
                 for (const QString& name : reader.tableNames())
                     reader.readTable(name, tables);
             }),
             message.arg(path));
}

// Every command that reads a week file names a damaged one in the same words as the program.
void TestBrokenFiles::commandsRefuse_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const QString damaged = QStringLiteral("football.drb is damaged or is not a week file.");
    const QList<QPair<const char*, QString>> files{
        {"data page repeated, which crashes libmdb", "repeated-data-page.mdb"},
        {"negative field size", "negative-field-size.mdb"},
        {"random bytes", "random.mdb"},
        {"garbled SQLite file", "garbled.sqlite"},
    };
    // The commands tables and export are given the file's name, while standings has to find
    // football.drb in its folder by itself. With four files and the folder for each command, the
    // loops below make 3 x 5 = 15 rows.
    const QList<QPair<const char*, QStringList>> commands{
        {"tables", {"tables", "football.drb"}},
        {"export", {"export", "football.drb", "Week"}},
        {"standings", {"standings", "AFC", "East"}},
    };
    for (const auto& [command, arguments] : commands) {
        for (const auto& [what, file] : files)
            QTest::addRow("%s, %s", command, what) << file << arguments << damaged;
        QTest::addRow("%s, folder", command)
            << folder << arguments << "football.drb is a folder, not a week file.";
    }
}

void TestBrokenFiles::commandsRefuse()
{
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir week;
    QVERIFY(!placeBrokenFile(week, file, QStringLiteral("football.drb")).isEmpty());

    // The arguments name football.drb without a path, so the command needs the week's folder to
    // find it.
    const ToolRun tool = runQuorvaneData(arguments, {.folder = week.path()});
    QVERIFY2(tool.finished, "the command hung");
    QCOMPARE(tool.exitStatus, QProcess::NormalExit);
    QCOMPARE(tool.exitCode, 1);
    QCOMPARE(tool.out(), QString());
    // The whole error output is compared, unlike in convertRefuses, so a warning from libmdb that
    // got through would fail here. The empty standard output above shows that no part of a table
    // was printed before the error.
    QCOMPARE(tool.err(), QStringLiteral("quorvane-data: ") + message + QLatin1Char('\n'));
}

// Found by fuzzing: a total of 4.6e18 points, which the ratings of Season So Far once turned
// into scores too large to add up.
void TestBrokenFiles::gamesBeyondAnyGameAreRefused()
{
    QTemporaryDir week;
    const QString path =
        placeBrokenFile(week, "games-total-beyond-any-game.sqlite", QStringLiteral("football.drb"));
    QVERIFY(!path.isEmpty());
    AccessConverter converter(AccessConverter::defaultConverterPath(), std::chrono::seconds(10));
    // The total fits a signed 64-bit integer, but two of them, 9263200746059334000, go beyond its
    // largest value, 9223372036854775807. It must therefore be refused as it is read, before
    // anything is added up, and the message quotes it with all its digits.
    QCOMPARE(
        errorMessageOf([&] { FootballFile(path, converter).games(); }),
        QStringLiteral("Table Games in football.drb, row 41: the Total \"4631600373029667000\" "
                       "is not a number from 0 to 200."));
}

void TestBrokenFiles::teamListRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    // The first three rows can be opened but lack a table or a field, which the message names. The
    // other three cannot be read at all and get the general message.
    QTest::newRow("no table Teams") << "list-without-teams.sqlite"
                                    << "list.drb has no table Teams.";
    QTest::newRow("Teams without ID") << "list-teams-without-id.sqlite"
                                      << "Table Teams in list.drb has no field ID.";
    QTest::newRow("Teams without Team") << "list-teams-without-team.sqlite"
                                        << "Table Teams in list.drb has no field Team.";
    QTest::newRow("garbled SQLite file") << "garbled.sqlite"
                                         << "list.drb is damaged or is not a week file.";
    QTest::newRow("negative field size") << "negative-field-size.mdb"
                                         << "list.drb is damaged or is not a week file.";
    QTest::newRow("crashes libmdb") << "fuzzed-list-page-map.mdb"
                                    << "list.drb is damaged or is not a week file.";
}

void TestBrokenFiles::teamListRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir week;
    const QString path = placeBrokenFile(week, file, QStringLiteral("list.drb"));
    QVERIFY(!path.isEmpty());

    AccessConverter converter(AccessConverter::defaultConverterPath(), std::chrono::seconds(10));
    QCOMPARE(errorMessageOf([&] { TeamListFile(path, converter).teams(); }), message);
}

// A damaged saved-games file is named and left exactly as it was.
void TestBrokenFiles::savedGamesRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    QTest::newRow("no table OutPut") << "output-without-table.sqlite"
                                     << "output.mdb has no table OutPut.";
    QTest::newRow("OutPut without VisitingLine")
        << "output-without-line.sqlite"
        << "Table OutPut in output.mdb has no field VisitingLine.";
    // The words after the colon are SQLite's own text for a corrupt database, passed on in the
    // message.
    QTest::newRow("rows overwritten")
        << "output-garbled-rows.sqlite"
        << "Table OutPut in output.mdb could not be read or written: database disk image is "
           "malformed";
    QTest::newRow("schema overwritten") << "garbled.sqlite"
                                        << "output.mdb is damaged or is not a saved-games file.";
    QTest::newRow("random bytes") << "random.mdb"
                                  << "output.mdb is damaged or is not a saved-games file.";
    QTest::newRow("damaged Access file") << "negative-field-size.mdb"
                                         << "output.mdb is damaged or is not a saved-games file.";
    QTest::newRow("folder") << folder << "output.mdb is a folder, not a saved-games file.";
}

void TestBrokenFiles::savedGamesRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir week;
    const QString path = placeBrokenFile(week, file, QStringLiteral("output.mdb"));
    QVERIFY(!path.isEmpty());
    const QByteArray before = contentOf(path);

    AccessConverter converter(AccessConverter::defaultConverterPath(), std::chrono::seconds(10));
    QCOMPARE(errorMessageOf([&] { SavedGamesStore(path, converter).games(); }), message);
    QCOMPARE(contentOf(path), before);
    // Even a refused file must leave nothing beside it, such as a converted copy or a journal.
    const QStringList entries =
        QDir(week.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(entries, QStringList{QStringLiteral("output.mdb")});
}

// A saved-games file whose archive cannot take the saved games as a new sheet: the new week
// is refused in words, and the file is left as it was, its saved games still there.
void TestBrokenFiles::archivingRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    // The last sheet has the largest signed 64-bit number, so adding one for the next sheet would
    // overflow.
    QTest::newRow("sheet numbers used up")
        << "archive-sheet-numbers-used-up.sqlite"
        << "Table Archive in output.mdb has no sheet number left for another week: its last "
           "sheet is numbered 9223372036854775807.";
    QTest::newRow("a field missing") << "archive-without-sheet.sqlite"
                                     << "Table Archive in output.mdb has no field Sheet.";
    // The part after the colon is SQLite's own report of the broken page, so this row depends on
    // the wording of the SQLite in use.
    QTest::newRow("its pages garbled")
        << "archive-garbled.sqlite"
        << "Table Archive in output.mdb is damaged: On tree page 3 cell 11: Offset 43947 out of "
           "range 4025..4092.";
}

void TestBrokenFiles::archivingRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir week;
    const QString path = placeBrokenFile(week, file, QStringLiteral("output.mdb"));
    QVERIFY(!path.isEmpty());
    const QByteArray before = contentOf(path);

    AccessConverter converter(AccessConverter::defaultConverterPath(), std::chrono::seconds(10));
    SavedGamesStore store(path, converter);
    const QList<SavedGame> games = store.games();
    QCOMPARE(games.size(), 1);
    // The call is made twice, once for the words and once for the type of the exception. The
    // second call also shows that the first refusal left the store usable and the archive as it
    // was. aDamagedArchiveIsSetAside makes the same call after the repair, and there it succeeds.
    QCOMPARE(errorMessageOf([&] { store.archiveOtherWeeks({std::nullopt, 15}, 14); }), message);
    QVERIFY_THROWS_EXCEPTION(DamagedArchive, store.archiveOtherWeeks({std::nullopt, 15}, 14));
    QCOMPARE(store.games(), games);
    // The bytes are compared while the store is still open, so a refused attempt must have been
    // undone by now and not only when the store closes.
    QCOMPARE(contentOf(path), before);
}

void TestBrokenFiles::aDamagedArchiveIsSetAside_data()
{
    // The same files serve again: whatever stops archiving must also be possible to set aside. The
    // message column comes along but is not fetched.
    archivingRefused_data();
}

// The damaged archive goes into a copy of the whole file beside it, page for page, and out of
// the file, which keeps its saved games and archives them afresh.
void TestBrokenFiles::aDamagedArchiveIsSetAside()
{
    QFETCH(QString, file);
    QTemporaryDir week;
    const QString path = placeBrokenFile(week, file, QStringLiteral("output.mdb"));
    QVERIFY(!path.isEmpty());
    const QByteArray before = contentOf(path);
    constexpr qsizetype pageSize = 4096; // of every file here; the first page's header changes

    AccessConverter converter(AccessConverter::defaultConverterPath(), std::chrono::seconds(10));
    SavedGamesStore store(path, converter);
    const QList<SavedGame> games = store.games();
    const QString aside = store.setArchiveAside();
    QCOMPARE(aside, path + ".damaged-archive");
    QCOMPARE(contentOf(aside).size(), before.size());
    // Only the first 4096 bytes are left out of the comparison. The damage in the garbled archive
    // lies on page 3, which starts at byte 2 x 4096 = 8192, so it must be in the copy unchanged.
    QCOMPARE(contentOf(aside).mid(pageSize), before.mid(pageSize));
    QVERIFY(!store.connection().tableNames().contains("Archive"));
    // Without the table Archive the list of sheets is empty and not an error.
    QCOMPARE(store.archivedSheets(), QList<ArchivedSheet>());
    QCOMPARE(store.games(), games);

    store.archiveOtherWeeks({std::nullopt, 15}, 14);
    QCOMPARE(store.games(), QList<SavedGame>());
    const QList<ArchivedSheet> sheets = store.archivedSheets();
    QCOMPARE(sheets.size(), 1);
    // Numbering begins again at 1, even for the file whose old archive had used up its numbers.
    QCOMPARE(sheets[0].sheet, 1);
    QCOMPARE(sheets[0].games, games);
    QCOMPARE(QDir(week.path()).entryList(QDir::Files),
             (QStringList{"output.mdb", "output.mdb.damaged-archive"}));
    // A second connection, opened while the store still is, sees only what has been committed.
    SqliteConnection check(path, SqliteConnection::Mode::ReadOnly);
    QSqlQuery integrity = check.prepare("PRAGMA integrity_check");
    // The check gives a single row, "ok", when it finds nothing wrong, and rows describing the
    // damage otherwise. The file must pass it once the old archive is out, also where that
    // archive's pages were garbled.
    check.exec(integrity, "all");
    QVERIFY(integrity.next());
    QCOMPARE(integrity.value(0).toString(), QStringLiteral("ok"));
}

// This main creates a QCoreApplication, so no display is needed. The .moc file has to be included
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBrokenFiles)
#include "tst_brokenfiles.moc"

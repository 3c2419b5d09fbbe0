/*
 * Runs SavedGamesStore against real files: each case gets a fresh temporary folder and works on
 * output.mdb inside it. Cases often write through one store, let it go out of scope and read
 * through a second, so that what is compared has been through the disk. Where the store's own view
 * is not enough, a plain SqliteConnection builds older table layouts, reads the columns, or plants
 * a trigger that makes a later statement fail. Locks are tested with a second process, which must
 * hold the file before the store is tried and let go of it before the result is read.
 */
#include "support/errormessage.h"
#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/fileformat.h"
#include "data/jetwriter.h"
#include "data/savedgamesstore.h"
#include "data/sqliteconnection.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QtTest>

using namespace quorvane;

namespace {
// The lines cover the three shapes that must survive storage: both set, one set, none set. No team
// appears twice, so a search or replacement by team name hits a predictable number of games. The
// model is left unset.
const QList<SavedGame> games{
    {"Miami Dolphins", "Buffalo Bills", "24", "17", -4.0, 3.0},
    {"Dallas Cowboys", "New York Giants", "20", "21", std::nullopt, 7.0},
    {"Oakland Raiders", "Denver Broncos", "27", "13", std::nullopt, std::nullopt},
};

// Local times in whole seconds. The archive stores them as UTC text in ISO form without
// milliseconds, so a time with a fraction would not compare equal once read back.
const QDateTime firstArchived(QDate(2022, 11, 7), QTime(18, 30));
const QDateTime secondArchived(QDate(2022, 11, 14), QTime(9, 5, 12));

// Gives one "name type" string for each column, in the table's order, such as "HomeLine REAL". A
// table that does not exist gives no rows and so an empty list, not an error.
QStringList columnsOf(const QString& path, const QString& table)
{
    SqliteConnection file(path, SqliteConnection::Mode::ReadOnly);
    QSqlQuery columns = file.prepare("SELECT name, type FROM pragma_table_info(?)");
    columns.addBindValue(table);
    file.exec(columns, table);
    QStringList schema;
    while (columns.next())
        schema << columns.value(0).toString() + " " + columns.value(1).toString();
    return schema;
}

// Moves every saved game to the archive as week's sheet, as the week check does with games that
// record no week when the folder's remembered week was week.
void archiveWeek(SavedGamesStore& store, int week, const QDateTime& archived)
{
    // The current week is set to one past the week archived, merely so that the two differ: for
    // week 9 the call is ({no season, 10}, 9), and games without a week go to a sheet of week 9.
    store.archiveOtherWeeks({std::nullopt, week + 1}, week, archived);
}

// Makes every statement of the given kind fail, as a full disk would.
void refuse(const QString& path, const QString& statement)
{
    // The trigger is part of the file's schema, so it outlives this connection and acts on stores
    // opened later. ABORT undoes the failing statement but leaves its transaction open; whatever
    // earlier statements did is undone only if the store rolls back.
    SqliteConnection file(path, SqliteConnection::Mode::ReadWrite);
    // The statement is spliced in because SQL cannot bind keywords or table names: "BEFORE INSERT
    // ON OutPut" gives "CREATE TRIGGER refuse BEFORE INSERT ON OutPut BEGIN ...". SQLite triggers
    // fire once per row, so a refused DELETE needs at least one row in the table to fail.
    QSqlQuery trigger = file.prepare(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT "
                                                    "RAISE(ABORT, 'disk full'); END")
                                         .arg(statement));
    file.exec(trigger, "trigger");
}

// A missing file and an empty one both give an empty array, so a case that must tell them apart
// also lists the folder.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// QtTest runs the private slots as cases, and a slot ending in _data supplies the rows for the
// slot of the same name. Cases share the converter but no files, so they do not depend on their
// order.
class SavedGamesStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each case and before each row of a case with data. Assigning the new folder
    // destroys the previous one along with its files.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void missingFileIsCreatedEmpty();
    void gamesComeBackAsSaved();
    void eachGameRecordsTheWeekItWasSavedFor();
    void theGamesOfOtherWeeksAreArchivedByTheirWeek();
    void olderFilesGetTheColumnsOfTheWeek();
    void gamesNamingEitherTeam();
    void accessFileIsConvertedOnceWithABackup();
    void anEarlierBackupIsNeverOverwritten();
    void accessFileWithoutTheTableIsLeftAlone();
    void aFailedSaveLeavesTheGamesAsTheyWere();
    void refusedFiles_data();
    void refusedFiles();
    void archiveKeepsEachSheetAsItWas();
    void anEmptySheetIsNotArchived();
    void theArchiveKeepsTheLatest52Sheets();
    void aFailedArchiveLeavesBothAsTheyWere_data();
    void aFailedArchiveLeavesBothAsTheyWere();
    void aForeignArchiveTableIsRefused();
    void sheetNumbersBeyondAnIntReadBackWhole();
    void aLockOfAnotherProgramIsNamed_data();
    void aLockOfAnotherProgramIsNamed();
    void aLookChangesNothing_data();
    void aLookChangesNothing();
    void theModelIsKeptAndOldRowsHaveNone();

private:
    // Worked out on each call because m_dir is replaced for each case. The name keeps its .mdb
    // ending whether the content is Access or SQLite.
    QString path() const { return m_dir->filePath("output.mdb"); }

    std::unique_ptr<QTemporaryDir> m_dir; // a folder of its own for every case
    AccessConverter m_converter;
};

// The store lives in an inner block so that it is closed before the folder is listed; a journal or
// half-made file left behind would show up in that list.
void SavedGamesStoreTest::missingFileIsCreatedEmpty()
{
    {
        SavedGamesStore store(path(), m_converter);
        QCOMPARE(store.count(), 0);
        QCOMPARE(store.convertedBackupPath(), QString());
    }
    QCOMPARE(detectFileFormat(path()), FileFormat::Sqlite);
    // Nothing is left beside it from the making.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"output.mdb"});
    QCOMPARE(columnsOf(path(), "OutPut"),
             QStringList({"HomeTeam TEXT", "VisitingTeam TEXT", "PFHomeTeam TEXT",
                          "PFVisitingTeam TEXT", "HomeLine REAL", "VisitingLine REAL",
                          "Season INTEGER", "Week INTEGER", "Model TEXT"}));
}

// Covers the three forms of the week: with a season, not given, and without a season. The
// replacement of games[2] finds no earlier game of its teams and so simply appends.
void SavedGamesStoreTest::eachGameRecordsTheWeekItWasSavedFor()
{
    {
        SavedGamesStore store(path(), m_converter);
        store.add(games[0], SavedFor{2022, 9});
        store.add(games[1]);
        store.replaceGamesOfTeams(games[2], SavedFor{std::nullopt, 10});
    }
    SavedGamesStore reopened(path(), m_converter);
    QCOMPARE(reopened.games(), games);
    QCOMPARE(reopened.weeksSavedFor(),
             QList<std::optional<SavedFor>>(
                 {SavedFor{2022, 9}, std::nullopt, SavedFor{std::nullopt, 10}}));
    // Replacing a game records the week of the new one.
    reopened.replaceGamesOfTeams(games[0], SavedFor{2022, 10});
    // A replacement deletes the old row and appends the new one, so games[0] moves from first
    // place to last, and its week with it.
    QCOMPARE(reopened.weeksSavedFor().last(), std::optional<SavedFor>(SavedFor{2022, 10}));
}

// The games of another week go to the archive, a sheet for each week and season they were saved
// for; those of the week go nowhere, and those that record no week only when told which week
// they were saved for.
void SavedGamesStoreTest::theGamesOfOtherWeeksAreArchivedByTheirWeek()
{
    SavedGamesStore store(path(), m_converter);
    const SavedGame unrecorded{"Chicago Bears", "Detroit Lions", "17", "20", 3.5, std::nullopt};
    const SavedGame thisWeek{"Green Bay Packers", "Minnesota Vikings", "24", "21", -1.5,
                             std::nullopt};
    // The saves are interleaved on purpose: the two games of week 9 stand first and last, and must
    // still end up together in one sheet.
    store.add(games[0], SavedFor{2022, 9});
    store.add(unrecorded);
    store.add(games[1], SavedFor{2021, 10}); // a folder built for another season
    store.add(thisWeek, SavedFor{2022, 10});
    store.add(games[2], SavedFor{2022, 9});

    // With no remembered week given, the game without a week stays where it is. Season counts as
    // well as number: {2021, 10} is not {2022, 10}, so that game goes to a sheet of its own.
    QVERIFY(store.archiveOtherWeeks({2022, 10}, std::nullopt, firstArchived));
    QCOMPARE(store.games(), QList<SavedGame>({unrecorded, thisWeek}));
    QCOMPARE(store.archivedSheets(),
             QList<ArchivedSheet>({{1, 9, firstArchived, {games[0], games[2]}, 2022},
                                   {2, 10, firstArchived, {games[1]}, 2021}}));
    // The result tells whether anything was moved. What remains is this week's game and one whose
    // week is unknown, so the answer is false.
    QVERIFY(!store.archiveOtherWeeks({2022, 10}, std::nullopt, secondArchived));

    // Now that week 9 is given as the remembered week, the game without a week goes to a third
    // sheet. Its season stays unset, since the remembered week carries none.
    QVERIFY(store.archiveOtherWeeks({2022, 10}, 9, secondArchived));
    QCOMPARE(store.games(), QList<SavedGame>{thisWeek});
    QCOMPARE(store.archivedSheets().last(),
             (ArchivedSheet{3, 9, secondArchived, {unrecorded}, std::nullopt}));

    // A week file that names no season: the games saved for it have none either.
    store.add(games[0], SavedFor{std::nullopt, 11});
    // The game saved for {2022, 10} differs from {no season, 11} and goes; the one saved for {no
    // season, 11} matches and stays. The remembered week 10 has no effect here, because both games
    // record a week.
    QVERIFY(store.archiveOtherWeeks({std::nullopt, 11}, 10, secondArchived));
    QCOMPARE(store.games(), QList<SavedGame>{games[0]});
    QCOMPARE(store.archivedSheets().last().games, QList<SavedGame>{thisWeek});
    QVERIFY(!store.archiveOtherWeeks({std::nullopt, 11}, 10, secondArchived));
}

// A file of an earlier version has neither the week of its games nor the season of its sheets:
// it gets the columns, empty, and its games and sheets read back as they were.
void SavedGamesStoreTest::olderFilesGetTheColumnsOfTheWeek()
{
    {
        // The older layout is written by hand, since a store would create its tables with the
        // newer columns. The block closes the connection before the bytes are taken as the
        // reference.
        SqliteConnection file(path(), SqliteConnection::Mode::ReadWrite);
        for (const char* create :
             {"CREATE TABLE OutPut (HomeTeam TEXT, VisitingTeam TEXT, PFHomeTeam TEXT, "
              "PFVisitingTeam TEXT, HomeLine REAL, VisitingLine REAL)",
              "CREATE TABLE Archive (Sheet INTEGER, Week INTEGER, Archived TEXT, HomeTeam TEXT, "
              "VisitingTeam TEXT, PFHomeTeam TEXT, PFVisitingTeam TEXT, HomeLine REAL, "
              "VisitingLine REAL)",
              "INSERT INTO OutPut VALUES ('Miami Dolphins', 'Buffalo Bills', '24', '17', -4, 3)",
              "INSERT INTO Archive VALUES (1, 8, '2022-11-07T17:30:00Z', 'Dallas Cowboys', "
              "'New York Giants', '20', '21', NULL, 7)"}) {
            QSqlQuery statement = file.prepare(create);
            file.exec(statement, "OutPut");
        }
    }
    // Taken before the store is opened, so that the later comparison covers the opening as well as
    // the reads.
    const QByteArray before = contents(path());
    SavedGamesStore store(path(), m_converter);
    QCOMPARE(store.games(), games.mid(0, 1));
    QCOMPARE(store.weeksSavedFor(), QList<std::optional<SavedFor>>{std::nullopt});
    const QList<ArchivedSheet> sheets = store.archivedSheets();
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(sheets[0].games, games.mid(1, 1));
    QCOMPARE(sheets[0].season, std::nullopt);
    // Reading changes nothing; the first change adds the columns.
    QCOMPARE(contents(path()), before);
    // One save brings both tables up to date, not just the one it writes to.
    store.add(games[2], SavedFor{2022, 9});
    // Skips the six columns of the old layout, so that just the added ones are compared; for
    // Archive the old layout has nine.
    QCOMPARE(columnsOf(path(), "OutPut").mid(6),
             QStringList({"Season INTEGER", "Week INTEGER", "Model TEXT"}));
    QCOMPARE(columnsOf(path(), "Archive").mid(9), QStringList({"Season INTEGER", "Model TEXT"}));
    QCOMPARE(store.archivedSheets(), sheets);

    // The old game goes as the remembered week's; the new sheet records its season.
    QVERIFY(store.archiveOtherWeeks({2022, 10}, 9, secondArchived));
    // Numbering goes on from the old sheet 1. Both games belong to week 9, but one records season
    // 2022 and the other none, so they make two sheets and not one.
    QCOMPARE(store.archivedSheets().mid(1),
             QList<ArchivedSheet>({{2, 9, secondArchived, {games[2]}, 2022},
                                   {3, 9, secondArchived, {games[0]}, std::nullopt}}));
}

void SavedGamesStoreTest::gamesComeBackAsSaved()
{
    {
        SavedGamesStore store(path(), m_converter);
        for (const SavedGame& game : games)
            store.add(game);
    }
    // A second store on the same file, so the comparison covers the order of the games and the
    // unset lines as they were stored.
    SavedGamesStore reopened(path(), m_converter);
    QCOMPARE(reopened.count(), 3);
    QCOMPARE(reopened.games(), games);
    reopened.ClearSavedGames();
    QCOMPARE(reopened.count(), 0);
    reopened.ClearSavedGames(); // an empty table stays empty
    QCOMPARE(reopened.count(), 0);
}

// A search matches either name in either column. Buffalo is the visitor in the first game and
// Dallas the home team in the second, which makes two matches; Denver, a visitor, makes one beside
// a name that matches nothing.
void SavedGamesStoreTest::gamesNamingEitherTeam()
{
    SavedGamesStore store(path(), m_converter);
    for (const SavedGame& game : games)
        store.add(game);
    // As home team, as visiting team, and a name that is nowhere.
    QCOMPARE(store.gamesNaming("Buffalo Bills", "Dallas Cowboys").size(), 2);
    QCOMPARE(store.gamesNaming("Nowhere", "Denver Broncos").size(), 1);
    QCOMPARE(store.gamesNaming("Nowhere", "Elsewhere").size(), 0);
    // Names are values, never query text.
    QCOMPARE(store.gamesNaming("' OR 1=1 --", "x").size(), 0);

    // Giving the same name twice searches for one team. Each team is in one game here, so first()
    // has an element to return, and the removal must leave the other two games in their order.
    store.remove(store.gamesNaming("Dallas Cowboys", "Dallas Cowboys").first());
    QCOMPARE(store.games(), QList<SavedGame>({games[0], games[2]}));
}

void SavedGamesStoreTest::accessFileIsConvertedOnceWithABackup()
{
    // The original bytes are read before any store is opened, because opening replaces the Access
    // file under the same name.
    writeJetFile(path(), {accessSavedGames(games)});
    const QByteArray original = contents(path());
    {
        SavedGamesStore store(path(), m_converter);
        QCOMPARE(store.convertedBackupPath(), m_dir->filePath("output.mdb.bak"));
        QCOMPARE(store.games(), games);
    }
    QCOMPARE(detectFileFormat(path()), FileFormat::Sqlite);
    // The backup must be the old file byte for byte, not a rewritten copy of its games.
    QCOMPARE(contents(m_dir->filePath("output.mdb.bak")), original);

    // The file is SQLite by now, so this opening converts nothing and makes no second backup; the
    // folder listing below would show one as output.mdb.bak.2.
    SavedGamesStore again(path(), m_converter);
    QCOMPARE(again.convertedBackupPath(), QString()); // told once only
    QCOMPARE(again.games(), games);
    // Older software did not record the week a game was saved for.
    QCOMPARE(again.weeksSavedFor(), QList<std::optional<SavedFor>>(3, std::nullopt));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             QStringList({"output.mdb", "output.mdb.bak"}));
}

// With output.mdb.bak already taken, the new backup moves on to output.mdb.bak.2, and the older
// one keeps its content.
void SavedGamesStoreTest::anEarlierBackupIsNeverOverwritten()
{
    QFile earlier(m_dir->filePath("output.mdb.bak"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier backup");
    // Closing writes out the buffered bytes, so the earlier backup is complete on disk before the
    // store looks for a free name.
    earlier.close();
    writeJetFile(path(), {accessSavedGames(games.mid(0, 1))});

    SavedGamesStore store(path(), m_converter);
    QCOMPARE(store.convertedBackupPath(), m_dir->filePath("output.mdb.bak.2"));
    QCOMPARE(contents(m_dir->filePath("output.mdb.bak")), QByteArray("an earlier backup"));
    QCOMPARE(store.count(), 1);
}

// A readable Access file that lacks OutPut makes the constructor throw. The refusal comes without
// a trace: the bytes are unchanged, and the folder holds neither a backup nor a partly converted
// file.
void SavedGamesStoreTest::accessFileWithoutTheTableIsLeftAlone()
{
    writeJetFile(path(), {Table{"Other", {{"Name", ColumnType::Text}}, {{"x"}}}});
    const QByteArray original = contents(path());
    QCOMPARE(errorMessageOf([&] { SavedGamesStore store(path(), m_converter); }),
             QStringLiteral("output.mdb has no table OutPut."));
    QCOMPARE(contents(path()), original);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"output.mdb"});
}

void SavedGamesStoreTest::aFailedSaveLeavesTheGamesAsTheyWere()
{
    {
        SavedGamesStore store(path(), m_converter);
        for (const SavedGame& game : games)
            store.add(game);
    }
    {
        // A disk that refuses every new row, as a full one would.
        refuse(path(), "BEFORE INSERT ON OutPut");
    }
    // Opened after the trigger is in place. The game below names Miami and Dallas, who are in two
    // different saved games, so the replacement deletes two rows before its one insert is refused.
    // Without the rollback only Oakland against Denver would be left.
    SavedGamesStore store(path(), m_converter);
    QVERIFY_THROWS_EXCEPTION(
        DataError,
        store.replaceGamesOfTeams({"Miami Dolphins", "Dallas Cowboys", "1", "2", 1.0, 2.0},
                                  SavedFor{2000, 9}));
    QCOMPARE(store.games(), games); // the deletion was rolled back with the append
}

// An empty content marks the row that needs a folder in place of a file; refusedFiles branches on
// that.
void SavedGamesStoreTest::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a database") << QByteArray("saved games, as text")
                                    << "output.mdb is damaged or is not a saved-games file.";
    QTest::newRow("a folder") << QByteArray() << "output.mdb is a folder, not a saved-games file.";
}

void SavedGamesStoreTest::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (content.isEmpty()) {
        QVERIFY(QDir(m_dir->path()).mkdir("output.mdb"));
    } else {
        // The inner scope closes the file, so its text is on disk before the store tries to open
        // it.
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(errorMessageOf([&] { SavedGamesStore store(path(), m_converter); }), message);
    // A file that is refused must keep its bytes. The folder row has no bytes to compare.
    if (!content.isEmpty())
        QCOMPARE(contents(path()), content);
}

void SavedGamesStoreTest::archiveKeepsEachSheetAsItWas()
{
    SavedGamesStore store(path(), m_converter);
    for (const SavedGame& game : games)
        store.add(game);
    // The games were added without a week, so archiveWeek puts the three of them into one sheet,
    // in the order they were saved.
    archiveWeek(store, 9, firstArchived);
    QCOMPARE(store.count(), 0);
    // The season is left out and so unset: these games recorded none, and the sheet must not
    // invent one.
    const ArchivedSheet first{1, 9, firstArchived, games};
    QCOMPARE(store.archivedSheets(), QList<ArchivedSheet>{first});

    store.add(games[1]);
    archiveWeek(store, 10, secondArchived);
    QCOMPARE(store.count(), 0);
    const ArchivedSheet second{2, 10, secondArchived, {games[1]}};
    QCOMPARE(store.archivedSheets(), QList<ArchivedSheet>({first, second}));
    // Clearing on request keeps nothing back.
    store.add(games[2]);
    // Clearing empties OutPut without making a third sheet, unlike archiving, which moves the
    // games.
    store.ClearSavedGames();
    QCOMPARE(store.archivedSheets(), QList<ArchivedSheet>({first, second}));

    // OutPut keeps the six fields of older files, then the week each game was saved for and the
    // model that predicted it; the archive sits beside it.
    QCOMPARE(columnsOf(path(), "OutPut"),
             QStringList({"HomeTeam TEXT", "VisitingTeam TEXT", "PFHomeTeam TEXT",
                          "PFVisitingTeam TEXT", "HomeLine REAL", "VisitingLine REAL",
                          "Season INTEGER", "Week INTEGER", "Model TEXT"}));
    QCOMPARE(columnsOf(path(), "Archive"),
             QStringList({"Sheet INTEGER", "Week INTEGER", "Archived TEXT", "HomeTeam TEXT",
                          "VisitingTeam TEXT", "PFHomeTeam TEXT", "PFVisitingTeam TEXT",
                          "HomeLine REAL", "VisitingLine REAL", "Season INTEGER", "Model TEXT"}));
    // Read with a plain connection, since the store would turn the stored text and nulls back into
    // its own types and hide how they are kept.
    SqliteConnection file(path(), SqliteConnection::Mode::ReadOnly);
    // Ordered by rowid, the first two rows are the first two games of sheet 1, with home lines of
    // -4.0 and null.
    QSqlQuery stored = file.prepare("SELECT Archived, HomeLine FROM Archive ORDER BY rowid");
    file.exec(stored, "Archive");
    QVERIFY(stored.next());
    // Stored in UTC, the time means the same moment even when the file is read in another time
    // zone.
    QCOMPARE(stored.value(0).toString(), firstArchived.toUTC().toString(Qt::ISODate));
    QCOMPARE(stored.value(1), QVariant(-4.0));
    QVERIFY(stored.next());
    QVERIFY(stored.value(1).isNull()); // an unset line stays unset
}

void SavedGamesStoreTest::anEmptySheetIsNotArchived()
{
    SavedGamesStore store(path(), m_converter);
    // With no games to move, not even the Archive table is made.
    archiveWeek(store, 9, firstArchived);
    QCOMPARE(store.archivedSheets(), QList<ArchivedSheet>());
    QVERIFY(!store.connection().tableNames().contains("Archive"));

    store.add(games[0]);
    archiveWeek(store, 10, firstArchived);
    // The call before this one emptied OutPut, so week 11 adds no sheet and the archive still ends
    // with week 10.
    archiveWeek(store, 11, secondArchived);
    QCOMPARE(store.archivedSheets(), QList<ArchivedSheet>({{1, 10, firstArchived, {games[0]}}}));
}

// Archives one sheet more than the limit. The names carry the week's number, so the checks can
// tell which sheets survived and that games stayed with their own sheet.
void SavedGamesStoreTest::theArchiveKeepsTheLatest52Sheets()
{
    SavedGamesStore store(path(), m_converter);
    for (int week = 1; week <= 53; ++week) {
        store.add({QStringLiteral("Home %1").arg(week), "Visitor", "20", "17", -3.0, std::nullopt});
        store.add({"Second", QStringLiteral("Visitor %1").arg(week), "21", "7", std::nullopt, 1.0});
        archiveWeek(store, week, firstArchived.addDays(qint64(7) * week));
    }
    const QList<ArchivedSheet> sheets = store.archivedSheets();
    // The limit counts sheets, not rows: 52 sheets of two games are 104 rows. The remaining sheets
    // keep their numbers, so they run from 2 to 53 and are not renumbered from 1.
    QCOMPARE(sheets.size(), 52);
    QCOMPARE(sheets.first().sheet, 2); // the first sheet went when the 53rd came
    QCOMPARE(sheets.first().week, 2);
    QCOMPARE(sheets.first().games.size(), 2);
    QCOMPARE(sheets.first().games[0].homeTeam, QStringLiteral("Home 2"));
    QCOMPARE(sheets.last().sheet, 53);
    QCOMPARE(sheets.last().archived, firstArchived.addDays(qint64(7) * 53));
    QCOMPARE(sheets.last().games[1].visitingTeam, QStringLiteral("Visitor 53"));
}

// The text of each row goes into refuse() and breaks the move at a different step: copying the
// games into the archive, or deleting them from OutPut. A game must end up neither in both tables
// nor in neither.
void SavedGamesStoreTest::aFailedArchiveLeavesBothAsTheyWere_data()
{
    QTest::addColumn<QString>("refused");
    QTest::newRow("the archive cannot grow") << "BEFORE INSERT ON Archive";
    QTest::newRow("the saved games cannot be cleared") << "BEFORE DELETE ON OutPut";
}

void SavedGamesStoreTest::aFailedArchiveLeavesBothAsTheyWere()
{
    QFETCH(QString, refused);
    QList<ArchivedSheet> before;
    {
        SavedGamesStore store(path(), m_converter);
        store.add(games[0]);
        // Makes the Archive table exist before refuse() is called, since SQLite cannot create a
        // trigger on a missing table. It also gives the archive a sheet that the failed move could
        // damage.
        archiveWeek(store, 8, firstArchived);
        // OutPut needs rows again after the first archiving, or the trigger on deletion would have
        // nothing to fire on.
        for (const SavedGame& game : games)
            store.add(game);
        before = store.archivedSheets();
    }
    refuse(path(), refused);

    SavedGamesStore store(path(), m_converter);
    QVERIFY_THROWS_EXCEPTION(DataError, archiveWeek(store, 9, secondArchived));
    QCOMPARE(store.games(), games);
    QCOMPARE(store.archivedSheets(), before);
}

void SavedGamesStoreTest::aForeignArchiveTableIsRefused()
{
    {
        SavedGamesStore store(path(), m_converter);
        store.add(games[0]);
        // Takes the name Archive for a table with none of the expected columns, before the store
        // has had a reason to make its own.
        QSqlQuery other = store.connection().prepare("CREATE TABLE Archive (Note TEXT)");
        store.connection().exec(other, "Archive");
    }
    SavedGamesStore store(path(), m_converter);
    // The mismatch is found before a game is lost: the message names the missing field, and OutPut
    // still holds its game. Reading the archive fails as well and does not pass for an empty one.
    QCOMPARE(errorMessageOf([&] { archiveWeek(store, 9, firstArchived); }),
             QStringLiteral("Table Archive in output.mdb has no field Sheet."));
    QCOMPARE(store.games(), games.mid(0, 1));
    QVERIFY_THROWS_EXCEPTION(DataError, store.archivedSheets());
}

// Other software may number its sheets as high as SQLite's integers go.
void SavedGamesStoreTest::sheetNumbersBeyondAnIntReadBackWhole()
{
    // Above 2,147,483,647, the largest 32-bit int. Cut down to an int it would come back as
    // -1,294,967,296.
    const qint64 high = 3'000'000'000;
    {
        SavedGamesStore store(path(), m_converter);
        store.add(games[0]);
        archiveWeek(store, 9, firstArchived);
        // The update has no WHERE clause because the archive holds a single row at this point.
        QSqlQuery renumber = store.connection().prepare("UPDATE Archive SET Sheet = ?");
        renumber.addBindValue(high);
        store.connection().exec(renumber, "Archive");
        store.add(games[1]);
        // The next number is one above the highest stored, here 3,000,000,001, so the addition
        // must be done in 64 bits too.
        archiveWeek(store, 10, secondArchived);
    }
    SavedGamesStore store(path(), m_converter);
    const QList<ArchivedSheet> sheets = store.archivedSheets();
    QCOMPARE(sheets.size(), 2);
    QCOMPARE(sheets[0].sheet, high);
    QCOMPARE(sheets[0].games, games.mid(0, 1));
    QCOMPARE(sheets[1].sheet, high + 1);
    QCOMPARE(sheets[1].games, games.mid(1, 1));
}

namespace {
// Another program holding output.mdb locked for as long as the object lives.
class LockingProgram {
public:
    // Starts the helper found beside the test program and returns once it reports the lock. It
    // does not throw if that fails, so the caller must check locked() before relying on the lock.
    LockingProgram(const QString& path, const QString& kind)
    {
        m_program.start(QDir(QCoreApplication::applicationDirPath()).filePath("saved-games-locker"),
                        {path, kind});
        // Output can arrive in pieces, so it is gathered until the whole line is there. The wait
        // ends the loop after ten seconds of silence, or when the child exits.
        while (!m_said.contains("locked\n") && m_program.waitForReadyRead(10'000))
            m_said += m_program.readAllStandardOutput();
    }
    // Closes the child's input, then waits up to ten seconds for it to exit. The wait matters: the
    // checks after the block read the file and need the lock gone.
    ~LockingProgram()
    {
        m_program.closeWriteChannel();
        m_program.waitForFinished(10'000);
    }
    LockingProgram(const LockingProgram&) = delete;
    LockingProgram& operator=(const LockingProgram&) = delete;

    bool locked() const { return m_said.contains("locked\n"); }

private:
    QProcess m_program;
    QByteArray m_said;
};

// What is tried while the lock is held. The first two open a store of their own, for writing and
// read-only; LookingByCommand runs the command-line tool; the last three use a store opened before
// the lock was taken.
enum class Doing { Opening, Looking, LookingByCommand, Saving, Clearing, Archiving };
} // namespace

// The two locks differ in what they shut out: "exclusive" blocks reading too, while "write" blocks
// changes but lets both kinds of looking succeed.
void SavedGamesStoreTest::aLockOfAnotherProgramIsNamed_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<Doing>("doing");
    QTest::addColumn<QString>("message"); // "(no error)" where it works
    const QString inUse =
        QStringLiteral("output.mdb is in use by another program; nothing was changed.");
    // A program changing the file: nobody else may read it meanwhile.
    QTest::newRow("opening while it changes the file") << "exclusive" << Doing::Opening << inUse;
    QTest::newRow("looking while it changes the file") << "exclusive" << Doing::Looking << inUse;
    // The tool's error output is compared whole, so the expected text includes its prefix and the
    // final newline.
    QTest::newRow("quorvane-data saved while it changes the file")
        << "exclusive" << Doing::LookingByCommand << "quorvane-data: " + inUse + '\n';
    // A program about to change the file: others may still read it, but not change it.
    QTest::newRow("saving while it is about to change the file")
        << "write" << Doing::Saving << inUse;
    QTest::newRow("clearing while it is about to change the file")
        << "write" << Doing::Clearing << inUse;
    QTest::newRow("archiving while it is about to change the file")
        << "write" << Doing::Archiving << inUse;
    QTest::newRow("looking while it is about to change the file")
        << "write" << Doing::Looking << "(no error)";
    // The command reports through its error output, so success is an empty string here and not
    // "(no error)". The same emptiness selects exit code 0.
    QTest::newRow("quorvane-data saved while it is about to change the file")
        << "write" << Doing::LookingByCommand << QString();
}

// Another program's lock on output.mdb is named as such, not as damage, and nothing changes.
void SavedGamesStoreTest::aLockOfAnotherProgramIsNamed()
{
    QFETCH(QString, lock);
    QFETCH(Doing, doing);
    QFETCH(QString, message);
    // Held by pointer so that it can be closed early: the rows that open a store themselves start
    // with no other connection of this process on the file.
    auto store = std::make_unique<SavedGamesStore>(path(), m_converter);
    store->add(games[0]);
    store->add(games[1]);
    if (doing == Doing::Opening || doing == Doing::Looking)
        store.reset();
    // Read before the lock is taken, so that it shows the file as the other program found it.
    const QByteArray before = contents(path());

    {
        const LockingProgram other(path(), lock);
        QVERIFY(other.locked());
        switch (doing) {
        case Doing::Opening:
            // Opening and reading are one expression, so an error from either step counts as the
            // answer.
            QCOMPARE(errorMessageOf([&] { SavedGamesStore(path(), m_converter).games(); }),
                     message);
            break;
        case Doing::Looking:
            QCOMPARE(
                errorMessageOf([&] {
                    SavedGamesStore(path(), m_converter, SavedGamesStore::Access::ReadOnly).games();
                }),
                message);
            break;
        case Doing::LookingByCommand: {
            const ToolRun saved = runQuorvaneData({"saved"}, {.folder = m_dir->path()});
            QCOMPARE(saved.err(), message);
            QCOMPARE(saved.exitCode, message.isEmpty() ? 0 : 1);
            break;
        }
        case Doing::Saving:
            // Neither team of games[2] is saved yet, so this would be a plain insert; it is
            // refused for the lock alone.
            QCOMPARE(errorMessageOf([&] {
                         store->replaceGamesOfTeams(games[2], SavedFor{2022, 9});
                     }),
                     message);
            break;
        case Doing::Clearing:
            QCOMPARE(errorMessageOf([&] { store->ClearSavedGames(); }), message);
            break;
        case Doing::Archiving:
            // Both saved games record no week, so a remembered week of 9 would move them. Without
            // it there would be nothing to archive and no proof that the lock stops the move.
            QCOMPARE(errorMessageOf([&] {
                         store->archiveOtherWeeks({std::nullopt, 10}, 9, firstArchived);
                     }),
                     message);
            break;
        }
    }
    // Compared after the block has ended the other program. A fresh store then shows that the file
    // still opens and holds its two games.
    QCOMPARE(contents(path()), before);
    QCOMPARE(SavedGamesStore(path(), m_converter).games(), games.mid(0, 2));
}

void SavedGamesStoreTest::aLookChangesNothing_data()
{
    QTest::addColumn<bool>("access"); // else no file at all
    QTest::newRow("no file") << false;
    QTest::newRow("an Access file of older software") << true;
}

// quorvane-data's saved, report and graded look at output.mdb and leave it as it is: a missing
// one is not made, an Access one not converted.
void SavedGamesStoreTest::aLookChangesNothing()
{
    QFETCH(bool, access);
    if (access)
        writeJetFile(path(), {accessSavedGames(games)});
    // Empty when there is no file; the folder listing at the end is what shows that none was made.
    const QByteArray before = contents(path());
    {
        // Read-only access reads the games straight from an Access file and treats a missing file
        // as one without games. Neither has an archive, and neither yields a backup path.
        const SavedGamesStore store(path(), m_converter, SavedGamesStore::Access::ReadOnly);
        QCOMPARE(store.games(), access ? games : QList<SavedGame>());
        QCOMPARE(store.archivedSheets(), QList<ArchivedSheet>());
        QCOMPARE(store.convertedBackupPath(), QString());
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             access ? QStringList{"output.mdb"} : QStringList());
    QCOMPARE(contents(path()), before);
}

void SavedGamesStoreTest::theModelIsKeptAndOldRowsHaveNone()
{
    // A file as the program wrote it before it recorded the model: OutPut and Archive without
    // the column, a game in each.
    {
        // The rows are inserted without naming columns, so their values must follow the order of
        // the CREATE statements. The connection closes before the store opens the file.
        SqliteConnection file(path(), SqliteConnection::Mode::ReadWrite);
        for (const char* statement :
             {"CREATE TABLE OutPut (HomeTeam TEXT, VisitingTeam TEXT, PFHomeTeam TEXT, "
              "PFVisitingTeam TEXT, HomeLine REAL, VisitingLine REAL)",
              "INSERT INTO OutPut VALUES ('Miami Dolphins', 'Buffalo Bills', '24', '17', -4, 3)",
              "CREATE TABLE Archive (Sheet INTEGER, Week INTEGER, Archived TEXT, HomeTeam TEXT, "
              "VisitingTeam TEXT, PFHomeTeam TEXT, PFVisitingTeam TEXT, HomeLine REAL, "
              "VisitingLine REAL)",
              "INSERT INTO Archive VALUES (1, 8, '2022-10-31T18:30:00Z', 'Dallas Cowboys', "
              "'New York Giants', '20', '21', NULL, 7)"}) {
            QSqlQuery query = file.prepare(QString::fromLatin1(statement));
            file.exec(query, "OutPut");
        }
    }
    SavedGamesStore store(path(), m_converter);
    // Opening for writing does not add the column by itself, so the store must read rows from a
    // table without it and give them an empty model.
    QVERIFY(!store.recordsModels());
    QCOMPARE(store.games(), QList<SavedGame>{games[0]});
    QCOMPARE(store.games().first().model, QString());
    QCOMPARE(store.archivedSheets().first().games, QList<SavedGame>{games[1]});

    // The next save brings the column; the old row stays without a model.
    SavedGame byRatings = games[2];
    byRatings.model = QStringLiteral("Ratings");
    store.add(byRatings);
    QVERIFY(store.recordsModels());
    QCOMPARE(store.games(), (QList<SavedGame>{games[0], byRatings}));
    QCOMPARE(columnsOf(path(), "OutPut").last(), QStringLiteral("Model TEXT"));

    // Archived, each game keeps its model, and the old sheet gets the column too.
    QVERIFY(store.archiveOtherWeeks({2022, 10}, 9, secondArchived));
    // Neither game recorded a week, so the remembered week 9 takes both into one new sheet, in
    // saved order. One has a model and the other none, and the difference must survive the move.
    const QList<ArchivedSheet> sheets = store.archivedSheets();
    QCOMPARE(sheets.size(), 2);
    QCOMPARE(sheets[0].games, QList<SavedGame>{games[1]});
    QCOMPARE(sheets[1].games, (QList<SavedGame>{games[0], byRatings}));
    QCOMPARE(columnsOf(path(), "Archive").last(), QStringLiteral("Model TEXT"));
}

// Gives the tests a QCoreApplication without a display, which applicationDirPath() needs to find
// the locking helper. The moc file comes last because the class with Q_OBJECT is defined in this
// source and not in a header.
QTEST_GUILESS_MAIN(SavedGamesStoreTest)
#include "tst_savedgamesstore.moc"

/*
 * Runs the week check against real week folders and looks at what it leaves behind. A test writes
 * or builds a folder, often seeds a remembered week and a saved game, then calls synchroniseWeek,
 * which compares the week in football.drb with the remembered one. The outcome shows in three
 * places: the returned flag (true when the saved games were cleared), the remembered week, and the
 * saved games with their archive. The settings are shared by the whole process, so init renews
 * them before a test runs. In the tables with a message column, an empty message means the row
 * must succeed.
 */
#include "data/dataerror.h"
#include "data/settingsstore.h"
#include "data/sqliteconnection.h"
#include "data/weekfolder.h"
#include "savedgames/gamesaving.h"
#include "savedgames/rememberedweeks.h"
#include "savedgames/weekcheck.h"
#include "errormessage.h"
#include "temporarysettings.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QtTest>

using namespace quorvane;

// Lets the expected season, which may be none, be a column of theSeasonOfTheWeekFile_data and be
// fetched back from it.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// Filler for the week files: no check here reads these numbers back.
const QList<WeekFolderFixture::Team> teams{{1, "Home Club", 24.5, 17.0, 3.0, -1.0},
                                           {2, "Road Club", 20.0, 21.5, 1.0, 0.0}};
// weekCheck compares the archived game with this one as a whole, so its fields have to survive
// being saved, moved to the archive and read again.
const SavedGame savedGame{"Home Club", "Road Club", "26", "18", 3.0, std::nullopt};

// Opens the folder as a start of the program does and checks its week.
bool openAndCheck(const QString& folder)
{
    // A new WeekFolder for each call, so that a week file rewritten between two calls is not seen
    // through an object opened before the change.
    WeekFolder week(folder);
    return synchroniseWeek(week);
}

int weekIn(const QString& folder)
{
    return folderWeek(WeekFolder(folder)).week;
}

// Counts through a folder opened anew, so the result shows what reached the disk and not what one
// object holds in memory.
int savedGamesIn(const QString& folder)
{
    return WeekFolder(folder).savedGames().count();
}

// Adds the game without checking the week, which leaves it to the test whether the check comes
// before or after the save.
void saveOneIn(const QString& folder)
{
    WeekFolder(folder).savedGames().add(savedGame);
}
} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row of that table. A new table test needs both slots, spelled alike.
class WeekCheckTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void settingNeverWrittenReadsEmpty();
    void aSettingThatCannotBeWrittenIsReported();
    void anEmptyLockOfTheSettingsIsTakenOver();
    void weekNumber_data();
    void weekNumber();
    void seasonWeek_data();
    void seasonWeek();
    void weekCheck_data();
    void weekCheck();
    void emptyWeekTableStopsTheStartUp();
    void aWeekOutsideTheSeasonChangesNothing_data();
    void aWeekOutsideTheSeasonChangesNothing();
    void aLaterWeekFileClearsTheSavedGamesOnce();
    void aCopiedFolderBuiltForALaterWeekFilesItsGamesUnderTheirWeek();
    void theSeasonOfTheWeekFile_data();
    void theSeasonOfTheWeekFile();
    void aFailedClearKeepsTheWeekAndTheGames();
    void settingsThatCannotBeWrittenAreReported_data();
    void settingsThatCannotBeWrittenAreReported();

    void eachFolderKeepsItsOwnWeek();
    void aWeekRememberedWithoutAFolderBelongsToTheFirstOpened();
    void aFolderIsKnownByAnyPathToIt();
    void recentFoldersComeMostRecentFirst();

private:
    // Held by pointer so that init can replace the settings between tests; the last ones go with
    // the test object.
    std::unique_ptr<TemporarySettings> m_settings;
};

// Qt Test calls this before each test function and before each row of a table. Without it a week
// remembered by one row would turn the next row's first run into a change of week.
void WeekCheckTest::init()
{
    m_settings = std::make_unique<TemporarySettings>();
}

void WeekCheckTest::settingNeverWrittenReadsEmpty()
{
    // An empty string is how a reader learns that there is no such setting; the week check's first
    // run rests on this.
    QCOMPARE(ReadSetting("Orvexa", "Settings", "CurWk"), QString());
    WriteSetting("Orvexa", "Settings", "CurWk", "7");
    QCOMPARE(ReadSetting("Orvexa", "Settings", "CurWk"), QStringLiteral("7"));
    // The place matters to the tests below, which put a blocking file or a lock at this same path.
    QVERIFY(QFile::exists(m_settings->filePath("Orvexa/Orvexa.ini")));
}

void WeekCheckTest::aSettingThatCannotBeWrittenIsReported()
{
    // A file stands where the program's settings folder belongs.
    QFile blocker(m_settings->filePath("Orvexa"));
    // With a plain file of this name in the way, the folder Orvexa cannot be made, and so neither
    // can Orvexa/Orvexa.ini.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(errorMessageOf([] { WriteSetting("Orvexa", "Settings", "CurWk", "7"); }),
             QStringLiteral("The settings file %1 could not be written.")
                 .arg(m_settings->filePath("Orvexa/Orvexa.ini")));
    // A value kept in memory after the failed write would read back as 7 here and pass for a saved
    // one.
    QCOMPARE(ReadSetting("Orvexa", "Settings", "CurWk"), QString());
}

// A writer killed between making the settings' lock file and writing its process id into it
// leaves the lock empty; the next writer takes it over rather than waiting out its age.
void WeekCheckTest::anEmptyLockOfTheSettingsIsTakenOver()
{
    // This first write also makes the folder Orvexa, without which the lock file below could not
    // be created.
    WriteSetting("Orvexa", "Settings", "CurWk", "7");
    const QString lock = m_settings->filePath("Orvexa/Orvexa.ini.lock");
    QFile empty(lock);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    // The time can be set only while the file is open, hence before close. Five seconds make the
    // lock look left behind, yet keep it far short of the age at which any lock would be given up.
    QVERIFY(empty.setFileTime(QDateTime::currentDateTime().addSecs(-5),
                              QFileDevice::FileModificationTime));
    empty.close();
    // The limit below is half of the full wait: a slow machine still passes, while a writer that
    // sits out the lock's age fails.
    QElapsedTimer writing;
    writing.start();
    WriteSetting("Orvexa", "Settings", "CurWk", "8");
    // Waiting out the lock's age would take half a minute.
    QVERIFY2(writing.elapsed() < 15000, qPrintable(QString::number(writing.elapsed())));
    QCOMPARE(ReadSetting("Orvexa", "Settings", "CurWk"), QStringLiteral("8"));
    // The writer that takes the lock over must also remove it, or the next writer would meet it
    // again.
    QVERIFY(!QFile::exists(lock));
}

void WeekCheckTest::weekNumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    // The error expected, or empty for success. In rows with a message the expected number is a
    // mere 0: the call throws before it is compared.
    QTest::addColumn<QString>("message");

    QTest::newRow("whole number") << QVariant(7.0) << 7 << "";
    // Halves go to the even neighbour, so 6.5 goes down and 7.5 goes up. Rounding halves upwards
    // would give 7 here and fail.
    QTest::newRow("6.5 rounds to even 6") << QVariant(6.5) << 6 << "";
    QTest::newRow("7.5 rounds to even 8") << QVariant(7.5) << 8 << "";
    QTest::newRow("6.6 rounds up") << QVariant(6.6) << 7 << "";
    QTest::newRow("an integer field") << QVariant(12) << 12 << "";
    QTest::newRow("a numeric text") << QVariant("07") << 7 << "";
    // The two ends of a signed 16-bit integer. The range applies to the rounded number: 32767.4
    // becomes 32767 and passes, while 32767.5 below becomes 32768 and is refused, with the
    // unrounded value in the message.
    QTest::newRow("lowest") << QVariant(-32768) << -32768 << "";
    QTest::newRow("highest") << QVariant(32767.4) << 32767 << "";
    // A null that still has the type double, as an empty field of a number column would give.
    QTest::newRow("missing") << QVariant(QMetaType::fromType<double>()) << 0
                             << "The week in table Week of football.drb is missing.";
    QTest::newRow("not a number")
        << QVariant("nine") << 0
        << "The week in table Week of football.drb is not a number: \"nine\".";
    QTest::newRow("too high") << QVariant(32767.5) << 0
                              << "The week in table Week of football.drb is out of range: 32767.5.";
    QTest::newRow("too low") << QVariant(-40000) << 0
                             << "The week in table Week of football.drb is out of range: -40000.";
}

void WeekCheckTest::weekNumber()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QFETCH(QString, message);
    try {
        // The namespace is needed because this method hides the function of the same name. A row
        // that should succeed but throws fails in the catch, where its empty message differs from
        // the error's.
        QCOMPARE(int(quorvane::weekNumber(value, "football.drb")), expected);
        // Catches a row that should fail but returned the same 0 that fills its expected column.
        QVERIFY2(message.isEmpty(), "expected an error");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), message);
    }
}

void WeekCheckTest::seasonWeek_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message");

    // Builds the refusal for a week outside 1 to 22. It names the rounded week, so 0.5 is reported
    // as 0, unlike the range error of weekNumber, which gives the raw value.
    const auto refused = [](const char* week) {
        return QStringLiteral("The week in table Week of football.drb is %1, not a week from 1 "
                              "to 22.")
            .arg(QLatin1String(week));
    };
    QTest::newRow("the first week") << QVariant(1.0) << 1 << "";
    QTest::newRow("the last regular week") << QVariant(18.0) << 18 << "";
    QTest::newRow("the week after the last playoff week") << QVariant(22.0) << 22 << "";
    // Rounding comes before the range check: 0.6 is below 1 but becomes 1 and is accepted, while
    // 0.5 further down becomes 0 and is refused.
    QTest::newRow("0.6 rounds to week 1") << QVariant(0.6) << 1 << "";
    QTest::newRow("week -5") << QVariant(-5.0) << 0 << refused("-5");
    QTest::newRow("week 0") << QVariant(0.0) << 0 << refused("0");
    QTest::newRow("0.5 rounds to even 0") << QVariant(0.5) << 0 << refused("0");
    QTest::newRow("week 23") << QVariant(23.0) << 0 << refused("23");
    // The error of weekNumber comes through unchanged, before any check against the season.
    QTest::newRow("not a number")
        << QVariant("nine") << 0
        << "The week in table Week of football.drb is not a number: \"nine\".";
}

void WeekCheckTest::seasonWeek()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QFETCH(QString, message);
    try {
        QCOMPARE(int(quorvane::seasonWeek(value, "football.drb")), expected);
        QVERIFY2(message.isEmpty(), "expected an error");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), message);
    }
}

void WeekCheckTest::weekCheck_data()
{
    QTest::addColumn<QVariant>("fileWeek");
    QTest::addColumn<QString>("remembered"); // "" for a setting never written
    QTest::addColumn<int>("currentWeek");
    QTest::addColumn<QString>("rememberedAfter");
    QTest::addColumn<bool>("cleared");

    // With nothing remembered there is no change to see: the file's week is remembered and the
    // games stay.
    QTest::newRow("no setting yet") << QVariant(7.0) << "" << 7 << "7" << false;
    QTest::newRow("the same week") << QVariant(7.0) << "7" << 7 << "7" << false;
    // The weeks are compared as numbers, and an equal week is not written again, so the text stays
    // 07.
    QTest::newRow("07 is week 7") << QVariant(7.0) << "07" << 7 << "07" << false;
    QTest::newRow("a later week") << QVariant(8.0) << "7" << 8 << "8" << true;
    // Any difference clears, not just a later week: going back from 7 to 6 makes the saved games
    // as foreign as going on to 8.
    QTest::newRow("an earlier week") << QVariant(6.0) << "7" << 6 << "6" << true;
    QTest::newRow("6.5 is week 6") << QVariant(6.5) << "6" << 6 << "6" << false;
    // The file's week is rounded before the comparison: 7.5 becomes 8, which differs from 7, so
    // the games are cleared.
    QTest::newRow("7.5 is week 8") << QVariant(7.5) << "7" << 8 << "8" << true;
    QTest::newRow("first run on 6.5 remembers 6") << QVariant(6.5) << "" << 6 << "6" << false;
    // A remembered text that is no number counts as none at all: it is replaced, and the games are
    // kept rather than cleared on a guess.
    QTest::newRow("a setting that is not a number") << QVariant(9.0) << "nine" << 9 << "9" << false;
}

void WeekCheckTest::weekCheck()
{
    QFETCH(QVariant, fileWeek);
    QFETCH(QString, remembered);
    QFETCH(int, currentWeek);
    QFETCH(QString, rememberedAfter);
    QFETCH(bool, cleared);

    WeekFolderFixture files;
    files.write(fileWeek, teams);
    // Skipped for an empty text, so that the setting is truly absent and not present with an empty
    // value.
    if (!remembered.isEmpty())
        rememberWeek(remembered);
    WeekFolder week(files.path());
    // Saved before the check, so that there is something to keep or to clear.
    week.savedGames().add(savedGame);

    QCOMPARE(synchroniseWeek(week), cleared);
    QCOMPARE(int(folderWeek(week).week), currentWeek);
    QCOMPARE(rememberedWeek(), rememberedAfter);
    QCOMPARE(week.savedGames().count(), cleared ? 0 : 1);
    // A cleared sheet is kept for the week it was saved for.
    const QList<ArchivedSheet> archived = week.savedGames().archivedSheets();
    QCOMPARE(archived.size(), cleared ? 1 : 0);
    if (cleared) {
        // The sheet is filed under the remembered week, not the file's: in the row "a later week"
        // that is 7, while the file already says 8.
        QCOMPARE(archived[0].week, remembered.toInt());
        QCOMPARE(archived[0].games, QList<SavedGame>{savedGame});
    }
    // The folder is recorded beside its week in every row, also where the week itself did not
    // change.
    QCOMPARE(ReadSetting("Orvexa", "Settings", "CurWkFolder"), QDir(files.path()).canonicalPath());
}

void WeekCheckTest::emptyWeekTableStopsTheStartUp()
{
    WeekFolderFixture files;
    files.write(QVariant(), teams); // a Week table without rows
    rememberWeek("7");
    // Opening the folder succeeds even with an empty Week table; the error comes from the check in
    // the next step.
    WeekFolder week(files.path());
    week.savedGames().add(savedGame);

    QCOMPARE(errorMessageOf([&] { synchroniseWeek(week); }),
             QStringLiteral("Table Week in football.drb has no rows."));
    // The error has to come before anything is touched: a cleared sheet or a new remembered week
    // could not be undone once the file is repaired.
    QCOMPARE(rememberedWeek(), QStringLiteral("7"));
    QCOMPARE(week.savedGames().count(), 1);
}

void WeekCheckTest::aWeekOutsideTheSeasonChangesNothing_data()
{
    QTest::addColumn<double>("fileWeek");
    QTest::newRow("week -5") << -5.0;
    QTest::newRow("week 0") << 0.0;
}

void WeekCheckTest::aWeekOutsideTheSeasonChangesNothing()
{
    QFETCH(double, fileWeek);
    WeekFolderFixture files;
    files.write(fileWeek, teams);
    rememberWeek("7");
    WeekFolder week(files.path());
    week.savedGames().add(savedGame);

    // arg writes the double -5.0 as -5, which is how the message gives the week.
    QCOMPARE(
        errorMessageOf([&] { synchroniseWeek(week); }),
        QStringLiteral("The week in table Week of football.drb is %1, not a week from 1 to 22.")
            .arg(fileWeek));
    QCOMPARE(rememberedWeek(), QStringLiteral("7"));
    QCOMPARE(week.savedGames().count(), 1);
}

void WeekCheckTest::aLaterWeekFileClearsTheSavedGamesOnce()
{
    QTemporaryDir folder;
    // Replaces the two week files and leaves the saved games in output.mdb, as a weekly rebuild in
    // the same folder does. The folder's week is the one after the last week built: through 8
    // gives 9, through 9 gives 10.
    const auto buildWeek = [&](int throughWeek) {
        QFile::remove(folder.filePath("football.drb"));
        QFile::remove(folder.filePath("list.drb"));
        const ToolRun build = buildDemoWeek(folder.path(), throughWeek);
        QVERIFY(build.finished);
        QCOMPARE(build.exitCode, 0);
    };

    buildWeek(8);
    QCOMPARE(openAndCheck(folder.path()), false); // the first run only remembers week 9
    QCOMPARE(rememberedWeek(), QStringLiteral("9"));
    saveOneIn(folder.path());
    QCOMPARE(openAndCheck(folder.path()), false);

    buildWeek(9);
    QCOMPARE(openAndCheck(folder.path()), true);
    QCOMPARE(savedGamesIn(folder.path()), 0);
    QCOMPARE(rememberedWeek(), QStringLiteral("10"));
    saveOneIn(folder.path());
    // The clear also remembered week 10, so a second opening finds no change and keeps the game
    // saved since.
    QCOMPARE(openAndCheck(folder.path()), false);
    QCOMPARE(savedGamesIn(folder.path()), 1);
}

// A folder new to the program, copied from last week's and built for this one: the games saved
// last week go to the archive as last week's, not kept as this week's.
void WeekCheckTest::aCopiedFolderBuiltForALaterWeekFilesItsGamesUnderTheirWeek()
{
    QTemporaryDir lastWeek;
    writeDemoSeasonWeek(lastWeek.path(), 2022, 8, WeekFileFormat::Sqlite);
    {
        WeekFolder week(lastWeek.path());
        QCOMPARE(synchroniseWeek(week), false);
        const FolderWeek current = folderWeek(week);
        QCOMPARE(current, (FolderWeek{9, 2022}));
        // Unlike a plain add, saveGame is given the season and week of the game. The archive
        // checked at the end has to show both.
        QVERIFY(saveGame({"Chicago Bears", "Miami Dolphins", "24", "27", {"+", "4"}, {}},
                         {current.season, current.week}, week.savedGames())
                    .saved);
    }

    QTemporaryDir copy;
    for (const char* file : {"football.drb", "list.drb", "output.mdb"})
        QVERIFY(QFile::copy(QDir(lastWeek.path()).filePath(file), copy.filePath(file)));
    // The old week files go, so that output.mdb is all that the copy keeps from last week.
    QFile::remove(copy.filePath("football.drb"));
    QFile::remove(copy.filePath("list.drb"));
    writeDemoSeasonWeek(copy.path(), 2022, 9, WeekFileFormat::Sqlite);

    WeekFolder week(copy.path());
    // True on the first opening of this path: it has no remembered week of its own, but its saved
    // game belongs to week 9 and the new file says 10.
    QCOMPARE(synchroniseWeek(week), true);
    QCOMPARE(int(folderWeek(week).week), 10);
    QCOMPARE(week.savedGames().count(), 0);
    const QList<ArchivedSheet> sheets = week.savedGames().archivedSheets();
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(sheets[0].week, 9);
    QCOMPARE(sheets[0].season, std::optional<int>(2022));
    QCOMPARE(sheets[0].games.size(), 1);
    QCOMPARE(RememberedWeeks().weekOf(copy.path()), QStringLiteral("10"));
    // The folder it came from keeps its game for its own week.
    QCOMPARE(savedGamesIn(lastWeek.path()), 1);
}

void WeekCheckTest::theSeasonOfTheWeekFile_data()
{
    QTest::addColumn<QVariant>("season"); // an invalid QVariant: no Season field at all
    QTest::addColumn<std::optional<int>>("expected");
    QTest::addColumn<QString>("message");

    QTest::newRow("a year") << QVariant(2022) << std::optional(2022) << "";
    QTest::newRow("a year as a Double") << QVariant(2000.0) << std::optional(2000) << "";
    QTest::newRow("no field") << QVariant() << std::optional<int>() << "";
    // A null of type int is still a valid QVariant, so the Season column is written with an empty
    // field. The row above leaves the column out; both must read as no season.
    QTest::newRow("NULL") << QVariant(QMetaType::fromType<int>()) << std::optional<int>() << "";
    const QString notAYear =
        QStringLiteral("The season in table Week of football.drb is not a year such as 2022: "
                       "\"%1\".");
    QTest::newRow("a fraction") << QVariant(2022.5) << std::optional<int>()
                                << notAYear.arg("2022.5");
    // Two digits are refused rather than completed to a year.
    QTest::newRow("two digits") << QVariant(22) << std::optional<int>() << notAYear.arg("22");
    QTest::newRow("text") << QVariant("this year") << std::optional<int>()
                          << notAYear.arg("this year");
}

// The season that a week file names in table Week, read as the week check reads it; a week
// file made before it was written names none.
void WeekCheckTest::theSeasonOfTheWeekFile()
{
    QFETCH(QVariant, season);
    QFETCH(std::optional<int>, expected);
    QFETCH(QString, message);

    WeekFolderFixture files;
    // Writes a full pair of week files first; writeFootball below then replaces football.drb with
    // one whose Week table may have a Season column.
    files.write(9.0, teams);
    Table week = WeekFolderFixture::weekTable(9.0);
    if (season.isValid()) {
        // The column takes the type of the row's value, so the season is read from text, Double
        // and Long fields alike. A null int keeps its type and gives a Long column.
        const ColumnType type = season.typeId() == QMetaType::QString  ? ColumnType::Text
                                : season.typeId() == QMetaType::Double ? ColumnType::Double
                                                                       : ColumnType::Long;
        // Column and value are added together, since a row must have as many values as the table
        // has columns.
        week.columns << Column{"Season", type};
        week.rows[0] << season;
    }
    files.writeFootball({week, WeekFolderFixture::statsTable(teams)});
    WeekFolder folder(files.path());
    if (message.isEmpty()) {
        QCOMPARE(folder.football().season(), expected);
        synchroniseWeek(folder);
        QCOMPARE(folderWeek(folder).season, expected);
    } else {
        // A bad season stops the check itself; the folder has already been opened without an
        // error.
        QCOMPARE(errorMessageOf([&] { synchroniseWeek(folder); }), message);
    }
}

void WeekCheckTest::aFailedClearKeepsTheWeekAndTheGames()
{
    WeekFolderFixture files;
    files.write(8.0, teams);
    rememberWeek("7");
    saveOneIn(files.path());
    {
        // A saved-games file that refuses to give up its rows.
        SqliteConnection file(files.filePath("output.mdb"), SqliteConnection::Mode::ReadWrite);
        // SQLite runs the trigger before each row is deleted, and RAISE(ABORT) makes the statement
        // fail with the given text, which comes back at the end of the error below.
        QSqlQuery trigger = file.prepare("CREATE TRIGGER keep BEFORE DELETE ON OutPut "
                                         "BEGIN SELECT RAISE(ABORT, 'the disk is failing'); END");
        file.exec(trigger, "OutPut");
    }

    WeekFolder week(files.path());
    QCOMPARE(errorMessageOf([&] { synchroniseWeek(week); }),
             QStringLiteral("Table OutPut in output.mdb could not be read or written: the disk is "
                            "failing"));
    // The new week may be remembered only after the clear has worked. With 8 stored here, the next
    // start would see no change and keep last week's games as this week's.
    QCOMPARE(rememberedWeek(), QStringLiteral("7"));
    QCOMPARE(week.savedGames().count(), 1);
    // Archiving and clearing succeed or fail as one. A sheet left in the archive by a failed clear
    // would be added again at each new try.
    QCOMPARE(week.savedGames().archivedSheets(), QList<ArchivedSheet>()); // with the clear
    // The next start finds the week still new and tries again.
    QVERIFY_THROWS_EXCEPTION(DataError, synchroniseWeek(week));
    QCOMPARE(rememberedWeek(), QStringLiteral("7"));
}

void WeekCheckTest::settingsThatCannotBeWrittenAreReported_data()
{
    QTest::addColumn<QString>("remembered"); // "" for a first run
    QTest::addColumn<bool>("cleared");
    QTest::newRow("a first run") << "" << false;
    QTest::newRow("a new week") << "7" << true;
}

void WeekCheckTest::settingsThatCannotBeWrittenAreReported()
{
    QFETCH(QString, remembered);
    QFETCH(bool, cleared);
    // A file stands where the program's settings folder belongs, so nothing can be written
    // there. A remembered week comes from the file Qt reads beside it for every program of
    // the same maker, which works however the test is run, by root too.
    QFile blocker(m_settings->filePath("Orvexa"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    if (!remembered.isEmpty()) {
        // The block closes the file, which puts its text on disk before rememberedWeek reads it.
        QFile shared(m_settings->filePath("Orvexa.ini"));
        QVERIFY(shared.open(QIODevice::WriteOnly));
        shared.write("[Settings]\nCurWk=" + remembered.toUtf8() + "\n");
    }
    QCOMPARE(rememberedWeek(), remembered);

    WeekFolderFixture files;
    files.write(8.0, teams);
    saveOneIn(files.path());
    WeekFolder week(files.path());
    QCOMPARE(errorMessageOf([&] { synchroniseWeek(week); }),
             QStringLiteral("The settings file %1 could not be written.")
                 .arg(m_settings->filePath("Orvexa/Orvexa.ini")));
    // The clear comes before the settings are written, so in the row "a new week" the games are
    // already gone when the write fails. On a first run there was nothing to clear, and the game
    // stays.
    QCOMPARE(week.savedGames().count(), cleared ? 0 : 1);
    // Nothing reads as remembered that was not written.
    QCOMPARE(rememberedWeek(), remembered);
    // The remembered week has no folder beside it and so counts for this one too: 7 in the second
    // row, empty in the first.
    QCOMPARE(RememberedWeeks().weekOf(files.path()), remembered);
}

void WeekCheckTest::eachFolderKeepsItsOwnWeek()
{
    WeekFolderFixture first;
    WeekFolderFixture second;
    first.write(9.0, teams);
    second.write(5.0, teams);

    QCOMPARE(openAndCheck(first.path()), false);
    saveOneIn(first.path());
    QCOMPARE(openAndCheck(second.path()), false); // a folder opened for the first time
    saveOneIn(second.path());
    // rememberedWeek follows the folder opened last. The step from 9 to 5 is no change of week for
    // the second folder, because the 9 belongs to the first.
    QCOMPARE(rememberedWeek(), QStringLiteral("5"));

    // Back to the first folder: its week has not changed, so its games stay.
    QCOMPARE(openAndCheck(first.path()), false);
    QCOMPARE(savedGamesIn(first.path()), 1);
    QCOMPARE(weekIn(first.path()), 9);
    QCOMPARE(rememberedWeek(), QStringLiteral("9"));

    // A new week in the first folder clears its games alone.
    first.write(10.0, teams);
    QCOMPARE(openAndCheck(first.path()), true);
    QCOMPARE(savedGamesIn(first.path()), 0);
    // The second folder is compared with its own 5, not with the 10 just remembered for the first.
    QCOMPARE(openAndCheck(second.path()), false);
    QCOMPARE(savedGamesIn(second.path()), 1);
    QCOMPARE(weekIn(second.path()), 5);
}

void WeekCheckTest::aWeekRememberedWithoutAFolderBelongsToTheFirstOpened()
{
    WeekFolderFixture files;
    files.write(8.0, teams);
    saveOneIn(files.path());
    rememberWeek("7"); // as a program that knew no folders left it

    // The 7 has no folder recorded, so it is taken as this folder's week; the file says 8, and the
    // games are cleared.
    QCOMPARE(openAndCheck(files.path()), true);
    QCOMPARE(savedGamesIn(files.path()), 0);
    QCOMPARE(rememberedWeek(), QStringLiteral("8"));
    QCOMPARE(RememberedWeeks().lastFolder(), QDir(files.path()).canonicalPath());
}

void WeekCheckTest::aFolderIsKnownByAnyPathToIt()
{
    WeekFolderFixture files;
    files.write(8.0, teams);
    QTemporaryDir links;
    const QString link = links.filePath("this-week");
    QVERIFY(QFile::link(files.path(), link));

    QCOMPARE(openAndCheck(files.path()), false);
    saveOneIn(files.path());
    // The link, the trailing slash and the detour through the parent folder below all lead to one
    // canonical path. Taken as written, each would be a new folder with no remembered week.
    QCOMPARE(openAndCheck(link + "/"), false);
    QCOMPARE(openAndCheck(files.path() + "/../" + QFileInfo(files.path()).fileName()), false);
    QCOMPARE(savedGamesIn(files.path()), 1);
    // One entry after three openings, under the canonical path and not the path last used.
    QCOMPARE(RememberedWeeks().recentFolders(5), QStringList{QDir(files.path()).canonicalPath()});
}

void WeekCheckTest::recentFoldersComeMostRecentFirst()
{
    QTemporaryDir parent;
    QStringList folders; // the most recent first
    QStringList weeks;
    // Three folders more than the list keeps, so that the oldest three must drop out.
    for (int i = 0; i < RememberedWeeks::keptFolders + 3; ++i) {
        const QString folder = QDir(parent.path()).filePath(QString::number(i));
        QVERIFY(QDir().mkpath(folder));
        // Put at the front, so index 0 is the latest folder and weeks runs parallel to it. The
        // canonical path is what the list gives back, even if the temporary folder lies behind a
        // link.
        folders.prepend(QDir(folder).canonicalPath());
        // Keeps the numbers between 1 and 18: i = 17 gives 18, and i = 18 starts again at 1.
        weeks.prepend(QString::number(i % 18 + 1));
        RememberedWeeks().remember(folder, weeks.first());
    }
    QCOMPARE(RememberedWeeks().recentFolders(3), folders.mid(0, 3));
    QCOMPARE(RememberedWeeks().lastFolder(), folders.first());
    QCOMPARE(RememberedWeeks().weekOf(folders[2]), weeks[2]);

    // A folder that is gone is left out; the list keeps only the latest ones.
    QVERIFY(QDir(folders[1]).removeRecursively());
    // The missing folder is skipped before the limit of three applies, so folders[3] moves up to
    // fill the place.
    QCOMPARE(RememberedWeeks().recentFolders(3), (QStringList{folders[0], folders[2], folders[3]}));
    const QStringList all = RememberedWeeks().recentFolders(1000);
    // The limit of 1000 is meant to exceed the list, so this is all of it: the folders kept, less
    // the one removed above.
    QCOMPARE(all.size(), RememberedWeeks::keptFolders - 1);
    // The oldest folder still kept. The three behind it were pushed out by later ones, not by
    // being deleted.
    QCOMPARE(all.last(), folders[RememberedWeeks::keptFolders - 1]);
    // This folder still exists on disk, but its week went when it fell off the list, so opening it
    // would count as a first run.
    QCOMPARE(RememberedWeeks().weekOf(folders.last()), QString());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(WeekCheckTest)
#include "tst_weekcheck.moc"

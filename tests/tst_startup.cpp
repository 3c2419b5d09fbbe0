/*
 * Qt Test cases for the way the program starts. The start-up tests write a week folder with
 * WeekFolderFixture, hand a folder to StartUpRun and call run(); afterwards they read what was
 * recorded: the signals completed, failed and ending, the message boxes, and the questions put to
 * the folder dialog. Its answers must be queued in folders.answers beforehand, for with none
 * queued the dialog counts as cancelled. Remembered weeks and folders are shared through the
 * settings, which init() replaces before each test. Other tests check the splash window, the icon
 * and the argument parser directly, or run the built program as a child process and compare its
 * output and exit code.
 */
#include "data/settingsstore.h"
#include "data/sqlitetables.h"
#include "data/weekfolder.h"
#include "prediction/randomsource.h"
#include "recordingmessageboxes.h"
#include "savedgames/rememberedweeks.h"
#include "shell/mainwindow.h"
#include "shell/programarguments.h"
#include "shell/splashwindow.h"
#include "shell/startup.h"
#include "startuprun.h"
#include "temporarysettings.h"
#include "toolrun.h"
#include "weekfiles.h"
#include "widgets/programlook.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

using namespace quorvane;

namespace {
// The order matters: the tests compare it with the order of the names in the team box.
const QList<WeekFolderFixture::Team> teams{{1, "Home Club", 24.5, 17.0, 3.0, -1.0},
                                           {2, "Road Club", 20.0, 21.5, 1.0, 0.0}};
// Shares no name or ID with the first list and has three teams instead of two, so the team box
// alone tells which of two folders a window is showing.
const QList<WeekFolderFixture::Team> otherTeams{{7, "Lake Club", 21.0, 19.0, 2.0, -2.0},
                                                {8, "Hill Club", 18.0, 23.0, 1.0, -1.0},
                                                {9, "Bay Club", 22.0, 20.0, 2.5, -0.5}};
// Added to a folder so that its count tells what the week check did: 1 means the games were kept,
// 0 that they were cleared.
const SavedGame savedGame{"Home Club", "Road Club", "26", "18", 3.0, std::nullopt};

// Resolves symbolic links, so a temporary folder reached through a link compares equal to the path
// in RememberedWeeks, which is canonical. The folder must exist, since canonicalPath() gives an
// empty string for one that does not.
QString canonical(const QString& folder)
{
    return QDir(folder).canonicalPath();
}

// The program is looked for beside the test's own executable, so both have to be built into the
// same folder.
QString quorvanePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane"));
}

// The program run as a desktop session runs it, with a private runtime folder of its own.
RunOptions desktopSession()
{
    // Static, because the options carry only the path: a local QTemporaryDir would delete the
    // folder on return, before the program runs. All runs of this test process share it.
    static const QTemporaryDir runtimeFolder;
    RunOptions options;
    options.environment.insert("XDG_RUNTIME_DIR", runtimeFolder.path());
    return options;
}

// The same with no display at all: a program that made a window here would stop at once.
RunOptions withoutDisplay()
{
    RunOptions options = desktopSession();
    // QT_QPA_PLATFORM has to go as well as the two display variables: set to offscreen, it would
    // let a window be made without any display, and the test would prove nothing.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        options.environment.remove(QString::fromLatin1(name));
    return options;
}

// Reads the home team box from top to bottom, so a comparison checks the order as well as the
// names. The window must not be null and must contain dbcmbHome.
QStringList teamsShown(const MainWindow* window)
{
    const auto* selector = window->findChild<QComboBox*>("dbcmbHome");
    QStringList names;
    for (int i = 0; i < selector->count(); ++i)
        names << selector->itemText(i);
    return names;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table for the slot of the same name without the ending, which then runs once for each row.
// Helpers and fields belong under plain private, or they would be taken for tests.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void splashAsLaidOut();
    void theProgramIconComesInEverySize();
    void theSplashShowsWhileTheStepsRun();
    void aKeyOrAClickDismissesTheSplash_data();
    void aKeyOrAClickDismissesTheSplash();
    void unreadableWeekEndsTheStartUp_data();
    void unreadableWeekEndsTheStartUp();
    void aTeamListWithoutTeamsEndsTheStartUp_data();
    void aTeamListWithoutTeamsEndsTheStartUp();
    void aPairOfTwoBuildsEndsTheStartUp();
    void aDamagedWeekFileIsNamedWithItsFolder();
    void aDamagedArchiveLetsTheWeekGoOn_data();
    void aDamagedArchiveLetsTheWeekGoOn();

    void withoutAWeekTheProgramAsksForTheFolder();
    void aChosenFolderWithoutAWeekIsAskedAgain();
    void cancellingTheDialogEndsTheProgramQuietly();
    void theFolderOpenedLastOpensOnTheNextStart();
    void aFolderNamedOnTheCommandLineIsOpened();
    void aNamedFolderWithoutAWeekIsAskedFor_data();
    void aNamedFolderWithoutAWeekIsAskedFor();

    void openWeekFolderSwitchesWeeks();
    void aFolderThatCannotBeOpenedKeepsTheWeek();
    void recentFoldersAndDropsOpenWeeks();

    void programArguments_data();
    void programArguments();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void wrongArgumentsAreRefused_data();
    void wrongArgumentsAreRefused();

private:
    // A pointer, so that init() can put a new object in its place for each test.
    std::unique_ptr<TemporarySettings> m_settings;
};

// Qt Test calls this before each test function and again before each data row. Tests that expect
// the folder dialog rely on it: a last folder left behind by an earlier test would be opened
// instead, and no question asked.
void StartUpTest::init()
{
    // The new object is constructed before the assignment destroys the old one, so for a moment
    // both exist.
    m_settings = std::make_unique<TemporarySettings>();
}

// Child widgets are found by object name, so renaming one in the splash window makes findChild
// return null here.
void StartUpTest::splashAsLaidOut()
{
    SplashWindow splash;
    QCOMPARE(splash.objectName(), QStringLiteral("frmSplash"));
    QCOMPARE(splash.size(), QSize(492, 283));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.windowType(), Qt::SplashScreen); // no title bar, not in the task bar
    QCOMPARE(splash.findChild<QFrame*>("Frame1")->geometry(), QRect(8, 8, 472, 267));
    QCOMPARE(splash.findChild<QLabel*>("imgLogo")->geometry(), QRect(16, 32, 79, 78));

    auto* name = splash.findChild<QLabel*>("lblProductName");
    QCOMPARE(name->text(), QStringLiteral("Quorvane"));
    QCOMPARE(name->font().family(), QStringLiteral("Arial"));
    QCOMPARE(name->font().pointSizeF(), 32.25);
    QVERIFY(name->font().bold());
    QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0, 0, 192));

    auto* version = splash.findChild<QLabel*>("lblVersion");
    QCOMPARE(version->text(), QStringLiteral("Version 1.3.0"));
    QCOMPARE(version->font().pointSizeF(), 12.0);
    QVERIFY(version->font().bold());
    // (5640 + 1245) / 15 is 459, and QRect::right() gives the last column inside the rectangle,
    // hence 458. Only the right edge is compared, because the width, and with it the left edge,
    // depends on the font.
    QCOMPARE(version->geometry().right(), (5640 + 1245) / 15 - 1); // right-aligned, auto-sized

    // Shown, it takes the keyboard, so that a key reaches it.
    QSignalSpy painted(&splash, &SplashWindow::painted);
    splash.show();
    // Painting and focus arrive through the event loop after show() has returned, so both are
    // polled instead of checked once. The spy is set up before show(), so the first painting
    // cannot be missed.
    QTRY_COMPARE(painted.count(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), &splash);
}

// Notes the state of both windows at each stepStarted and at completed, then compares the whole
// list. A step that is missing, repeated or out of order fails just as a splash hidden too early
// does.
void StartUpTest::theSplashShowsWhileTheStepsRun()
{
    // Access files, so that opening them runs the converter.
    WeekFolderFixture files;
    files.write(8.0, teams, WeekFolderFixture::Format::Access);
    // Week 7 remembered against week 8 in the file makes this a new week. The saved game added
    // next must therefore be gone after the run, and the remembered week must be 8.
    rememberWeek("7");
    WeekFolder(files.path()).savedGames().add(savedGame);

    StartUpRun start(files.path());
    QStringList events;
    // The splash exists by the time the first step is announced, so it is used without a check.
    // The main window is still null during the early steps and is tested first. Visibility is
    // asked before painting, because a splash that has been hidden may well have been painted
    // earlier.
    const auto note = [&](const QString& what) {
        const SplashWindow* splash = start.startUp.splash();
        const MainWindow* window = start.startUp.mainWindow();
        const QString shown = !splash->isVisible()       ? "gone"
                              : splash->hasBeenPainted() ? "up and drawn"
                                                         : "up, not drawn yet";
        events << QStringLiteral("%1: splash %2, main window %3")
                      .arg(what, shown, window && window->isVisible() ? "shown" : "not shown");
    };
    // The lambda runs inside the emit, before the step does its work. That is why the main window
    // is still noted as not shown at ShowingMainWindow.
    connect(&start.startUp, &StartUp::stepStarted, this, [&](StartUp::Step step) {
        // Turns the enum value into its name, so renaming a step changes the strings expected
        // below.
        note(QString::fromLatin1(QMetaEnum::fromType<StartUp::Step>().valueToKey(int(step))));
    });
    connect(&start.startUp, &StartUp::completed, this, [&] { note("completed"); });
    start.run();

    const QStringList expected{
        "OpeningFiles: splash up and drawn, main window not shown",
        "CheckingWeek: splash up and drawn, main window not shown",
        "ShowingMainWindow: splash up and drawn, main window not shown",
        "completed: splash gone, main window shown",
    };
    QCOMPARE(events, expected);
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 8);
    // The week check cleared the one game added before the start.
    QCOMPARE(start.startUp.week()->savedGames().count(), 0);
    QCOMPARE(teamsShown(start.startUp.mainWindow()), (QStringList{"Home Club", "Road Club"}));
    QVERIFY(start.boxes.boxes.isEmpty());
    QVERIFY(start.folders.questions.isEmpty());
    QCOMPARE(rememberedWeek(), QStringLiteral("8"));
}

void StartUpTest::aKeyOrAClickDismissesTheSplash_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("a key") << true;
    QTest::newRow("a click on the frame") << false;
}

// Sends the key or click during the first step and lets the start run on. Dismissing the splash
// must hide it without cutting the steps short.
void StartUpTest::aKeyOrAClickDismissesTheSplash()
{
    QFETCH(bool, byKey);
    WeekFolderFixture files;
    files.write(5.0, teams);
    StartUpRun start(files.path());
    QList<bool> splashUp;
    connect(&start.startUp, &StartUp::stepStarted, this, [&](StartUp::Step step) {
        SplashWindow* splash = start.startUp.splash();
        // Recorded before the input is sent, so the first step still reads true although the
        // splash goes during it. The two later steps read false, which gives the list true, false,
        // false.
        splashUp << splash->isVisible();
        if (step != StartUp::Step::OpeningFiles)
            return;
        // The click goes to the frame inside the splash, not to the splash itself, so it also
        // shows that a click on a child widget dismisses the window.
        if (byKey)
            QTest::keyClick(splash, Qt::Key_Space);
        else
            QTest::mouseClick(splash->findChild<QFrame*>("Frame1"), Qt::LeftButton);
    });
    start.run();

    // The splash went at once; the steps went on, and the main window came.
    QCOMPARE(splashUp, (QList<bool>{true, false, false}));
    QCOMPARE(start.completed.count(), 1);
    // The splash is only hidden, not deleted, so the pointer can still be used after the start.
    QVERIFY(!start.startUp.splash()->isVisible());
    QVERIFY(start.startUp.mainWindow()->isVisible());
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 5);
}

void StartUpTest::unreadableWeekEndsTheStartUp_data()
{
    // A QVariant, so that one column can carry text for the first row and a number for the second.
    QTest::addColumn<QVariant>("fileWeek");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number")
        << QVariant("nine") << "The week in table Week of football.drb is not a number: \"nine\".";
    QTest::newRow("week -5")
        << QVariant(-5.0)
        << "The week in table Week of football.drb is -5, not a week from 1 to 22.";
}

// A start that fails on the week must change nothing in the folder or the settings. The game and
// the remembered week 7 are put there first, so that a week check acting on the bad value would
// show: the game would be gone or the 7 replaced.
void StartUpTest::unreadableWeekEndsTheStartUp()
{
    QFETCH(QVariant, fileWeek);
    QFETCH(QString, message);
    WeekFolderFixture files;
    files.write(fileWeek, teams);
    rememberWeek("7");
    // The WeekFolder is a temporary and is destroyed at the end of this statement, before the
    // start opens the same folder.
    WeekFolder(files.path()).savedGames().add(savedGame);

    StartUpRun start(files.path());
    start.run();
    QCOMPARE(start.failed.count(), 1);
    QCOMPARE(start.boxes.boxes.size(), 1);
    QCOMPARE(start.boxes.boxes[0].text, message + "\n\nWeek folder: " + files.path());
    QCOMPARE(start.boxes.boxes[0].title, QStringLiteral("Quorvane"));
    // The splash was made and then hidden, while the main window was never made. When the folder
    // dialog is cancelled there is not even a splash.
    QVERIFY(!start.startUp.splash()->isVisible());
    QVERIFY(!start.startUp.mainWindow());
    QCOMPARE(WeekFolder(files.path()).savedGames().count(), 1);
    QCOMPARE(rememberedWeek(), QStringLiteral("7"));
}

// Each row gets one name wrong and leaves the others right, so the message can only come from that
// name. The row "no field ID", for instance, builds a table Teams with the fields Key and Team.
void StartUpTest::aTeamListWithoutTeamsEndsTheStartUp_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");
    QTest::newRow("no table Teams")
        << "Clubs" << QStringList{"ID", "Team"} << "list.drb has no table Teams.";
    QTest::newRow("no field ID") << "Teams" << QStringList{"Key", "Team"}
                                 << "Table Teams in list.drb has no field ID.";
    QTest::newRow("no field Team")
        << "Teams" << QStringList{"ID", "Name"} << "Table Teams in list.drb has no field Team.";
}

void StartUpTest::aTeamListWithoutTeamsEndsTheStartUp()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    WeekFolderFixture files;
    files.write(8.0, teams);
    // The fixture has already written a good list.drb. It is removed so that the new file holds
    // nothing but the faulty table.
    QVERIFY(QFile::remove(files.filePath("list.drb")));
    Table list{table, {{fields[0], ColumnType::Long}, {fields[1], ColumnType::Text}}, {}};
    // One row of data, so that the table is not empty and the wrong name is the only reason to
    // refuse it.
    list.rows << QVariantList{1, "Home Club"};
    writeSqliteTables(files.filePath("list.drb"), {list});

    StartUpRun start(files.path());
    start.run();
    QCOMPARE(start.failed.count(), 1);
    QCOMPARE(start.boxes.boxes.size(), 1);
    QCOMPARE(start.boxes.boxes[0].text, message + "\n\nWeek folder: " + files.path());
    QVERIFY(!start.startUp.mainWindow());
    QVERIFY(!start.startUp.splash()->isVisible());
}

// Both files are readable on their own; only together are they refused. The message names the
// folder within its first sentence, so it has no "Week folder:" line at the end as other failures
// do.
void StartUpTest::aPairOfTwoBuildsEndsTheStartUp()
{
    // football.drb of week 9 copied by hand beside list.drb of week 4.
    QTemporaryDir week4;
    QTemporaryDir mixed;
    QCOMPARE(buildDemoWeek(week4.path(), 3, "sqlite").exitCode, 0);
    QCOMPARE(buildDemoWeek(mixed.path(), 8, "sqlite").exitCode, 0);
    // QFile::copy() does not overwrite and returns false when the target exists, so the old
    // list.drb has to go first.
    QVERIFY(QFile::remove(mixed.filePath("list.drb")));
    QVERIFY(QFile::copy(week4.filePath("list.drb"), mixed.filePath("list.drb")));

    StartUpRun start(mixed.path());
    start.run();
    QCOMPARE(start.failed.count(), 1);
    QCOMPARE(start.boxes.boxes.size(), 1);
    QCOMPARE(start.boxes.boxes[0].text,
             QStringLiteral("football.drb and list.drb in %1 are not a pair: they were written by "
                            "two different builds. Build the week again, or copy both files from "
                            "one folder.")
                 .arg(QDir(mixed.path()).absolutePath()));
    QVERIFY(!start.startUp.mainWindow());
}

// A week file that is no database at all is named, and so is the folder it is in.
void StartUpTest::aDamagedWeekFileIsNamedWithItsFolder()
{
    WeekFolderFixture files;
    files.write(8.0, teams);
    QFile football(files.filePath("football.drb"));
    QVERIFY(football.open(QIODevice::WriteOnly | QIODevice::Truncate));
    football.write("not a week file at all");
    // Closing flushes the text to disk. The QFile lives until the end of the test, so without this
    // the start might read an empty file.
    football.close();

    StartUpRun start(files.path());
    start.run();
    QCOMPARE(start.failed.count(), 1);
    QCOMPARE(start.boxes.boxes.size(), 1);
    QCOMPARE(start.boxes.boxes[0].text,
             "football.drb is damaged or is not a week file.\n\nWeek folder: " + files.path());
    QVERIFY(!start.startUp.mainWindow());
}

void StartUpTest::aDamagedArchiveLetsTheWeekGoOn_data()
{
    // The answer given to the question whether the damaged archive should be set aside.
    QTest::addColumn<bool>("setAside");
    QTest::newRow("the archive set aside") << true;
    QTest::newRow("the archive kept as it is") << false;
}

// A new week whose saved games the archive cannot take: the start goes on with the games as
// they were, says what is damaged and offers to set the archive aside. Nothing is lost.
void StartUpTest::aDamagedArchiveLetsTheWeekGoOn()
{
    QFETCH(bool, setAside);
    WeekFolderFixture files;
    files.write(9.0, teams);
    // The copied file brings the saved game with it, so none is added here and the count of 1
    // further down comes from this file.
    QVERIFY(QFile::copy(QStringLiteral(QUORVANE_TEST_DATA "/broken/archive-without-sheet.sqlite"),
                        files.filePath("output.mdb")));
    // QFile::copy() carries the permissions over. From a read-only source tree the copy would be
    // read-only too, and the test would fail for that reason and not for the damaged archive.
    QVERIFY(
        QFile::setPermissions(files.filePath("output.mdb"), QFile::ReadOwner | QFile::WriteOwner));
    // Week 8 remembered against week 9 in the file makes the start try to archive the saved games,
    // which is where it meets the damage.
    RememberedWeeks().remember(files.path(), "8");

    StartUpRun start(files.path());
    start.boxes.answer = setAside;
    start.run();
    QCOMPARE(start.completed.count(), 1);
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 9);
    QCOMPARE(start.startUp.week()->savedGames().count(), 1);
    // The remembered week stays at 8 although week 9 is open. Were it moved on to 9, the next
    // start would see no new week and would not archive the games.
    QCOMPARE(RememberedWeeks().weekOf(files.path()), QStringLiteral("8"));
    // Setting the archive aside brings a second box that confirms it; refusing leaves only the
    // question.
    QCOMPARE(start.boxes.boxes.size(), setAside ? 2 : 1);
    QCOMPARE(start.boxes.boxes[0].text,
             QStringLiteral("Table Archive in output.mdb has no field Sheet.\n\nThe saved games "
                            "stay as they are: they were neither archived nor cleared. Set the "
                            "damaged archive aside, kept as a file beside output.mdb, so that the "
                            "next start can archive them?"));
    QCOMPARE(start.boxes.boxes[0].title, QStringLiteral("Saved Games"));
    QVERIFY(start.boxes.boxes[0].question);
    QCOMPARE(QFile::exists(files.filePath("output.mdb.damaged-archive")), setAside);
    if (!setAside)
        return;
    QCOMPARE(start.boxes.boxes[1].text,
             QStringLiteral("The damaged archive is kept as output.mdb.damaged-archive. The next "
                            "start archives the saved games."));

    // The next start archives the sheet for week 8 and clears it.
    StartUpRun next(files.path());
    // The remembered 8 still differs from the 9 in the file, so this run does the archiving that
    // the first could not. The sheet is filed under 8, the week its games belong to, and only then
    // is 9 remembered.
    next.run();
    QCOMPARE(next.completed.count(), 1);
    QCOMPARE(next.boxes.boxes.size(), 0);
    QCOMPARE(next.startUp.week()->savedGames().count(), 0);
    const QList<ArchivedSheet> sheets = next.startUp.week()->savedGames().archivedSheets();
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(sheets[0].week, 8);
    QCOMPARE(RememberedWeeks().weekOf(files.path()), QStringLiteral("9"));
}

// A start folder that was not named on the command line and holds no week leads straight to the
// dialog, without a message box. The dialog begins in that folder.
void StartUpTest::withoutAWeekTheProgramAsksForTheFolder()
{
    QTemporaryDir empty;
    WeekFolderFixture files;
    files.write(6.0, teams);

    StartUpRun start(empty.path());
    // Queued before run(), because the dialog is answered while the start is running.
    start.folders.answers << files.path();
    start.run();
    QCOMPARE(start.completed.count(), 1);
    QCOMPARE(start.folders.questions.size(), 1);
    QCOMPARE(start.folders.questions[0].title, QStringLiteral("Open Week Folder"));
    QCOMPARE(start.folders.questions[0].startFolder, empty.path());
    QCOMPARE(start.startUp.week()->folder(), files.path());
    QVERIFY(start.startUp.mainWindow()->isVisible());
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 6);
    // The open week keeps the path as it was chosen, while the remembered folder is stored in
    // canonical form, so the two are compared differently.
    QCOMPARE(RememberedWeeks().lastFolder(), canonical(files.path()));
    QVERIFY(start.boxes.boxes.isEmpty());
}

void StartUpTest::aChosenFolderWithoutAWeekIsAskedAgain()
{
    QTemporaryDir empty;
    QTemporaryDir alsoEmpty;
    WeekFolderFixture files;
    files.write(6.0, teams);

    StartUpRun start(empty.path());
    // The answers are used in order: the first has no week and is refused, the second is opened.
    start.folders.answers << alsoEmpty.path() << files.path();
    start.run();
    QCOMPARE(start.completed.count(), 1);
    // One box for two folders without a week: the start folder is passed over silently, and only
    // the folder chosen in the dialog is reported.
    QCOMPARE(start.boxes.boxes.size(), 1);
    QCOMPARE(start.boxes.boxes[0].text,
             QStringLiteral("football.drb was not found in the folder %1.").arg(alsoEmpty.path()));
    QCOMPARE(start.folders.questions.size(), 2);
    // The second dialog begins in the folder just refused, not back in the start folder.
    QCOMPARE(start.folders.questions[1].startFolder, alsoEmpty.path());
    QCOMPARE(start.startUp.week()->folder(), files.path());
}

// No answer is queued, so the dialog is cancelled. That is reported by ending and not by failed,
// and without a message.
void StartUpTest::cancellingTheDialogEndsTheProgramQuietly()
{
    QTemporaryDir empty;
    StartUpRun start(empty.path());
    start.run();
    QCOMPARE(start.ending.count(), 1);
    QCOMPARE(start.failed.count(), 0);
    QCOMPARE(start.folders.questions.size(), 1);
    QVERIFY(start.boxes.boxes.isEmpty());
    QVERIFY(!start.startUp.splash()); // never made
    QVERIFY(!start.startUp.mainWindow());
    QVERIFY(QDir(empty.path()).isEmpty()); // nothing was made there
}

// Three starts from the same empty home folder. The first asks and remembers the answer, the
// second opens that folder without asking, and the third finds its week gone and asks again.
void StartUpTest::theFolderOpenedLastOpensOnTheNextStart()
{
    QTemporaryDir home;
    WeekFolderFixture files;
    files.write(6.0, teams);
    {
        // The inner block destroys the first run before the next start, so what carries over is
        // what the settings hold.
        StartUpRun first(home.path());
        first.folders.answers << files.path();
        first.run();
        QCOMPARE(first.completed.count(), 1);
    }
    StartUpRun next(home.path());
    next.run();
    QCOMPARE(next.completed.count(), 1);
    QVERIFY(next.folders.questions.isEmpty());
    // The path now comes from the settings, so it is canonical and not as it was typed into the
    // dialog.
    QCOMPARE(next.startUp.week()->folder(), canonical(files.path()));

    // A remembered folder that no longer holds a week is not opened: the dialog starts there.
    QVERIFY(QFile::remove(files.filePath("football.drb")));
    StartUpRun later(home.path());
    later.run();
    // Nothing is queued for this dialog, so the start ends here once the start folder of the
    // question has been recorded.
    QCOMPARE(later.ending.count(), 1);
    QCOMPARE(later.folders.questions.size(), 1);
    QCOMPARE(later.folders.questions[0].startFolder, canonical(files.path()));
}

// Two folders could be opened, the one named and the one remembered. The named one must win, and
// the different team lists and the weeks 4 and 6 show which it was.
void StartUpTest::aFolderNamedOnTheCommandLineIsOpened()
{
    WeekFolderFixture named;
    named.write(4.0, otherTeams);
    WeekFolderFixture last;
    last.write(6.0, teams);
    RememberedWeeks().remember(last.path(), "6");

    // The first argument is the program's own name, as in argv, and is not taken for a folder.
    const ProgramArguments arguments = parseProgramArguments({"quorvane", named.path()});
    QCOMPARE(arguments.folder, named.path());
    StartUpRun start(arguments.folder, StartUp::Origin::CommandLine);
    start.run();
    QCOMPARE(start.completed.count(), 1);
    QCOMPARE(start.startUp.week()->folder(), named.path());
    QCOMPARE(teamsShown(start.startUp.mainWindow()),
             (QStringList{"Lake Club", "Hill Club", "Bay Club"}));
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 4);
    QVERIFY(start.folders.questions.isEmpty());
}

void StartUpTest::aNamedFolderWithoutAWeekIsAskedFor_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder without a week")
        << true << "football.drb was not found in the folder %1.";
    QTest::newRow("no such folder") << false << "The folder %1 was not found.";
}

// The message says what is wrong with the folder named before the dialog asks for another.
void StartUpTest::aNamedFolderWithoutAWeekIsAskedFor()
{
    QFETCH(bool, exists);
    QFETCH(QString, message);
    QTemporaryDir parent;
    // A path inside a new temporary folder, so it is certain not to exist until the test makes it.
    const QString named = parent.filePath("week");
    if (exists)
        QVERIFY(QDir().mkdir(named));
    WeekFolderFixture last;
    last.write(6.0, teams);
    RememberedWeeks().remember(last.path(), "6");

    // The origin makes the difference here: a folder named by the user is reported in a message
    // box when it has no week, while any other start folder is passed over silently.
    StartUpRun start(named, StartUp::Origin::CommandLine);
    start.run();
    QCOMPARE(start.boxes.boxes.size(), 1);
    QCOMPARE(start.boxes.boxes[0].text, message.arg(named));
    QCOMPARE(start.boxes.boxes[0].title, QStringLiteral("Quorvane"));
    // Not the folder opened last: the user named another, so the dialog starts there.
    QCOMPARE(start.ending.count(), 1);
    QCOMPARE(start.folders.questions.size(), 1);
    QCOMPARE(start.folders.questions[0].startFolder, named);
}

void StartUpTest::openWeekFolderSwitchesWeeks()
{
    WeekFolderFixture first;
    first.write(9.0, teams);
    WeekFolderFixture second;
    second.write(9.0, otherTeams);
    // The second folder was opened in week 9 before and has a game saved; now it holds week 10.
    RememberedWeeks().remember(second.path(), "9");
    WeekFolder(second.path()).savedGames().add(savedGame);
    // Written again only after the week was remembered and the game saved, so that opening the
    // folder finds week 10 where 9 is remembered.
    second.write(10.0, otherTeams);

    // The second folder is the one remembered last, yet the first is opened: the start folder
    // holds a week, so the remembered one is not needed.
    StartUpRun start(first.path());
    start.run();
    QCOMPARE(start.completed.count(), 1);
    MainWindow* window = start.startUp.mainWindow();
    // A saved game, a chosen team and a typed value give the switch something to clear. Without
    // them the checks for an empty form below would pass even if nothing were reset.
    start.startUp.week()->savedGames().add(savedGame);
    window->findChild<QComboBox*>("dbcmbHome")->setCurrentIndex(1);
    window->findChild<QLineEdit*>("Text5")->setText("3");

    start.folders.answers << second.path();
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(start.folders.questions.size(), 1);
    QCOMPARE(start.folders.questions[0].title, QStringLiteral("Open Week Folder"));
    // The dialog starts one level above the open folder, where its sibling week folders would be.
    // absolutePath() drops the last part, so /tmp/a gives /tmp.
    QCOMPARE(start.folders.questions[0].startFolder, QFileInfo(first.path()).absolutePath());

    QCOMPARE(start.startUp.week()->folder(), second.path());
    QCOMPARE(start.startUp.mainWindow(), window); // the same window, showing the other week
    QCOMPARE(teamsShown(window), (QStringList{"Lake Club", "Hill Club", "Bay Club"}));
    QCOMPARE(window->findChild<QComboBox*>("dbcmbHome")->currentIndex(), -1);
    QCOMPARE(window->findChild<QLineEdit*>("Text5")->text(), QString());
    // The week check ran on the new folder: a new week there, so its games are gone.
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 10);
    QCOMPARE(start.startUp.week()->savedGames().count(), 0);
    QVERIFY(!window->findChild<QAction*>("mnnuPrint")->isEnabled());
    QCOMPARE(RememberedWeeks().lastFolder(), canonical(second.path()));
    // Asked without a folder, the remembered week is that of the folder opened last, so it is 10
    // here while the first folder still answers 9.
    QCOMPARE(rememberedWeek(), QStringLiteral("10"));
    // The first folder keeps its games and its week.
    QCOMPARE(WeekFolder(first.path()).savedGames().count(), 1);
    QCOMPARE(RememberedWeeks().weekOf(first.path()), QStringLiteral("9"));
    QVERIFY(start.boxes.boxes.isEmpty());
}

// Once a week is open, a folder that fails is reported and left alone. openWeekFolder() returns
// false, and the window, the open week and the last folder remain those of the first folder.
void StartUpTest::aFolderThatCannotBeOpenedKeepsTheWeek()
{
    WeekFolderFixture first;
    first.write(9.0, teams);
    WeekFolderFixture broken;
    broken.write(-5.0, otherTeams);
    QTemporaryDir empty;

    StartUpRun start(first.path());
    start.run();
    QCOMPARE(start.completed.count(), 1);
    // Called directly, without the dialog, so that both kinds of failure, no week file and an
    // invalid week, can be tried one after the other.
    QVERIFY(!start.startUp.openWeekFolder(empty.path()));
    QVERIFY(!start.startUp.openWeekFolder(broken.path()));

    QCOMPARE(start.boxes.boxes.size(), 2);
    QCOMPARE(start.boxes.boxes[0].text,
             QStringLiteral("football.drb was not found in the folder %1.").arg(empty.path()));
    QCOMPARE(start.boxes.boxes[1].text,
             QStringLiteral("The week in table Week of football.drb is -5, not a week from 1 to "
                            "22.\n\nWeek folder: %1")
                 .arg(broken.path()));
    QCOMPARE(start.startUp.week()->folder(), first.path());
    QCOMPARE(teamsShown(start.startUp.mainWindow()), (QStringList{"Home Club", "Road Club"}));
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 9);
    QCOMPARE(RememberedWeeks().lastFolder(), canonical(first.path()));
}

void StartUpTest::recentFoldersAndDropsOpenWeeks()
{
    WeekFolderFixture first;
    first.write(9.0, teams);
    WeekFolderFixture second;
    second.write(3.0, otherTeams);

    StartUpRun start(second.path());
    start.run();
    // Opened after the second folder, so the first now heads the recent list and the second
    // becomes item 2.
    QVERIFY(start.startUp.openWeekFolder(first.path()));
    MainWindow* window = start.startUp.mainWindow();

    // "File" lists both, the one open now first; the second item opens the other week.
    auto* recent = window->findChild<QAction*>("mnuRecentFolder2");
    QVERIFY(recent);
    // The ampersand makes the digit the item's shortcut key in the menu. The path is canonical, as
    // it comes from the remembered folders.
    QCOMPARE(recent->text(), QStringLiteral("&2 %1 (Week 3)").arg(canonical(second.path())));
    recent->trigger();
    QCOMPARE(start.startUp.week()->folder(), canonical(second.path()));
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 3);
    QCOMPARE(window->windowTitle(), QString::fromUtf8("Quorvane \u2014 Week 3"));

    // A football.drb dropped on the window opens its folder.
    QMimeData data;
    // The events keep only a pointer to this data, so it must outlive both of them.
    data.setUrls({QUrl::fromLocalFile(first.filePath("football.drb"))});
    // The events are built by hand and sent directly, with no real drag. The enter comes first,
    // because Qt delivers a drop only to a window that has accepted the drag.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QVERIFY(drop.isAccepted());
    // The dropped URL names the file, and its folder is opened with the path as given, not the
    // canonical one that the recent list uses.
    QCOMPARE(start.startUp.week()->folder(), first.path());
    QCOMPARE(int(start.startUp.mainWindow()->currentWeek().week), 9);
    QVERIFY(start.boxes.boxes.isEmpty());
}

// Rendered at build time, so that no window draws an SVG for its icon at start.
void StartUpTest::theProgramIconComesInEverySize()
{
    const QIcon icon = programIcon();
    QCOMPARE(icon.availableSizes(),
             QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    // QIcon does not scale a pixmap up, so a size without an image of its own would come back
    // smaller and fail here.
    for (const QSize& size : icon.availableSizes())
        QCOMPARE(icon.pixmap(size).size(), size);
    // The logo is square and takes the shorter side of the space: 79 by 78 gives 78 by 78. The
    // second argument multiplies that, so 2 gives 156 by 156.
    QCOMPARE(programLogo(QSize(79, 78), 1).size(), QSize(78, 78));
    QCOMPARE(programLogo(QSize(79, 78), 2).size(), QSize(156, 156));
}

void StartUpTest::programArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("error");

    // Paths in the source tree, so that the rows refer to a real folder and a real file.
    const QString source = QStringLiteral(QUORVANE_SOURCE_DIR);
    QTest::newRow("nothing") << QStringList{} << false << false << ""
                             << "";
    // The trailing slash is dropped from the result.
    QTest::newRow("a folder") << QStringList{source + "/demo/"} << false << false
                              << source + "/demo"
                              << "";
    // A file stands for the folder it is in.
    QTest::newRow("a file in a folder")
        << QStringList{source + "/demo/games-2000.csv"} << false << false << source + "/demo"
        << "";
    QTest::newRow("--help") << QStringList{"--help"} << true << false << ""
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << true << false << ""
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << false << true << ""
                               << "";
    // On an error the folder stays empty, so neither of the two is chosen.
    QTest::newRow("two folders") << QStringList{source, source} << false << false << ""
                                 << "Only one week folder can be opened, not 2.";
    QTest::newRow("an unknown option") << QStringList{"--week", "9"} << false << false << ""
                                       << "Unknown option 'week'.";
    // The options that take a value swallow the argument after them: -platform takes offscreen and
    // -qwindowtitle takes "The week". If they did not, those two would count as further folders.
    // Of the seven arguments only the last is left as the folder.
    QTest::newRow("Qt's own options, passed over")
        << QStringList{"-platform",     "offscreen", "-style=Fusion", "--reverse",
                       "-qwindowtitle", "The week",  source + "/demo"}
        << false << false << source + "/demo"
        << "";
    // Nothing follows the option, so there is no value to take and the parser reports it.
    QTest::newRow("Qt's own option without its value")
        << QStringList{"-platform"} << false << false << ""
        << "Missing value after '-platform'.";
}

void StartUpTest::programArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);
    QFETCH(bool, version);
    QFETCH(QString, folder);
    QFETCH(QString, error);
    // The program name goes in front, because the parser expects the list as the program receives
    // it.
    const ProgramArguments parsed = parseProgramArguments(QStringList{"quorvane"} + arguments);
    QCOMPARE(parsed.help, help);
    QCOMPARE(parsed.version, version);
    QCOMPARE(parsed.folder, folder);
    QCOMPARE(parsed.error, error);
}

// The second column is how the output must begin, not all of it. The line break at the end makes
// sure that nothing follows the version on its line.
void StartUpTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("start");
    QTest::newRow("--help") << "--help"
                            << "Usage: quorvane [options] [FOLDER]\n";
    QTest::newRow("--version") << "--version"
                               << "quorvane 1.3.0\n";
}

// Runs the built program where no window could be made. Both options must therefore print their
// text and exit with 0 before anything needs a display.
void StartUpTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, start);
    const ToolRun run = runProgram(quorvanePath(), {option}, withoutDisplay());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // QVERIFY2 adds the real output to the failure report, which a plain check of the beginning
    // would not show.
    QVERIFY2(run.out().startsWith(start), qPrintable(run.out()));
    QCOMPARE(run.err(), QString());
    if (option == "--help")
        QVERIFY(run.out().contains("FOLDER is the week folder to open"));
}

void StartUpTest::wrongArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("error");

    QTest::newRow("an unknown option")
        << QStringList{"--week", "9"} << true << "Unknown option 'week'.";
    // The rows without a display show that the arguments are checked before the program tries to
    // open a window.
    QTest::newRow("an unknown option, without a display")
        << QStringList{"--bogus"} << false << "Unknown option 'bogus'.";
    QTest::newRow("two folders, without a display")
        << QStringList{"a", "b"} << false << "Only one week folder can be opened, not 2.";
}

// A wrong command line is told as such whether or not there is a display to show windows on.
void StartUpTest::wrongArgumentsAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(QString, error);
    const ToolRun run =
        runProgram(quorvanePath(), arguments, display ? desktopSession() : withoutDisplay());
    QVERIFY(run.finished);
    // Checked before the exit code, which means something only when the process ended normally and
    // did not crash.
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    // For --bogus the whole error output is "quorvane: Unknown option 'bogus'. See quorvane
    // --help." and a line break. It is compared in full, so a stray Qt warning fails the test too.
    QCOMPARE(run.err(), QStringLiteral("quorvane: %1 See quorvane --help.\n").arg(error));
    // A refused command line exits with 2, where --help and --version exit with 0.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out(), QString());
}

// Supplies main(), which creates the application object the widgets need and runs the tests. The
// moc output is included after it because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(StartUpTest)
#include "tst_startup.moc"

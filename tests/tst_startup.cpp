#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/footballfile.h"
#include "data/settingsstore.h"
#include "data/weekfolder.h"
#include "prediction/randomsource.h"
#include "recordingmessageboxes.h"
#include "savedgames/currentweek.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/startup.h"
#include "savedgames/weekcheck.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QFrame>
#include <QLabel>
#include <QSettings>
#include <QtTest>

using namespace quorvane;

namespace {
const QList<WeekFolderFixture::Team> teams{{1, "Home Club", 24.5, 17.0, 3.0, -1.0},
                                           {2, "Road Club", 20.0, 21.5, 1.0, 0.0}};

QString rememberedWeek()
{
    return ReadSetting(weekSetting::application, weekSetting::section, weekSetting::key);
}

void rememberWeek(const QString& week)
{
    WriteSetting(weekSetting::application, weekSetting::section, weekSetting::key, week);
}

const SavedGame savedGame{"Home Club", "Road Club", "26", "18", 3.0, std::nullopt};
} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void settingNeverWrittenReadsEmpty();
    void weekNumber_data();
    void weekNumber();
    void weekCheck_data();
    void weekCheck();
    void emptyWeekTableStopsTheStartUp();
    void aLaterWeekFileClearsTheSavedGamesOnce();

    void splashAsLaidOut();
    void startUpHandsOverToTheMainWindow();
    void aKeyOrAClickDismissesTheSplashEarly_data();
    void aKeyOrAClickDismissesTheSplashEarly();
    void unreadableWeekEndsTheStartUp();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
};

void StartUpTest::init()
{
    // Every case starts with a settings folder of its own.
    m_settings = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings->path());
    CurrentWeek = 0;
}

void StartUpTest::settingNeverWrittenReadsEmpty()
{
    QCOMPARE(ReadSetting("Orvexa", "Settings", "CurWk"), QString());
    WriteSetting("Orvexa", "Settings", "CurWk", "7");
    QCOMPARE(ReadSetting("Orvexa", "Settings", "CurWk"), QStringLiteral("7"));
    QVERIFY(QFile::exists(m_settings->filePath("Orvexa/Orvexa.ini")));
}

void StartUpTest::weekNumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message");

    QTest::newRow("whole number") << QVariant(7.0) << 7 << "";
    QTest::newRow("6.5 rounds to even 6") << QVariant(6.5) << 6 << "";
    QTest::newRow("7.5 rounds to even 8") << QVariant(7.5) << 8 << "";
    QTest::newRow("6.6 rounds up") << QVariant(6.6) << 7 << "";
    QTest::newRow("an integer field") << QVariant(12) << 12 << "";
    QTest::newRow("a numeric text") << QVariant("07") << 7 << "";
    QTest::newRow("lowest") << QVariant(-32768) << -32768 << "";
    QTest::newRow("highest") << QVariant(32767.4) << 32767 << "";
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

void StartUpTest::weekNumber()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QFETCH(QString, message);
    try {
        QCOMPARE(int(quorvane::weekNumber(value, "football.drb")), expected);
        QVERIFY2(message.isEmpty(), "expected an error");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), message);
    }
}

void StartUpTest::weekCheck_data()
{
    QTest::addColumn<QVariant>("fileWeek");
    QTest::addColumn<QString>("remembered"); // "" for a setting never written
    QTest::addColumn<int>("currentWeek");
    QTest::addColumn<QString>("rememberedAfter");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("no setting yet") << QVariant(7.0) << "" << 7 << "7" << false;
    QTest::newRow("the same week") << QVariant(7.0) << "7" << 7 << "7" << false;
    QTest::newRow("07 is week 7") << QVariant(7.0) << "07" << 7 << "07" << false;
    QTest::newRow("a later week") << QVariant(8.0) << "7" << 8 << "8" << true;
    QTest::newRow("an earlier week") << QVariant(6.0) << "7" << 6 << "6" << true;
    QTest::newRow("6.5 is week 6") << QVariant(6.5) << "6" << 6 << "6" << false;
    QTest::newRow("7.5 is week 8") << QVariant(7.5) << "7" << 8 << "8" << true;
    QTest::newRow("first run on 6.5 remembers 6") << QVariant(6.5) << "" << 6 << "6" << false;
    QTest::newRow("a setting that is not a number") << QVariant(9.0) << "nine" << 9 << "9" << false;
}

void StartUpTest::weekCheck()
{
    QFETCH(QVariant, fileWeek);
    QFETCH(QString, remembered);
    QFETCH(int, currentWeek);
    QFETCH(QString, rememberedAfter);
    QFETCH(bool, cleared);

    WeekFolderFixture files;
    files.write(fileWeek, teams);
    if (!remembered.isEmpty())
        rememberWeek(remembered);
    WeekFolder week(files.path());
    week.savedGames().add(savedGame);

    QCOMPARE(synchroniseWeek(week.football(), week.savedGames()), cleared);
    QCOMPARE(int(CurrentWeek), currentWeek);
    QCOMPARE(rememberedWeek(), rememberedAfter);
    QCOMPARE(week.savedGames().count(), cleared ? 0 : 1);
}

void StartUpTest::emptyWeekTableStopsTheStartUp()
{
    WeekFolderFixture files;
    files.write(QVariant(), teams); // a Week table without rows
    rememberWeek("7");
    WeekFolder week(files.path());
    week.savedGames().add(savedGame);

    QVERIFY_THROWS_EXCEPTION(DataError, synchroniseWeek(week.football(), week.savedGames()));
    try {
        synchroniseWeek(week.football(), week.savedGames());
    } catch (const DataError& error) {
        QCOMPARE(error.message(), QStringLiteral("Table Week in football.drb has no rows."));
    }
    QCOMPARE(int(CurrentWeek), 0);
    QCOMPARE(rememberedWeek(), QStringLiteral("7"));
    QCOMPARE(week.savedGames().count(), 1);
}

void StartUpTest::aLaterWeekFileClearsTheSavedGamesOnce()
{
    QTemporaryDir folder;
    const auto buildWeek = [&](int throughWeek) {
        QFile::remove(folder.filePath("football.drb"));
        QFile::remove(folder.filePath("list.drb"));
        const ToolRun build = buildDemoWeek(folder.path(), throughWeek);
        QVERIFY(build.finished);
        QCOMPARE(build.exitCode, 0);
    };
    // Each start opens the folder afresh, as the program does.
    const auto start = [&] {
        WeekFolder week(folder.path());
        return synchroniseWeek(week.football(), week.savedGames());
    };
    const auto saveOne = [&] {
        WeekFolder week(folder.path());
        week.savedGames().add(savedGame);
    };

    buildWeek(8);
    QCOMPARE(start(), false); // the first run only remembers week 9
    QCOMPARE(rememberedWeek(), QStringLiteral("9"));
    saveOne();
    QCOMPARE(start(), false);

    buildWeek(9);
    QCOMPARE(start(), true);
    QCOMPARE(WeekFolder(folder.path()).savedGames().count(), 0);
    QCOMPARE(rememberedWeek(), QStringLiteral("10"));
    saveOne();
    QCOMPARE(start(), false);
    QCOMPARE(WeekFolder(folder.path()).savedGames().count(), 1);
}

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
    QCOMPARE(version->text(), QStringLiteral("Version 1.2.1"));
    QCOMPARE(version->font().pointSizeF(), 12.0);
    QVERIFY(version->font().bold());
    QCOMPARE(version->geometry().right(), (5640 + 1245) / 15 - 1); // right-aligned, auto-sized
}

void StartUpTest::startUpHandsOverToTheMainWindow()
{
    WeekFolderFixture files;
    files.write(8.0, teams);
    rememberWeek("7");
    WeekFolder week(files.path());
    week.savedGames().add(savedGame);
    RandomSource random;
    RecordingMessageBoxes boxes;

    StartUp startUp(week, random, boxes, std::chrono::milliseconds(0));
    QSignalSpy completed(&startUp, &StartUp::completed);
    startUp.begin();
    QVERIFY(startUp.splash()->isVisible());
    QVERIFY(completed.wait(5000));
    QVERIFY(!startUp.splash()->isVisible());
    QVERIFY(startUp.mainWindow()->isVisible());
    QCOMPARE(int(CurrentWeek), 8);
    QCOMPARE(week.savedGames().count(), 0);
    QVERIFY(boxes.boxes.isEmpty());
}

void StartUpTest::aKeyOrAClickDismissesTheSplashEarly_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("a key") << true;
    QTest::newRow("a click on the frame") << false;
}

void StartUpTest::aKeyOrAClickDismissesTheSplashEarly()
{
    QFETCH(bool, byKey);
    WeekFolderFixture files;
    files.write(5.0, teams);
    WeekFolder week(files.path());
    RandomSource random;
    RecordingMessageBoxes boxes;

    StartUp startUp(week, random, boxes, std::chrono::minutes(10));
    QSignalSpy completed(&startUp, &StartUp::completed);
    startUp.begin();
    QTRY_COMPARE(int(CurrentWeek), 5); // the week is checked once the splash is up
    QVERIFY(startUp.splash()->isVisible());
    if (byKey)
        QTest::keyClick(startUp.splash(), Qt::Key_Space);
    else
        QTest::mouseClick(startUp.splash()->findChild<QFrame*>("Frame1"), Qt::LeftButton);
    QCOMPARE(completed.count(), 1);
    QVERIFY(!startUp.splash()->isVisible());
    QVERIFY(startUp.mainWindow()->isVisible());
}

void StartUpTest::unreadableWeekEndsTheStartUp()
{
    WeekFolderFixture files;
    files.write("nine", teams);
    rememberWeek("7");
    WeekFolder week(files.path());
    week.savedGames().add(savedGame);
    RandomSource random;
    RecordingMessageBoxes boxes;

    StartUp startUp(week, random, boxes, std::chrono::milliseconds(0));
    QSignalSpy failed(&startUp, &StartUp::failed);
    startUp.begin();
    QVERIFY(failed.wait(5000));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("The week in table Week of football.drb is not a number: \"nine\"."));
    QVERIFY(!startUp.splash()->isVisible());
    QVERIFY(!startUp.mainWindow());
    QCOMPARE(week.savedGames().count(), 1);
    QCOMPARE(rememberedWeek(), QStringLiteral("7"));
}

QTEST_MAIN(StartUpTest)
#include "tst_startup.moc"

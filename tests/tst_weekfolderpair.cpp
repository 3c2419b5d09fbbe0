#include "data/dataerror.h"
#include "data/fileformat.h"
#include "data/jetwriter.h"
#include "data/weekfolder.h"
#include "errormessage.h"
#include "faultinjection.h"
#include "textfile.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

using namespace quorvane;

// The two week files of a folder are one pair, whatever stops a build: a kill at any of its
// steps, a full disk, a pair put together by hand.

namespace {
const QByteArray games = "season,week,home,visitor,home_score,visitor_score\n"
                         "2022,1,Buffalo Bills,Miami Dolphins,21,17\n"
                         "2022,1,Dallas Cowboys,New York Giants,20,10\n"
                         "2022,2,Miami Dolphins,Dallas Cowboys,14,28\n"
                         "2022,2,New York Giants,Buffalo Bills,3,30\n"
                         "2022,3,Buffalo Bills,Dallas Cowboys,,\n";

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The week of the folder as the program opens it; 0 when it cannot be opened.
int weekOpened(const QString& folder)
{
    try {
        const WeekFolder week(folder);
        return week.football().week().toInt();
    } catch (const DataError& error) {
        qWarning("%s", qPrintable(error.message()));
        return 0;
    }
}
} // namespace

class WeekFolderPairTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aKillAtAnyStepLeavesOneWeek();
    void aPairPutTogetherByHandIsRefused();
    void whatAKillLeftIsClearedAway_data();
    void whatAKillLeftIsClearedAway();
    void aFullDiskNamesItself_data();
    void aFullDiskNamesItself();
    void twoOpeningsConvertTheSavedGamesOnce();

private:
    // quorvane-data build through a week of the small season into folder.
    ToolRun
    build(const QString& folder, int throughWeek, const QString& format = "sqlite",
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) const;

    QTemporaryDir m_input;
};

void WeekFolderPairTest::initTestCase()
{
    writeFileBytes(m_input.filePath("games.csv"), games);
}

ToolRun WeekFolderPairTest::build(const QString& folder, int throughWeek, const QString& format,
                                  const QProcessEnvironment& environment) const
{
    return runQuorvaneData({"build", "--games", m_input.filePath("games.csv"), "--through-week",
                            QString::number(throughWeek), "--format", format, "--out", folder},
                           {.environment = environment});
}

// A build is killed at each of its changes to the file system in turn, over the week files of
// an earlier build. The folder then opens on the earlier week or on the new one, never on a
// mix, with nothing of the build left over; a command that reads both files, given a copy of
// what the kill left, finishes it as the program does.
void WeekFolderPairTest::aKillAtAnyStepLeavesOneWeek()
{
    QTemporaryDir earlier;
    QCOMPARE(build(earlier.path(), 1).exitCode, 0);
    const auto freshFolder = [&](QTemporaryDir& folder) {
        for (const char* name : {"football.drb", "list.drb"})
            QVERIFY(QFile::copy(earlier.filePath(name), folder.filePath(name)));
    };

    QTemporaryDir counted;
    freshFolder(counted);
    const QString countFile = m_input.filePath("changes");
    QCOMPARE(build(counted.path(), 2, "sqlite", withFaults({{"QUORVANE_FAULT_COUNT", countFile}}))
                 .exitCode,
             0);
    const int steps = readFileBytes(countFile).trimmed().toInt();
    QVERIFY2(steps >= 8, qPrintable(QString::number(steps)));

    // The standings of Buffalo's division as each week's files give them.
    const auto standingsIn = [](const QString& folder) {
        const ToolRun run =
            runQuorvaneData({"standings", "AFC", "East", "--csv"}, {.folder = folder});
        return run.exitCode == 0 ? run.out() : run.err();
    };
    QTemporaryDir later;
    QCOMPARE(build(later.path(), 2).exitCode, 0);
    const QHash<int, QString> standingsOfWeek{{2, standingsIn(earlier.path())},
                                              {3, standingsIn(later.path())}};
    QVERIFY(standingsOfWeek[2] != standingsOfWeek[3]);

    QSet<int> weeksSeen;
    for (int step = 1; step <= steps; ++step) {
        QTemporaryDir folder;
        freshFolder(folder);
        const ToolRun killed =
            build(folder.path(), 2, "sqlite",
                  withFaults({{"QUORVANE_FAULT_KILL_AT", QString::number(step)}}));
        QCOMPARE(killed.exitStatus, QProcess::CrashExit);
        const auto copyOfKilled = [&](QTemporaryDir& copy) {
            std::filesystem::copy(QFile::encodeName(folder.path()).constData(),
                                  QFile::encodeName(copy.path()).constData(),
                                  std::filesystem::copy_options::recursive);
        };
        QTemporaryDir copy;
        copyOfKilled(copy);
        const ToolRun predict = runQuorvaneData({"predict", "Buffalo Bills", "Miami Dolphins"},
                                                {.folder = copy.path()});
        QCOMPARE(predict.err(), QString());
        QCOMPARE(predict.exitCode, 0);
        QCOMPARE(entriesOf(copy.path()), (QStringList{"football.drb", "list.drb"}));
        // The commands that read football.drb alone, or the saved games, open it the same way.
        QTemporaryDir standingsCopy;
        copyOfKilled(standingsCopy);
        const QString standings = standingsIn(standingsCopy.path());
        QCOMPARE(entriesOf(standingsCopy.path()), (QStringList{"football.drb", "list.drb"}));
        QTemporaryDir gradedCopy;
        copyOfKilled(gradedCopy);
        const ToolRun graded = runQuorvaneData({"graded"}, {.folder = gradedCopy.path()});
        QCOMPARE(graded.exitCode, 0);
        QCOMPARE(entriesOf(gradedCopy.path()), (QStringList{"football.drb", "list.drb"}));

        const int week = weekOpened(folder.path());
        QVERIFY2(week == 2 || week == 3,
                 qPrintable(QStringLiteral("killed at step %1 of %2: week %3, %4")
                                .arg(step)
                                .arg(steps)
                                .arg(week)
                                .arg(entriesOf(folder.path()).join(' '))));
        weeksSeen << week;
        QCOMPARE(weekOpened(copy.path()), week);
        QCOMPARE(standings, standingsOfWeek[week]);
        QCOMPARE(entriesOf(folder.path()), (QStringList{"football.drb", "list.drb", "output.mdb"}));
        // The next build goes on from there.
        QCOMPARE(build(folder.path(), 2).exitCode, 0);
        QCOMPARE(weekOpened(folder.path()), 3);
    }
    // The kills came before the new week was committed, and after.
    QCOMPARE(weeksSeen, (QSet<int>{2, 3}));
}

void WeekFolderPairTest::aPairPutTogetherByHandIsRefused()
{
    QTemporaryDir week2;
    QTemporaryDir week3;
    QTemporaryDir mixed;
    QCOMPARE(build(week2.path(), 1).exitCode, 0);
    QCOMPARE(build(week3.path(), 2).exitCode, 0);
    QVERIFY(QFile::copy(week3.filePath("football.drb"), mixed.filePath("football.drb")));
    QVERIFY(QFile::copy(week2.filePath("list.drb"), mixed.filePath("list.drb")));
    const QString message = QStringLiteral("football.drb and list.drb in %1 are not a pair: they "
                                           "were written by two different builds. Build the week "
                                           "again, or copy both files from one folder.")
                                .arg(mixed.path());
    QCOMPARE(errorMessageOf([&] { const WeekFolder week(mixed.path()); }), message);
    const ToolRun predict =
        runQuorvaneData({"predict", "Buffalo Bills", "Miami Dolphins"}, {.folder = mixed.path()});
    QCOMPARE(predict.err(), "quorvane-data: " + message + '\n');
    QCOMPARE(predict.exitCode, 1);

    // A pair of no build, as delivered, opens as before.
    WeekFolderFixture delivered;
    delivered.write(9, {{1, "Buffalo Bills", 24.0, 17.0, 1.0, -1.0}});
    QCOMPARE(weekOpened(delivered.path()), 9);
}

void WeekFolderPairTest::whatAKillLeftIsClearedAway_data()
{
    QTest::addColumn<bool>("byBuild"); // else by opening the folder
    QTest::newRow("by the next build") << true;
    QTest::newRow("by the next opening") << false;
}

// Staging folders never committed and saved-games files never put in place go; a backup of the
// saved games stays.
void WeekFolderPairTest::whatAKillLeftIsClearedAway()
{
    QFETCH(bool, byBuild);
    QTemporaryDir folder;
    QCOMPARE(build(folder.path(), 1).exitCode, 0);
    QVERIFY(QDir(folder.path()).mkpath(".week-files-Ab12Cd/inside"));
    writeFileBytes(folder.filePath(".week-files-Ab12Cd/football.drb"), "half");
    for (const char* name :
         {"output.mdb.new", "output.mdb.new-journal", "output.mdb.new.2", "output.mdb.bak"})
        writeFileBytes(folder.filePath(name), "half");
    if (byBuild)
        QCOMPARE(build(folder.path(), 2).exitCode, 0);
    else
        QCOMPARE(weekOpened(folder.path()), 2);
    QStringList left{"football.drb", "list.drb", "output.mdb.bak"};
    if (!byBuild)
        left.insert(2, "output.mdb");
    QCOMPARE(entriesOf(folder.path()), left);
}

void WeekFolderPairTest::aFullDiskNamesItself_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("message");
    QTest::newRow("access") << "access"
                            << "Cannot write football.drb: No space left on device";
    QTest::newRow("sqlite") << "sqlite"
                            << "football.drb could not be changed: No space left on device";
}

// The disk fills while the new week files are written: the earlier ones stay as they were, and
// a folder made for the new ones goes again.
void WeekFolderPairTest::aFullDiskNamesItself()
{
    QFETCH(QString, format);
    QFETCH(QString, message);
    QTemporaryDir parent;
    const QString folder = parent.filePath("week");
    QCOMPARE(build(folder, 1).exitCode, 0);
    const QByteArray football = readFileBytes(QDir(folder).filePath("football.drb"));
    const QByteArray teamList = readFileBytes(QDir(folder).filePath("list.drb"));

    const QProcessEnvironment fullDisk =
        withFaults({{"QUORVANE_FAULT_FOLDER", parent.path()}, {"QUORVANE_FAULT_SPACE", "4096"}});
    const QString expected = "quorvane-data: games.csv holds no 2021 season to learn from, so "
                             "the 2022 ratings start from the zero prior: every club level.\n"
                             "quorvane-data: " +
                             message + '\n';
    const ToolRun run = build(folder, 2, format, fullDisk);
    QCOMPARE(run.err(), expected);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(entriesOf(folder), (QStringList{"football.drb", "list.drb"}));
    QCOMPARE(readFileBytes(QDir(folder).filePath("football.drb")), football);
    QCOMPARE(readFileBytes(QDir(folder).filePath("list.drb")), teamList);

    const ToolRun inNewFolder = build(parent.filePath("new/week"), 2, format, fullDisk);
    QCOMPARE(inNewFolder.err(), expected);
    QCOMPARE(inNewFolder.exitCode, 1);
    QCOMPARE(entriesOf(parent.path()), QStringList{"week"});
}

// Two programs open a folder whose output.mdb older software left: one converts it, the other
// waits and finds it converted. One backup, and the games in the new file.
void WeekFolderPairTest::twoOpeningsConvertTheSavedGamesOnce()
{
    QTemporaryDir folder;
    QCOMPARE(build(folder.path(), 1, "access").exitCode, 0);
    writeJetFile(folder.filePath("output.mdb"),
                 {accessSavedGames({{"Buffalo Bills", "Miami Dolphins", "24", "17", -3.0, {}}})});
    const QByteArray original = readFileBytes(folder.filePath("output.mdb"));

    const QString opener =
        QDir(QCoreApplication::applicationDirPath()).filePath("week-folder-opener");
    QList<std::shared_ptr<QProcess>> openings;
    for (int i = 0; i < 2; ++i) {
        openings << std::make_shared<QProcess>();
        openings.last()->start(opener, {folder.path()});
    }
    QStringList said;
    for (const auto& opening : openings) {
        QVERIFY(opening->waitForFinished(60'000));
        QCOMPARE(opening->readAllStandardError(), QByteArray());
        QCOMPARE(opening->exitCode(), 0);
        said << QString::fromUtf8(opening->readAllStandardOutput()).trimmed();
    }
    said.sort();
    QCOMPARE(said, (QStringList{"converted, kept as output.mdb.bak", "opened"}));
    QCOMPARE(entriesOf(folder.path()),
             (QStringList{"football.drb", "list.drb", "output.mdb", "output.mdb.bak"}));
    QCOMPARE(readFileBytes(folder.filePath("output.mdb.bak")), original);
    QCOMPARE(detectFileFormat(folder.filePath("output.mdb")), FileFormat::Sqlite);
    const WeekFolder week(folder.path());
    QCOMPARE(week.savedGames().count(), 1);
}

QTEST_GUILESS_MAIN(WeekFolderPairTest)
#include "tst_weekfolderpair.moc"

#include "textfile.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QTemporaryDir>
#include <QtTest>

// quorvane-data seeds, from results files and from week folders.

namespace {
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");

// CSV as the program writes it: records end in CR LF.
QString csvText(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
} // namespace

class PlayoffsCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void seedsCsvFromEachLayout_data();
    void seedsCsvFromEachLayout();
    void seedsTextInAWeekFolder();
    void weekFolderWithoutGames();
    void refusedCalls_data();
    void refusedCalls();

private:
    QTemporaryDir m_week2022;
};

void PlayoffsCommandsTest::initTestCase()
{
    writeDemoSeasonWeek(m_week2022.path(), 2022, 13, quorvane::WeekFileFormat::Sqlite);
}

void PlayoffsCommandsTest::seedsCsvFromEachLayout_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("project's layout")
        << QStringList{"--games", demo + "games-2022.csv", "--teams", demo + "teams-2022.csv"};
    QTest::newRow("nflverse") << QStringList{"--games", demo + "nflverse-games-2022.csv"};
    QTest::newRow("spreadspoke") << QStringList{
        "--games", demo + "spreadspoke-2022.csv", "--season", "2022", "--through-week", "18"};
}

void PlayoffsCommandsTest::seedsCsvFromEachLayout()
{
    QFETCH(QStringList, arguments);
    const ToolRun run = runQuorvaneData(QStringList{"seeds", "--csv"} + arguments);
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    const QStringList published =
        readTextFile(demo + "published-seeds-2022.csv").split('\n', Qt::SkipEmptyParts);
    QCOMPARE(run.out(), csvText(published));
}

void PlayoffsCommandsTest::seedsTextInAWeekFolder()
{
    const ToolRun run = runQuorvaneData({"seeds"}, {.folder = m_week2022.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out().section("\n\nNFC\n", 0, 0),
             QStringLiteral("The seeds if the season ended after week 13.\n"
                            "\n"
                            "AFC\n"
                            "seed  team                W-L-T  division\n"
                            "   1  Buffalo Bills       9-3    leads AFC East\n"
                            "   2  Kansas City Chiefs  9-3    leads AFC West\n"
                            "   3  Baltimore Ravens    8-4    leads AFC North\n"
                            "   4  Tennessee Titans    7-5    leads AFC South\n"
                            "   5  Cincinnati Bengals  8-4\n"
                            "   6  Miami Dolphins      8-4\n"
                            "   7  New York Jets       7-5\n"
                            "The AFC North title: Baltimore Ravens ahead of Cincinnati Bengals, "
                            "by head-to-head.\n"
                            "Seed 1: Buffalo Bills ahead of Kansas City Chiefs, by head-to-head.\n"
                            "Seed 5: Cincinnati Bengals ahead of Miami Dolphins, by "
                            "head-to-head."));
}

void PlayoffsCommandsTest::weekFolderWithoutGames()
{
    // The week files of the classic deliveries have no table Games.
    WeekFolderFixture week;
    week.write(9, {{1, "Apes", 20.0, 18.0, 1.5, -1.5}, {2, "Bees", 17.0, 21.0, 1.5, -1.5}});
    const ToolRun run = runQuorvaneData({"seeds"}, {.folder = week.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: football.drb holds no table of the "
                                       "season's games; the week files that quorvane-data "
                                       "build makes have one.\n"));
}

void PlayoffsCommandsTest::refusedCalls_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("a season without results") << QStringList{"seeds", "--season", "2022"} << 2
                                              << "--season goes with --games (see --help).";
    QTest::newRow("teams without results")
        << QStringList{"seeds", "--teams", demo + "teams-2022.csv"} << 2
        << "--teams goes with --games (see --help).";
    QTest::newRow("a week out of range")
        << QStringList{"seeds", "--games", demo + "games-2022.csv", "--through-week", "22"} << 2
        << "--through-week \"22\" is not a number from 0 to 21.";
}

void PlayoffsCommandsTest::refusedCalls()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ToolRun run = runQuorvaneData(arguments, {.folder = m_week2022.path()});
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: ") + message + '\n');
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out(), QString());
}

QTEST_GUILESS_MAIN(PlayoffsCommandsTest)
#include "tst_playoffscommands.moc"

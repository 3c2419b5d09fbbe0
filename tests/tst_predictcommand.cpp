#include "mainwindowfixture.h"
#include "toolrun.h"

using namespace quorvane;

namespace {
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

const QList<WeekFolderFixture::Team> lowScoring{
    {1, "Home Club", 24.5, 17.0, 3.0, -1.0},
    {2, "Weak Club", 2.0, 30.0, 0.0, -4.0},
    {3, "Feeble Club", 1.0, 4.0, 0.0, -20.0},
};
} // namespace

class PredictCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void demoWeekGameByHand();
    void agreesWithTheWindow_data();
    void agreesWithTheWindow();
    void errors_data();
    void errors();
    void unusableStatisticsAreNamed_data();
    void unusableStatisticsAreNamed();

private:
    QTemporaryDir m_demo;
};

void PredictCommandTest::initTestCase()
{
    const ToolRun build = buildDemoWeek(m_demo.path(), 8, "sqlite");
    QCOMPARE(build.err(), QString());
    QCOMPARE(build.exitCode, 0);
}

void PredictCommandTest::demoWeekGameByHand()
{
    // Through week 8: Miami scored 149 and allowed 91 in 7 games, Buffalo 140 and 153 in 7;
    // 114 games with 2497 home and 2291 visiting points, 4788 / 228 = 21 per team-game, so
    // HomeBonus = 2497 / 114 - 21 = 0.9035... and RoadBonus = -0.9035...
    // Miami: floor((149/7 + 153/7) / 2 + 0.9035) = floor(22.475) = 22.
    // Buffalo: floor((140/7 + 91/7) / 2 - 0.9035) = floor(15.596) = 15.
    const ToolRun run =
        runQuorvaneData({"predict", "Miami Dolphins", "Buffalo Bills"}, {.folder = m_demo.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), QStringLiteral("Miami Dolphins 22 - Buffalo Bills 15\n"));
}

void PredictCommandTest::agreesWithTheWindow_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QList<QStringList>>("games");

    QTest::newRow("demo week") << true
                               << QList<QStringList>{{"Miami Dolphins", "Buffalo Bills"},
                                                     {"Minnesota Vikings", "Tampa Bay Buccaneers"},
                                                     {"Cleveland Browns", "Cincinnati Bengals"},
                                                     {"Arizona Cardinals", "Dallas Cowboys"}};
    // Scores of 6 or less are drawn: the draws must come in the same order in both.
    QTest::newRow("draws") << false
                           << QList<QStringList>{{"Home Club", "Weak Club"},
                                                 {"Weak Club", "Feeble Club"},
                                                 {"Feeble Club", "Home Club"},
                                                 {"Weak Club", "Feeble Club"}};
}

void PredictCommandTest::agreesWithTheWindow()
{
    QFETCH(bool, demo);
    QFETCH(QList<QStringList>, games);

    MainWindowFixture window(lowScoring);
    const QString folder = demo ? m_demo.path() : window.files.path();
    std::unique_ptr<WeekFolder> demoFolder;
    std::unique_ptr<MainWindow> demoWindow;
    MainWindow* form = window.window.get();
    if (demo) {
        demoFolder = std::make_unique<WeekFolder>(folder);
        demoWindow = std::make_unique<MainWindow>(*demoFolder, window.random, window.boxes);
        form = demoWindow.get();
    }

    QByteArray schedule = "home,visitor\n";
    QStringList fromWindow{"home,visitor,home_score,visitor_score"};
    for (const QStringList& game : games) {
        schedule += (game[0] + "," + game[1] + "\n").toUtf8();
        for (const auto& [selector, team] :
             {std::pair{"dbcmbHome", game[0]}, {"dbcmbVisitor", game[1]}}) {
            auto* combo = form->findChild<QComboBox*>(selector);
            combo->setCurrentIndex(combo->findText(team));
        }
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        fromWindow << QStringList{game[0], game[1], form->findChild<QLineEdit*>("Text3")->text(),
                                  form->findChild<QLineEdit*>("Text4")->text()}
                          .join(',');
    }
    QVERIFY(window.boxes.boxes.isEmpty());
    writeFile(folder + "/schedule.csv", schedule);

    const ToolRun run =
        runQuorvaneData({"predict", "--schedule", "schedule.csv", "--csv"}, {.folder = folder});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), fromWindow.join("\r\n") + "\r\n");
    if (!demo) // the first game draws for Weak Club: the first number of the run, "21"
        QCOMPARE(fromWindow[1], QStringLiteral("Home Club,Weak Club,30,21"));
}

void PredictCommandTest::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("schedule");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status"); // 1 for bad data, 2 for a wrong call

    QTest::newRow("unknown team")
        << QStringList{"predict", "Miami", "Buffalo Bills"} << QByteArray()
        << "quorvane-data: unknown team \"Miami\": it is not in list.drb.\n"
        << 1;
    QTest::newRow("the same team twice")
        << QStringList{"predict", "Buffalo Bills", "Buffalo Bills"} << QByteArray()
        << "quorvane-data: You have the same team as Home & Visitor!\n"
        << 1;
    QTest::newRow("unknown team in a schedule")
        << QStringList{"predict", "--schedule", "schedule.csv"}
        << QByteArray("home,visitor\nMiami Dolphins,Buffalo Bills\nMiami Dolphins,Boston\n")
        << "quorvane-data: schedule.csv, line 3: unknown team \"Boston\": it is not in "
           "list.drb.\n"
        << 1;
    QTest::newRow("the same team twice in a schedule")
        << QStringList{"predict", "--schedule", "schedule.csv"}
        << QByteArray("home,visitor\nMiami Dolphins,Miami Dolphins\n")
        << "quorvane-data: schedule.csv, line 2: You have the same team as Home & Visitor!\n"
        << 1;
    QTest::newRow("a schedule without its columns")
        << QStringList{"predict", "--schedule", "schedule.csv"} << QByteArray("home,away\nA,B\n")
        << "quorvane-data: schedule.csv, line 1: the column \"visitor\" is missing.\n"
        << 1;
    QTest::newRow("teams and a schedule")
        << QStringList{"predict", "Miami Dolphins", "Buffalo Bills", "--schedule", "schedule.csv"}
        << QByteArray("home,visitor\n")
        << "quorvane-data: predict needs either HOME VISITOR or --schedule FILE (see --help).\n"
        << 2;
    QTest::newRow("one team only") << QStringList{"predict", "Miami Dolphins"} << QByteArray()
                                   << "quorvane-data: predict needs HOME VISITOR (see --help).\n"
                                   << 2;
}

void PredictCommandTest::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, schedule);
    QFETCH(QString, message);
    QFETCH(int, status);
    if (!schedule.isEmpty())
        writeFile(m_demo.filePath("schedule.csv"), schedule);
    const ToolRun run = runQuorvaneData(arguments, {.folder = m_demo.path()});
    QCOMPARE(run.err(), message);
    QCOMPARE(run.out(), QString()); // nothing predicted before the error
    QCOMPARE(run.exitCode, status);
}

void PredictCommandTest::unusableStatisticsAreNamed_data()
{
    QTest::addColumn<WeekFolderFixture::Format>("format");
    QTest::newRow("SQLite") << WeekFolderFixture::Format::Sqlite;
    QTest::newRow("Access") << WeekFolderFixture::Format::Access;
}

// The week files come from elsewhere: what no season could give is named, never predicted.
void PredictCommandTest::unusableStatisticsAreNamed()
{
    QFETCH(WeekFolderFixture::Format, format);
    WeekFolderFixture week;
    week.write(9,
               {{1, "Miami Dolphins", 21.0, 1e308, 2.0, 0.0},
                {2, "Buffalo Bills", 20.0, 1e308, 0.0, -1.0}},
               format);
    const ToolRun run =
        runQuorvaneData({"predict", "Miami Dolphins", "Buffalo Bills"}, {.folder = week.path()});
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: The statistic AvgPA of Miami Dolphins in "
                                       "football.drb is not a usable number: 1e+308.\n"));
    QCOMPARE(run.out(), QString());
    QCOMPARE(run.exitCode, 1);
}

QTEST_MAIN(PredictCommandTest)
#include "tst_predictcommand.moc"

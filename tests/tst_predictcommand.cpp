/*
 * Runs the predict command on real week folders and compares its standard output, error text and
 * exit status exactly. The setup slot builds two folders from the demo results, one for the demo
 * season and one for week 14 of 2022, and most tests read them. Tests also write their own
 * schedule or games file into a folder just before the run, replacing what an earlier row left
 * there. One test plays the same games in the main window and requires the same scores, so the
 * window and the command are held to one set of rules. The playoff test builds its own folder.
 */
#include "mainwindowfixture.h"
#include "toolrun.h"

using namespace quorvane;

namespace {
// Opening with WriteOnly truncates an existing file, so each data row fully replaces the schedule
// or games file of the row before it. The file is flushed and closed when the local QFile goes out
// of scope, so the tool started afterwards reads the whole content.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The path ends in a slash, so a file name can be appended directly. The literals are joined by
// the compiler, which needs QUORVANE_SOURCE_DIR to be a string literal.
const QString demoFolder = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");

// QVERIFY cannot be used here, because on failure it executes a plain return and this function
// must return a value. A file that cannot be read therefore ends the whole run through qFatal.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The lines of the 2022 project CSV; line n of the file is lines[n - 1].
QList<QByteArray> games2022()
{
    // Splitting a file that ends in a newline leaves an empty last piece, which the next line
    // removes. It would remove blank lines elsewhere too, so the numbering by lines[n - 1] holds
    // only while the CSV has none in the middle.
    QList<QByteArray> lines = readFile(demoFolder + "games-2022.csv").split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// Puts back the final newline that games2022() dropped. Element i becomes line i + 1 of the
// written file, which is how the line numbers in the expected messages are found.
QByteArray joined(const QList<QByteArray>& lines)
{
    return lines.join('\n') + '\n';
}

// Lets two outputs be compared when they hold the same games in a different order. The header is
// sorted along with the games, so it counts towards the size.
QStringList sortedLines(const QString& text)
{
    QStringList lines = text.split("\n", Qt::SkipEmptyParts);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The four numbers are points scored, points allowed, home bonus and road bonus. Weak Club at home
// to Feeble Club gives floor((2 + 4) / 2 + 0) = 3 and floor((1 + 30) / 2 - 20) = -5, so both sides
// are drawn. Feeble Club at home to Home Club gives 9 and 13, which stand and use up no random
// number.
const QList<WeekFolderFixture::Team> lowScoring{
    {1, "Home Club", 24.5, 17.0, 3.0, -1.0},
    {2, "Weak Club", 2.0, 30.0, 0.0, -4.0},
    {3, "Feeble Club", 1.0, 4.0, 0.0, -20.0},
};
} // namespace

// Qt Test calls the private slots in the order they are declared, with initTestCase() first. A
// slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row.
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
    void resultsFilesPredictTheWeekFilesWeek_data();
    void resultsFilesPredictTheWeekFilesWeek();
    void anotherWeekOfAResultsFile();
    void resultsFileErrors_data();
    void resultsFileErrors();
    void aWeekFileAfterTheRegularSeasonPredictsThePlayoffs_data();
    void aWeekFileAfterTheRegularSeasonPredictsThePlayoffs();

private:
    // The demo season built through week 8. It is shared by the tests, and both
    // agreesWithTheWindow() and errors() write a schedule.csv into it, so a test that needs that
    // file has to write it first. The directory is deleted with the test object.
    QTemporaryDir m_demo;
    QTemporaryDir m_week14;      // week 14 of 2022, built from the public nflverse file
    QTemporaryDir m_afterSeason; // week 19 of 2022, after the regular season
};

// Qt Test runs no test function when this slot fails, so the tests can rely on both folders being
// there.
void PredictCommandTest::initTestCase()
{
    const ToolRun build = buildDemoWeek(m_demo.path(), 8, "sqlite");
    // A successful build still writes a note to the error stream, so the text is compared with
    // that note and not with an empty string. Comparing it before the exit status means that a
    // failed build shows its own message in the test log.
    QCOMPARE(build.err(), zeroPriorNote("games-2000.csv", 2000));
    QCOMPARE(build.exitCode, 0);
    // Building through week 13 makes the folder one for week 14. That is the week predict picks
    // from a results file when no --week is given, and the tests on this folder count on it.
    const ToolRun build2022 =
        runQuorvaneData({"build", "--games", demoFolder + "nflverse-games-2022.csv",
                         "--through-week", "13", "--format", "sqlite", "--out", m_week14.path()});
    QCOMPARE(build2022.err(), zeroPriorNote("nflverse-games-2022.csv", 2022));
    QCOMPARE(build2022.exitCode, 0);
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

// The demo row uses real averages, while the other row uses the clubs of lowScoring, whose results
// depend on the random sequence. Repeating Weak Club against Feeble Club shows that later games go
// on with the sequence: equal averages, but new draws.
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

// Plays the games one by one in the window, collects its score fields as CSV lines, then gives the
// same games to the command as one schedule. The texts must match exactly. All games of a row go
// through one form and one tool run, because a fresh random source for each game would restart the
// draws.
void PredictCommandTest::agreesWithTheWindow()
{
    QFETCH(bool, demo);
    QFETCH(QList<QStringList>, games);

    // Created for the demo row as well, since the second window borrows its random source and
    // message boxes. It is declared first and so destroyed last, after the demo window that uses
    // them.
    MainWindowFixture window(lowScoring);
    const QString folder = demo ? m_demo.path() : window.files.path();
    // Inside this function the name hides the path constant demoFolder. The folder is declared
    // before the window built on it, so the window is destroyed first.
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
        // The clubs are chosen by their visible text, not by position, so the order of the list
        // does not matter. findText() returns -1 for a name the combo box lacks, which would clear
        // the selection.
        for (const auto& [selector, team] :
             {std::pair{"dbcmbHome", game[0]}, {"dbcmbVisitor", game[1]}}) {
            auto* combo = form->findChild<QComboBox*>(selector);
            combo->setCurrentIndex(combo->findText(team));
        }
        // mouseClick delivers press and release before it returns, so the score fields can be read
        // in the next statement without waiting for an event loop.
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        fromWindow << QStringList{game[0], game[1], form->findChild<QLineEdit*>("Text3")->text(),
                                  form->findChild<QLineEdit*>("Text4")->text()}
                          .join(',');
    }
    QVERIFY(window.boxes.boxes.isEmpty());
    // Written into the folder the command is run on, because the call below names the file without
    // a path.
    writeFile(folder + "/schedule.csv", schedule);

    const ToolRun run =
        runQuorvaneData({"predict", "--schedule", "schedule.csv", "--csv"}, {.folder = folder});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), fromWindow.join("\n") + "\n");
    // Home Club gets floor((24.5 + 30) / 2 + 3) = 30, which stands. Weak Club gets floor((2 + 17)
    // / 2 - 4) = 5, which is low enough to be replaced by a draw.
    if (!demo) // the first game draws for Weak Club: the first number of the run, "21"
        QCOMPARE(fromWindow[1], QStringLiteral("Home Club,Weak Club,30,21"));
}

// Status 1 does not mean that nothing was printed: the games that can be predicted still appear on
// standard output beside the message for the bad one. Status 2 comes with no output at all.
void PredictCommandTest::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("schedule");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("output"); // the games that could be predicted
    QTest::addColumn<int>("status");     // 1 for bad data, 2 for a wrong call

    QTest::newRow("unknown team")
        << QStringList{"predict", "Miami", "Buffalo Bills"} << QByteArray()
        << "quorvane-data: the team \"Miami\" is not in list.drb (did you mean Miami Dolphins?).\n"
        << QString() << 1;
    QTest::newRow("the same team twice")
        << QStringList{"predict", "Buffalo Bills", "Buffalo Bills"} << QByteArray()
        << "quorvane-data: the team \"Buffalo Bills\" is both home and visitor.\n"
        << QString() << 1;
    QTest::newRow("unknown team in a schedule")
        << QStringList{"predict", "--schedule", "schedule.csv"}
        << QByteArray("home,visitor\nMiami Dolphins,Buffalo Bills\nMiami Dolphins,Boston\n")
        << "quorvane-data: schedule.csv, line 3: the team \"Boston\" is not in list.drb.\n"
        << "Miami Dolphins 22 - Buffalo Bills 15\n"
        << 1;
    QTest::newRow("the same team twice in a schedule")
        << QStringList{"predict", "--schedule", "schedule.csv"}
        << QByteArray("home,visitor\nMiami Dolphins,Miami Dolphins\n")
        << "quorvane-data: schedule.csv, line 2: the team \"Miami Dolphins\" is both home and "
           "visitor.\n"
        << QString() << 1;
    QTest::newRow("the same team twice by the ratings")
        << QStringList{"predict", "--model", "ratings", "Buffalo Bills", "Buffalo Bills"}
        << QByteArray() << "quorvane-data: the team \"Buffalo Bills\" is both home and visitor.\n"
        << QString() << 1;
    // With --csv the header is printed even when no game follows it. The ratings model adds a
    // fifth column, home_win_probability, which the CSV of the default model does not have.
    QTest::newRow("the same team twice in a schedule by the ratings")
        << QStringList{"predict", "--model", "ratings", "--schedule", "schedule.csv", "--csv"}
        << QByteArray("home,visitor\nMiami Dolphins,Miami Dolphins\n")
        << "quorvane-data: schedule.csv, line 2: the team \"Miami Dolphins\" is both home and "
           "visitor.\n"
        << "home,visitor,home_score,visitor_score,home_win_probability\n"
        << 1;
    QTest::newRow("a schedule without its columns")
        << QStringList{"predict", "--schedule", "schedule.csv"} << QByteArray("home,away\nA,B\n")
        << "quorvane-data: schedule.csv, line 1: the column \"visitor\" is missing.\n"
        << QString() << 1;
    // The schedule holds only its header, so the status of 2 comes from giving both forms of the
    // call and not from anything in the file.
    QTest::newRow("teams and a schedule")
        << QStringList{"predict", "Miami Dolphins", "Buffalo Bills", "--schedule", "schedule.csv"}
        << QByteArray("home,visitor\n")
        << "quorvane-data: predict needs either HOME VISITOR or --schedule FILE (see --help).\n"
        << QString() << 2;
    QTest::newRow("one team only") << QStringList{"predict", "Miami Dolphins"} << QByteArray()
                                   << "quorvane-data: predict needs HOME VISITOR (see --help).\n"
                                   << QString() << 2;
}

void PredictCommandTest::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, schedule);
    QFETCH(QString, message);
    QFETCH(QString, output);
    QFETCH(int, status);
    // Rows without a schedule write nothing, so a schedule.csv from an earlier row may still lie
    // in the folder. That does no harm, as none of those rows passes --schedule.
    if (!schedule.isEmpty())
        writeFile(m_demo.filePath("schedule.csv"), schedule);
    const ToolRun run = runQuorvaneData(arguments, {.folder = m_demo.path()});
    QCOMPARE(run.err(), message);
    QCOMPARE(run.out(), output);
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
    // 1e308 is a finite double, so a test for infinity alone would let it through. Both clubs
    // carry it as points allowed, yet the expected text names only the home club: one message is
    // given for the game, not one for each bad value.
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

// Three files with the 2022 season, each in its own layout. They must lead to the same games and
// scores from the same week folder.
void PredictCommandTest::resultsFilesPredictTheWeekFilesWeek_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("nflverse") << "nflverse-games-2022.csv";
    QTest::newRow("spreadspoke") << "spreadspoke-2022.csv";
    QTest::newRow("project") << "games-2022.csv";
}

// First predicts a plain schedule cut from the project CSV, then gives the command the whole
// results file and expects the same predictions. No --week is passed, so the command has to take
// the week from the folder.
void PredictCommandTest::resultsFilesPredictTheWeekFilesWeek()
{
    QFETCH(QString, file);
    // The week file is for week 14: its 13 games (lines 197 to 209 of the project CSV), played
    // since, are predicted in the file's order, exactly as a home,visitor schedule of them.
    const QList<QByteArray> lines = games2022();
    QByteArray schedule = "home,visitor\n";
    for (qsizetype line = 197; line <= 209; ++line) {
        const QList<QByteArray> fields = lines[line - 1].split(',');
        // Guards the fixed line range: if the CSV gained or lost a line, the loop would pick up a
        // game of another week and stop here. Fields 2 and 3 are home and visitor; the scores are
        // left out of the schedule.
        QCOMPARE(fields[1], QByteArray("14"));
        schedule += fields[2] + ',' + fields[3] + '\n';
    }
    writeFile(m_week14.filePath("schedule.csv"), schedule);
    const ToolRun bySchedule = runQuorvaneData({"predict", "--schedule", "schedule.csv", "--csv"},
                                               {.folder = m_week14.path()});
    QCOMPARE(bySchedule.err(), QString());
    QCOMPARE(bySchedule.exitCode, 0);

    const ToolRun run = runQuorvaneData({"predict", "--schedule", demoFolder + file, "--csv"},
                                        {.folder = m_week14.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // The schedule was cut from this very file, so here the order must match as well. The other
    // two files may list the week's games in another order, hence the sorted comparison below for
    // every row.
    if (file == "games-2022.csv")
        QCOMPARE(run.out(), bySchedule.out());
    QCOMPARE(sortedLines(run.out()), sortedLines(bySchedule.out()));
    QCOMPARE(sortedLines(run.out()).size(), 14); // the header and 13 games

    // The Thursday game, worked by hand. Through week 13, 189 games at real home grounds gave
    // 4338 points to home sides and 3941 to visitors: 8279 / 378 = 21.9021 a side, HomeBonus
    // = 4338 / 189 - 21.9021 = 1.0503. Rams: 201 scored and 280 allowed in 12 games; Raiders:
    // 292 and 296 in 12. Rams floor((16.75 + 24.6667) / 2 + 1.0503) = floor(21.76) = 21;
    // Raiders floor((24.3333 + 23.3333) / 2 - 1.0503) = floor(22.78) = 22.
    QCOMPARE(run.out().split("\n").value(1),
             QStringLiteral("Los Angeles Rams,Las Vegas Raiders,21,22"));
}

// The folder's averages run through week 13, but --week and --season pick the games of week 1.
// Options on the command line thus override the week the folder stands for.
void PredictCommandTest::anotherWeekOfAResultsFile()
{
    const ToolRun run =
        runQuorvaneData({"predict", "--schedule", demoFolder + "spreadspoke-2022.csv", "--week",
                         "1", "--season", "2022"},
                        {.folder = m_week14.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out().split('\n', Qt::SkipEmptyParts);
    // Without --csv there is no header, so 16 lines are 16 games. The check on the first line
    // covers only the clubs and their sides, leaving the scores open.
    QCOMPARE(lines.size(), 16);
    QVERIFY2(lines.first().startsWith("Los Angeles Rams ") &&
                 lines.first().contains(" - Buffalo Bills "),
             qPrintable(lines.first()));
}

void PredictCommandTest::resultsFileErrors_data()
{
    QTest::addColumn<QByteArray>("games");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("predicted"); // games printed
    QTest::addColumn<int>("status");

    QList<QByteArray> lines = games2022();
    QList<QByteArray> unknown = lines;
    unknown[198] = "2022,14,Cincinnati Bengals,Cleveland Brwns,23,10,0";
    unknown[203] = "2022,14,NY Giants,Philadelphia Eagles,22,48,0";
    QList<QByteArray> twice = lines;
    twice[199] = "2022,14,Dallas Cowboys,Buffalo Bills,27,23,0";
    QList<QByteArray> badScore = lines;
    // The score is not needed to predict the game, yet a malformed one still makes the line bad
    // and drops the game.
    badScore[200] = "2022,14,Denver Broncos,Kansas City Chiefs,28,x,0";
    // Bad lines in the week and in other weeks: each is named once.
    QList<QByteArray> badLines = lines;
    // A line whose week cannot be read belongs to no week, so it is reported but takes no game
    // away from week 14. Only the two spoiled lines with week 14 lower the count, to 11.
    badLines[10] = "2022,x,Buffalo Bills,Miami Dolphins,,,0";
    badLines[201] = "2022,14,Detroit Lions,Minn";
    badLines[205] = "2022,14,San Francisco 49ers,Tampa Bay Buccaneers,35,7,maybe";
    // A single game of 2023 is enough to make the file one of several seasons.
    QList<QByteArray> twoSeasons = lines;
    twoSeasons << "2023,1,Kansas City Chiefs,Detroit Lions,,,0";

    QTest::newRow("unknown clubs: the other games are predicted")
        << joined(unknown) << QStringList{}
        << "quorvane-data: games.csv, line 199: the team \"Cleveland Brwns\" is not in list.drb "
           "(did you mean Cleveland Browns?).\n"
           "quorvane-data: games.csv, line 204: the team \"NY Giants\" is not in list.drb.\n"
        << 11 << 1;
    QTest::newRow("a club twice in the week")
        << joined(twice) << QStringList{}
        << "quorvane-data: games.csv, line 200: the team \"Buffalo Bills\" plays twice in week 14 "
           "(also on line 198).\n"
        << 12 << 1;
    QTest::newRow("a bad score in the week")
        << joined(badScore) << QStringList{}
        << "quorvane-data: games.csv, line 201: the visitor_score \"x\" is not a whole number "
           "from 0 to 200.\n"
        << 12 << 1;
    QTest::newRow("bad lines, each named once")
        << joined(badLines) << QStringList{}
        << "quorvane-data: games.csv, line 11: the week \"x\" is not a number from 1 to 18.\n"
           "quorvane-data: games.csv, line 202: the record has 4 fields where the header has 7.\n"
           "quorvane-data: games.csv, line 206: the neutral \"maybe\" is not 1 or 0.\n"
        << 11 << 1;
    // The week folder's season, 2022, where the file holds several; the other's games of that
    // week, with a club list.drb does not have, are not looked at.
    QTest::newRow("several seasons: the folder's")
        << joined(QList<QByteArray>{"season,week,home,visitor,home_score,visitor_score,neutral",
                                    "2021,14,Washington Football Team,Dallas Cowboys,14,27,0"} +
                  twoSeasons.mid(1))
        << QStringList{} << QString() << 13 << 0;
    QTest::newRow("several seasons, not the folder's")
        << joined(QList<QByteArray>{lines[0], "2021,14,Washington Football Team,Dallas Cowboys,,,0",
                                    "2023,14,Kansas City Chiefs,Detroit Lions,,,0"})
        << QStringList{}
        << "quorvane-data: games.csv holds no games of the season 2022; it holds 2021 and 2023.\n"
        << 0 << 1;
    QTest::newRow("several seasons, one chosen")
        << joined(twoSeasons) << QStringList{"--season", "2022"} << QString() << 13 << 0;
    // Keeps the header and the first 16 games, none of them in week 14. A valid file without games
    // for the wanted week is an error with status 1, not an empty success.
    QTest::newRow("no games that week")
        << joined(lines.mid(0, 17)) << QStringList{}
        << "quorvane-data: games.csv holds no games of week 14 of the 2022 season.\n"
        << 0 << 1;
    // The option goes up to 22, so that it can name the playoff rounds. A value outside the range
    // is a wrong call with status 2, even though the file itself is good.
    QTest::newRow("a week out of range")
        << joined(lines) << QStringList{"--week", "23"}
        << "quorvane-data: --week \"23\" is not a number from 1 to 22.\n"
        << 0 << 2;
    // A home,visitor schedule has no season or week to choose by, so the option is refused and not
    // ignored.
    QTest::newRow("a season for a home,visitor schedule")
        << QByteArray("home,visitor\nBuffalo Bills,New York Jets\n")
        << QStringList{"--season", "2022"}
        << "quorvane-data: --season and --week choose the games of a results file; games.csv is a "
           "home,visitor schedule.\n"
        << 0 << 2;
}

void PredictCommandTest::resultsFileErrors()
{
    QFETCH(QByteArray, games);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    QFETCH(int, predicted);
    QFETCH(int, status);
    writeFile(m_week14.filePath("games.csv"), games);
    const ToolRun run = runQuorvaneData(QStringList{"predict", "--schedule", "games.csv"} + options,
                                        {.folder = m_week14.path()});
    QCOMPARE(run.err(), message);
    // These runs do not use --csv, so no header is printed and each newline stands for one
    // predicted game.
    QCOMPARE(run.out().count('\n'), predicted);
    QCOMPARE(run.exitCode, status);
}

void PredictCommandTest::aWeekFileAfterTheRegularSeasonPredictsThePlayoffs_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("nflverse") << "nflverse-games-2022.csv";
    QTest::newRow("spreadspoke") << "spreadspoke-2022.csv";
}

// Built after the last week of the regular season, the week files are for the playoffs' first
// week: its games are predicted with the season's figures, and so is any later round; the
// final, on neutral ground, has no home edge.
void PredictCommandTest::aWeekFileAfterTheRegularSeasonPredictsThePlayoffs()
{
    QFETCH(QString, file);
    const QString games = demoFolder + file;
    // The build always reads the nflverse file; the row's file is used only for the predictions.
    // This runs once for each row, so the second row builds over the files of the first.
    const ToolRun build = runQuorvaneData(
        {"build", "--games", demoFolder + "nflverse-games-2022.csv", "--through-week", "18",
         "--format", "sqlite", "--out", m_afterSeason.path()});
    QCOMPARE(build.exitCode, 0);

    const ToolRun wildCards =
        runQuorvaneData({"predict", "--schedule", games}, {.folder = m_afterSeason.path()});
    QCOMPARE(wildCards.err(), QString());
    QCOMPARE(wildCards.exitCode, 0);
    const QStringList lines = wildCards.out().split('\n', Qt::SkipEmptyParts);
    // No --week is given, so the folder built through week 18 leads to the first playoff round,
    // which has 6 games.
    QCOMPARE(lines.size(), 6);
    QVERIFY2(lines.contains("Buffalo Bills 27 - Miami Dolphins 19"), qPrintable(lines.join('|')));

    // The word final is special in C++ only in certain places, such as after a class name, so it
    // can name a variable.
    const ToolRun final =
        runQuorvaneData({"predict", "--schedule", games, "--week", "22", "--model", "ratings"},
                        {.folder = m_afterSeason.path()});
    const ToolRun neutral = runQuorvaneData(
        {"predict", "--model", "ratings", "--neutral", "Philadelphia Eagles", "Kansas City Chiefs"},
        {.folder = m_afterSeason.path()});
    QCOMPARE(final.err(), QString());
    QCOMPARE(final.exitCode, 0);
    // The results file is never told on the command line that the ground is neutral, so equality
    // with the --neutral run shows that this is taken from the file. The next check pins the
    // figures, since two equally wrong runs would also match.
    QCOMPARE(final.out(), neutral.out());
    QCOMPARE(final.out(), QStringLiteral("Philadelphia Eagles 23 - Kansas City Chiefs 28 (37% - "
                                         "63%)\n"));
}

// Creates the QApplication that the widgets of agreesWithTheWindow() need. The .moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PredictCommandTest)
#include "tst_predictcommand.moc"

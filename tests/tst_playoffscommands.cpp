/*
 * Runs the quorvane-data program as a user would and compares its output, error text and exit code
 * with fixed expectations. Its calls of seeds, simulate, clinch and draft go through
 * runQuorvaneData, which hands back a ToolRun with all three results. Input is either the CSV
 * files of the demo folder, named by options, or a folder of week files given to the run. One such
 * folder, the 2022 season after week 13, is built before the tests and shared by several of them,
 * while tests that need another week or altered data make their own temporary folder. Functions
 * ending in _data supply the rows for the test of the same name. Much of the text is compared to
 * the letter, so a change of wording or column width in the program has to be made here too.
 */
#include "textfile.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// quorvane-data seeds and simulate, from results files and from week folders.

namespace {
// The macro has to expand to a string literal, since it is joined to "/demo/" at compile time. The
// closing slash lets the tests append a bare file name.
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");

// CSV as the program writes it: records end in CR LF.
QString csvText(const QStringList& lines)
{
    return lines.join(QStringLiteral("\n")) + QStringLiteral("\n");
}
} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// to fill the rows of its test. A new test has to be declared among the slots to run at all.
class PlayoffsCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void seedsCsvFromEachLayout_data();
    void seedsCsvFromEachLayout();
    void seedsTextInAWeekFolder();
    void weekFolderWithoutGames();
    void damagedWeekFolder_data();
    void damagedWeekFolder();
    void refusedCalls_data();
    void refusedCalls();
    void simulateCsvInAWeekFolder();
    void simulateTextFromAResultsFile();
    void playedSeasonGivesTheSeeds_data();
    void playedSeasonGivesTheSeeds();
    void sameSeedOnAnyThreads();
    void homeWinProbability();
    void homeWinProbabilityOutOfRange();
    void seedsWithTheLetters();
    void clinchCsvInAWeekFolder();
    void clinchTextFromAResultsFile();
    void clinchScenariosOfOneClub();
    void draftOrderOf2022();
    void simulatedDraftPicks();
    void simulatedGamesThatMatter();

private:
    // Filled once by initTestCase and deleted with the test object. The tests only read it; one
    // that wrote here would change what the later ones see.
    QTemporaryDir m_week2022;
};

// Qt Test calls this once, before the first test. Week 13 is built into the expectations:
// seedsTextInAWeekFolder compares its table, and rows of refusedCalls_data expect weeks 14 and 15
// to be refused as lying after it.
void PlayoffsCommandsTest::initTestCase()
{
    writeDemoSeasonWeek(m_week2022.path(), 2022, 13, quorvane::WeekFileFormat::Sqlite);
}

void PlayoffsCommandsTest::seedsCsvFromEachLayout_data()
{
    // A row uses one of the two columns and leaves the other empty: arguments name results files,
    // or weekFiles names the format of a folder to build.
    QTest::addColumn<QStringList>("arguments");
    // Where named, the seeds are those of week files of that format built after the last week.
    QTest::addColumn<QString>("weekFiles");
    QTest::newRow("project's layout")
        << QStringList{"--games", demo + "games-2022.csv", "--teams", demo + "teams-2022.csv"}
        << "";
    QTest::newRow("nflverse") << QStringList{"--games", demo + "nflverse-games-2022.csv"} << "";
    QTest::newRow("spreadspoke") << QStringList{"--games",        demo + "spreadspoke-2022.csv",
                                                "--season",       "2022",
                                                "--through-week", "18"}
                                 << "";
    // With no arguments the command has only the folder to read from. Both formats must give the
    // same seeds as the results files above.
    QTest::newRow("Access week files") << QStringList{} << "Access";
    QTest::newRow("SQLite week files") << QStringList{} << "SQLite";
}

// Whatever the source of the season, the CSV has to equal the one file of published seeds. That
// makes the layouts comparable with each other as well as with the right answer.
void PlayoffsCommandsTest::seedsCsvFromEachLayout()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, weekFiles);
    QTemporaryDir week;
    if (!weekFiles.isEmpty()) {
        // Week 18 is the last of the season, so these files hold the same finished season as the
        // CSV rows. Any name other than "Access" gives SQLite.
        writeDemoSeasonWeek(week.path(), 2022, 18,
                            weekFiles == "Access" ? quorvane::WeekFileFormat::Access
                                                  : quorvane::WeekFileFormat::Sqlite);
    }
    const ToolRun run = runQuorvaneData(QStringList{"seeds", "--csv"} + arguments,
                                        {.folder = weekFiles.isEmpty() ? QString() : week.path()});
    // The error text is compared before the exit code because QCOMPARE leaves the function at the
    // first mismatch: a failed run then shows the program's own message and not just a number.
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // Dropping the empty parts removes the one after the file's last newline; csvText puts a
    // single ending back.
    const QStringList published =
        readTextFile(demo + "published-seeds-2022.csv").split('\n', Qt::SkipEmptyParts);
    QCOMPARE(run.out(), csvText(published));
}

void PlayoffsCommandsTest::seedsTextInAWeekFolder()
{
    const ToolRun run = runQuorvaneData({"seeds"}, {.folder = m_week2022.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // Only the part before the NFC heading is compared. The separator takes the newlines around
    // the heading with it, so the expected text ends without one. The table shows that division
    // leaders take the first four seeds whatever their record: Tennessee at 7-5 is fourth, ahead
    // of Cincinnati at 8-4 in fifth. The lines below it explain places decided between clubs with
    // equal records, such as Buffalo and Kansas City at 9-3.
    QCOMPARE(run.out().section("\n\nNFC\n", 0, 0),
             QStringLiteral("The seeds if the season ended after week 13 (x a playoff place, y "
                            "the division, z the first seed, e eliminated).\n"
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
    // The fixture's plain write makes a complete week of two teams, so the missing table is the
    // reason for the failure and not a missing file.
    week.write(9, {{1, "Apes", 20.0, 18.0, 1.5, -1.5}, {2, "Bees", 17.0, 21.0, 1.5, -1.5}});
    // Both commands need the season's games, so both must stop with the same message.
    for (const QString command : {"seeds", "simulate"}) {
        const ToolRun run = runQuorvaneData({command}, {.folder = week.path()});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err(), QStringLiteral("quorvane-data: football.drb holds no table of the "
                                           "season's games; the week files that quorvane-data "
                                           "build makes have one.\n"));
    }
}

void PlayoffsCommandsTest::damagedWeekFolder_data()
{
    // The rows of table Standings to write; leaving a club out is what damages the first case.
    QTest::addColumn<QList<QVariantList>>("standings");
    QTest::addColumn<QString>("visitor");
    QTest::addColumn<QString>("message");
    // The two rows agree with the single game the test writes, Apes 20 Bees 17: one win with 20
    // points for and 17 against here, and the mirror image for Bees. A row then fails only for the
    // damage it is named after.
    const QVariantList apes{"Apes", "AFC", "East", 1,     0,     0,     20,
                            17,     "1-0", "0-0",  "0-0", "1-0", "1-0", "W1"};
    const QVariantList bees{"Bees", "AFC", "East", 0,     1,     0,     17,
                            20,     "0-0", "0-1",  "0-0", "0-1", "0-1", "L1"};
    // Bees are in the team list with ID 2 and play the game, but only Apes get a row of Standings.
    QTest::newRow("a club without standings")
        << QList<QVariantList>{apes} << "Bees"
        << "football.drb has no row of Standings for Bees, the team with ID 2 in list.drb.";
    // Standings are complete here, so the visitor of the game is the only name that cannot be
    // found. The message counts the rows of the table from 1.
    QTest::newRow("a game of a club list.drb lacks")
        << QList<QVariantList>{apes, bees} << "Cats"
        << "Table Games in football.drb, row 1: the team \"Cats\" is not in list.drb.";
}

// Builds a small week folder whose files contradict each other and expects both commands to name
// the file and the club at fault.
void PlayoffsCommandsTest::damagedWeekFolder()
{
    QFETCH(QList<QVariantList>, standings);
    QFETCH(QString, visitor);
    QFETCH(QString, message);
    WeekFolderFixture week;
    const QList<WeekFolderFixture::Team> teams{{1, "Apes", 20.0, 17.0, 1.5, -1.5},
                                               {2, "Bees", 17.0, 20.0, 1.5, -1.5}};
    week.write(2, teams);
    // This has to follow write, which by itself leaves a football.drb without Games, as
    // weekFolderWithoutGames relies on. The tables listed here are the ones under test.
    week.writeFootball({WeekFolderFixture::weekTable(2), WeekFolderFixture::statsTable(teams),
                        WeekFolderFixture::standingsTable(standings),
                        WeekFolderFixture::gamesTable({quorvane::GameResult{
                            1, "Apes", visitor, 20, 17, false, std::nullopt, std::nullopt}})});
    for (const QString command : {"seeds", "simulate"}) {
        const ToolRun run = runQuorvaneData({command}, {.folder = week.path()});
        QCOMPARE(run.err(), QStringLiteral("quorvane-data: ") + message + '\n');
        QCOMPARE(run.exitCode, 1);
    }
}

// The exit codes follow a rule: 2 where the call itself is wrong, such as a number out of range or
// an option without its partner, and 1 where the call is well formed but the data cannot satisfy
// it, such as a week or club the season lacks.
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
    // Zero is inside the range, and 18 is the last week of the 2022 season.
    QTest::newRow("a week out of range")
        << QStringList{"seeds", "--games", demo + "games-2022.csv", "--through-week", "19"} << 2
        << "--through-week \"19\" is not a number from 0 to 18.";
    // Weeks the results do not reach have no games not played yet: they would count as never
    // played.
    QTest::newRow("a week the week files do not reach")
        << QStringList{"simulate", "--through-week", "15"} << 1
        << "football.drb holds results through week 13 only: --through-week 15 is after it.";
    QTest::newRow("no seasons") << QStringList{"simulate", "--sims", "0"} << 2
                                << "--sims \"0\" is not a number from 1 to 10000000.";
    // Text that is no number gets the same message as a number out of range, so the message quotes
    // the value and states the limits.
    QTest::newRow("seasons that are no number")
        << QStringList{"simulate", "--sims", "abc"} << 2
        << "--sims \"abc\" is not a number from 1 to 10000000.";
    QTest::newRow("no thread") << QStringList{"simulate", "--threads", "0"} << 2
                               << "--threads \"0\" is not a number from 1 to 1024.";
    // The -1 must be taken as the value of --seed and not as another option. The upper limit is
    // the largest signed 32-bit integer.
    QTest::newRow("a seed below 0") << QStringList{"simulate", "--seed", "-1"} << 2
                                    << "--seed \"-1\" is not a number from 0 to 2147483647.";
    QTest::newRow("a model the program has not") << QStringList{"simulate", "--model", "elo"} << 2
                                                 << "the model \"elo\" is not classic or ratings.";
    QTest::newRow("a search without budget") << QStringList{"clinch", "--budget", "0"} << 2
                                             << "--budget \"0\" is not a number from 1 to "
                                                "2000000000.";
    // Options that only narrow another one are refused without it, so that they are not silently
    // ignored. Here --team needs --games-that-matter, and under clinch it needs --scenarios.
    QTest::newRow("a club without the games that matter")
        << QStringList{"simulate", "--team", "Buffalo Bills"} << 2
        << "--team goes with --games-that-matter (see --help).";
    QTest::newRow("a club without scenarios") << QStringList{"clinch", "--team", "Buffalo Bills"}
                                              << 2 << "--team goes with --scenarios (see --help).";
    // A club has to be given by its full name: "Buffalo" does not find Buffalo Bills. The code is
    // 1 because the season must be read before the name can be judged.
    QTest::newRow("a club the season has not")
        << QStringList{"clinch", "--scenarios", "--team", "Buffalo"} << 1
        << "The 2022 season has no club \"Buffalo\".";
    QTest::newRow("clinch: a week the week files do not reach")
        << QStringList{"clinch", "--through-week", "14"} << 1
        << "football.drb holds results through week 13 only: --through-week 14 is after it.";
}

void PlayoffsCommandsTest::refusedCalls()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Each row runs in the shared folder, so those without --games are measured against the season
    // after week 13.
    const ToolRun run = runQuorvaneData(arguments, {.folder = m_week2022.path()});
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: ") + message + '\n');
    QCOMPARE(run.exitCode, exitCode);
    // A refused call prints nothing on standard output, so a script that reads the output never
    // gets half a table.
    QCOMPARE(run.out(), QString());
}

void PlayoffsCommandsTest::simulateCsvInAWeekFolder()
{
    const ToolRun run =
        runQuorvaneData({"simulate", "--csv", "--sims", "500"}, {.folder = m_week2022.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out().split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    // The header and 32 clubs.
    QCOMPARE(lines.size(), 33);
    QCOMPARE(lines[0], QStringLiteral("team,conference,division,wins,division_title,playoffs,"
                                      "seed_1,seed_2,seed_3,seed_4,seed_5,seed_6,seed_7,"
                                      "conference_title,league_title,first_pick"));
    // Each conference's playoff chances add up to its seven places, and every seed's to one.
    QHash<QString, double> places;
    // operator[] adds a missing conference with its seven sums at zero, so they can be added to
    // straight away.
    QHash<QString, std::array<double, 7>> seeds;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(',');
        // Checked before the fields are read by position; a shorter line would put the indexes
        // below out of range.
        QCOMPARE(fields.size(), 16);
        // Field 5 is the playoffs column, and fields 6 to 12 are seed_1 to seed_7.
        places[fields[1]] += fields[5].toDouble();
        for (int seed = 0; seed < 7; ++seed)
            seeds[fields[1]][seed] += fields[6 + seed].toDouble();
        // The chances begin at field 4. Field 3, the wins, is an average of another form and is
        // left out. The pattern checks only the form, one digit and four decimals, while the sums
        // below check the values.
        for (const QString& chance : fields.mid(4))
            QVERIFY(QRegularExpression("^[01]\\.\\d{4}$").match(chance).hasMatch());
    }
    // Each chance is rounded to four decimals: sixteen of them add up to within 0.0008.
    for (const QString conference : {"AFC", "NFC"}) {
        QVERIFY(qAbs(places[conference] - 7) < 0.001);
        for (const double seed : seeds[conference])
            QVERIFY(qAbs(seed - 1) < 0.001);
    }
    // Both clubs stand at 9-3 after week 13, so the test accepts either of them on the first line.
    QVERIFY(lines[1].startsWith("Kansas City Chiefs,AFC,West,") ||
            lines[1].startsWith("Buffalo Bills,AFC,East,"));
}

void PlayoffsCommandsTest::simulateTextFromAResultsFile()
{
    // No --seed is given, so the heading below also pins the default seed of 1. It shows the
    // classic model as "season averages".
    const ToolRun run =
        runQuorvaneData({"simulate", "--games", demo + "games-2022.csv", "--through-week", "18",
                         "--sims", "50", "--model", "classic"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // Empty lines are kept here, unlike in the CSV tests, so the blank line after the heading
    // counts and the conference is at index 2.
    const QStringList lines = run.out().split('\n');
    QCOMPARE(lines[0], QStringLiteral("50 seasons played out from week 19 (0 games to play), "
                                      "season averages, seed 1."));
    QCOMPARE(lines[2], QStringLiteral("AFC"));
    // simplified() turns each run of spaces into one, so this checks the headings and their order
    // but not the column widths.
    QCOMPARE(lines[3].simplified(),
             QStringLiteral("Team W-L-T Wins Division Playoffs Seed 1 Seed 2 Seed 3 Seed 4 Seed 5 "
                            "Seed 6 Seed 7 Conference League"));
    // The first 14 words run from the name through Seed 7: three for the club, its record, its
    // wins, then nine percentages. With no games left these are certain. The conference and league
    // chances after them are left out, as they depend on the 50 simulated playoffs.
    QCOMPARE(lines[4].simplified().section(' ', 0, 13),
             QStringLiteral("Kansas City Chiefs 14-3 14.0 100% 100% 100% 0% 0% 0% 0% 0% 0%"));
}

void PlayoffsCommandsTest::playedSeasonGivesTheSeeds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("seeds");
    QTest::addColumn<int>("divisionWinners");
    QTest::addColumn<int>("clubs");
    QTest::newRow("seven seeds") << QStringList{"--games", demo + "games-2022.csv"} << 7 << 4 << 32;
    // The 2000 season has six seeds in each conference, three of them division winners, and 31
    // clubs. It shows that the columns and limits come from the season and are not fixed at the
    // numbers of 2022.
    QTest::newRow("classic league")
        << QStringList{"--games", demo + "games-2000.csv", "--teams", demo + "teams-2000.csv"} << 6
        << 3 << 31;
}

void PlayoffsCommandsTest::playedSeasonGivesTheSeeds()
{
    // With every game played, a club's chance of each seed is 1 where seeds puts it and 0
    // everywhere else; the CSV has as many seed columns as the era has seeds.
    QFETCH(QStringList, arguments);
    QFETCH(int, seeds);
    QFETCH(int, divisionWinners);
    QFETCH(int, clubs);
    const ToolRun seeded = runQuorvaneData(QStringList{"seeds", "--csv"} + arguments);
    QCOMPARE(seeded.exitCode, 0);
    // Maps a club to its seed. The name is taken from the third field to the end of the line, the
    // seed from the second.
    QHash<QString, int> seedOf;
    for (const QString& line : seeded.out().split(QStringLiteral("\n"), Qt::SkipEmptyParts).mid(1))
        seedOf.insert(line.section(',', 2), line.section(',', 1, 1).toInt());
    // Two conferences with that many seeds each: 14 for 2022 and 12 for 2000. A club listed twice
    // would leave the map too small.
    QCOMPARE(seedOf.size(), 2 * seeds);

    const ToolRun run = runQuorvaneData(
        QStringList{"simulate", "--csv", "--sims", "300", "--model", "classic"} + arguments);
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out().split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), clubs + 1);
    // The header grows with the era: six columns, one for each seed, then three more, which makes
    // 16 for seven seeds and 15 for six.
    QStringList header{"team", "conference", "division", "wins", "division_title", "playoffs"};
    for (int seed = 1; seed <= seeds; ++seed)
        header << QStringLiteral("seed_%1").arg(seed);
    header << "conference_title"
           << "league_title"
           << "first_pick";
    QCOMPARE(lines[0], header.join(','));
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(',');
        QCOMPARE(fields.size(), header.size());
        // value() gives 0 for a club that is not in the map, so 0 stands for having missed the
        // playoffs.
        const int seed = seedOf.value(fields[0]);
        QCOMPARE(fields[5], QString(seed > 0 ? "1.0000" : "0.0000"));
        // The column of seed n is field 5 + n, so seed_1 is field 6. A club seeded third has
        // 1.0000 in field 8 and 0.0000 in the other seed columns; a club with seed 0 matches no
        // column.
        for (int column = 1; column <= seeds; ++column)
            QCOMPARE(fields[5 + column], QString(column == seed ? "1.0000" : "0.0000"));
        // Division winners hold the first seeds, so in 2022 the seeds 1 to 4 must have a certain
        // division title and seed 5 none.
        const bool leads = seed > 0 && seed <= divisionWinners;
        QCOMPARE(fields[4], QString(leads ? "1.0000" : "0.0000"));
        // The playoffs are still played out; only a club in them can win a title.
        if (seed == 0)
            QCOMPARE(fields.mid(6 + seeds, 2), QStringList({"0.0000", "0.0000"}));
    }
}

// The output must depend on the seed alone and not on how the seasons are shared out among
// threads. A random generator shared between threads, or sums added in the order threads finish,
// could break this.
void PlayoffsCommandsTest::sameSeedOnAnyThreads()
{
    QStringList outputs;
    for (const QString threads : {"1", "8"}) {
        const ToolRun run =
            runQuorvaneData({"simulate", "--games", demo + "games-2022.csv", "--through-week", "12",
                             "--sims", "3000", "--seed", "7", "--threads", threads, "--csv"});
        QCOMPARE(run.exitCode, 0);
        outputs << run.out();
    }
    // The whole CSV is compared, so a difference in the last printed decimal of one chance is
    // enough to fail.
    QCOMPARE(outputs[1], outputs[0]);
}

void PlayoffsCommandsTest::homeWinProbability()
{
    // Miami (8-8) meets the Jets (7-9) at home in week 18, the Jets sure to win.
    QTemporaryDir dir;
    QStringList lines = readTextFile(demo + "games-2022.csv").split('\n', Qt::SkipEmptyParts);
    // Adds the optional column to a copy of the demo results. Header and records must each gain
    // one field to stay in step.
    lines[0] += ",home_win_probability";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The four leading fields are season, week, home and visitor. The one matching game gets
        // 0, so its home club cannot win; the others get an empty field, which leaves the chance
        // to the model.
        lines[i] += lines[i].startsWith("2022,18,Miami Dolphins,New York Jets,") ? ",0" : ",";
    }
    const QString games = dir.filePath("games.csv");
    writeFileBytes(games, (lines.join('\n') + '\n').toUtf8());
    // The season is cut after week 17, so the week 18 games are simulated and their given
    // probabilities come into play.
    const ToolRun run = runQuorvaneData({"simulate", "--games", games, "--through-week", "17",
                                         "--sims", "200", "--csv", "--model", "classic"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QHash<QString, QString> wins;
    for (const QString& line : run.out().split(QStringLiteral("\n"), Qt::SkipEmptyParts))
        wins.insert(line.section(',', 0, 0), line.section(',', 3, 3));
    // Miami keeps its 8 wins and the Jets go from 7 to 8. An average of exactly 8.00 over 200
    // seasons requires the same result in every one of them.
    QCOMPARE(wins["Miami Dolphins"], QStringLiteral("8.00"));
    QCOMPARE(wins["New York Jets"], QStringLiteral("8.00"));
}

void PlayoffsCommandsTest::homeWinProbabilityOutOfRange()
{
    QTemporaryDir dir;
    const QString games = dir.filePath("games.csv");
    // The scores are empty, which marks a game still to be played, and 1.5 lies above the largest
    // probability.
    writeFileBytes(games, "season,week,home,visitor,home_score,visitor_score,home_win_probability\n"
                          "2022,1,Buffalo Bills,Miami Dolphins,,,1.5\n");
    const ToolRun run = runQuorvaneData({"simulate", "--games", games});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: games.csv, line 2: the "
                                       "home_win_probability \"1.5\" is not a number from 0 to "
                                       "1.\n"));
    QCOMPARE(run.out(), QString());
}

void PlayoffsCommandsTest::clinchCsvInAWeekFolder()
{
    QTemporaryDir week;
    // The shared folder ends with week 13, so this test builds its own after week 16, the week the
    // expected marks are for.
    writeDemoSeasonWeek(week.path(), 2022, 16, quorvane::WeekFileFormat::Sqlite);
    const ToolRun run =
        runQuorvaneData({"clinch", "--csv", "--threads", "2"}, {.folder = week.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    const QStringList expected =
        readTextFile(QStringLiteral(QUORVANE_TEST_DATA "/clinch/marks-2022-week-16.csv"))
            .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(run.out(), csvText(expected));
}

void PlayoffsCommandsTest::seedsWithTheLetters()
{
    // After week 16 the clubs that have clinched carry their letters; Jacksonville and Miami,
    // seeded now, have clinched nothing.
    const ToolRun run = runQuorvaneData(
        {"seeds", "--games", demo + "games-2022.csv", "--season", "2022", "--through-week", "16"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // The letters get a column of their own here, which the week 13 table lacks because no club
    // had one yet. Leading a division is not the same as clinching it: Cincinnati leads at 11-4
    // but carries only x, with Baltimore one game behind at 10-5. Nobody has z, as Buffalo and
    // Kansas City are level at 12-3.
    QCOMPARE(run.out().section("\nThe AFC South title", 0, 0),
             QStringLiteral("The seeds if the season ended after week 16 (x a playoff place, y "
                            "the division, z the first seed, e eliminated).\n"
                            "\n"
                            "AFC\n"
                            "seed     team                  W-L-T  division\n"
                            "   1  y  Buffalo Bills         12-3   leads AFC East\n"
                            "   2  y  Kansas City Chiefs    12-3   leads AFC West\n"
                            "   3  x  Cincinnati Bengals    11-4   leads AFC North\n"
                            "   4     Jacksonville Jaguars  7-8    leads AFC South\n"
                            "   5  x  Baltimore Ravens      10-5\n"
                            "   6  x  Los Angeles Chargers  9-6\n"
                            "   7     Miami Dolphins        8-7"));
}

void PlayoffsCommandsTest::clinchTextFromAResultsFile()
{
    const ToolRun run = runQuorvaneData({"clinch", "--games", demo + "games-2022.csv", "--season",
                                         "2022", "--through-week", "16", "--threads", "2"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // The marks can be checked by hand. Miami has played 15 of 17 games, so from 8-7 it can reach
    // 10 wins at most, fewer than the 12 Buffalo already has: the division and the first seed are
    // gone, while a playoff place stays open.
    QCOMPARE(run.out().section("\n\nAFC North\n", 0, 0),
             QStringLiteral("Clinched and eliminated after week 16 (31 games left; x a playoff "
                            "place, y the division, z the first seed, e eliminated).\n"
                            "\n"
                            "AFC East\n"
                            "   team                  W-L-T  playoffs  division    first seed\n"
                            "y  Buffalo Bills         12-3   clinched  clinched    open\n"
                            "   Miami Dolphins        8-7    open      eliminated  eliminated\n"
                            "   New England Patriots  7-8    open      eliminated  eliminated\n"
                            "   New York Jets         7-8    open      eliminated  eliminated"));
    // Baltimore (10-5) is in because the clubs that can still catch it lose the tie-breaks;
    // Cleveland is out for the same reason.
    QVERIFY(run.out().contains(
        QStringLiteral("\ne  Cleveland Browns     6-9    eliminated  eliminated  eliminated\n")));
    // A mark that rests on tie-breaks is explained in a sentence below the tables, naming the
    // steps it depends on.
    QVERIFY(run.out().contains(QStringLiteral(
        "\nBaltimore Ravens have clinched a playoff place: where level, by head-to-head or games "
        "within the conference.\n")));
}

void PlayoffsCommandsTest::clinchScenariosOfOneClub()
{
    const ToolRun run = runQuorvaneData({"clinch", "--scenarios", "--team", "Philadelphia Eagles",
                                         "--games", demo + "games-2022.csv", "--season", "2022",
                                         "--through-week", "16", "--threads", "2"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // The whole output is compared, so --team must leave out the other clubs. In the sentences
    // commas set the alternatives apart and "and" binds the parts of one: the second way to the
    // first seed needs both a win or tie of the club's own and a Minnesota loss or tie.
    QCOMPARE(run.out(),
             QStringLiteral("What each club needs in week 17:\n"
                            "Philadelphia Eagles clinch the NFC East with: a win or a tie, or a "
                            "Dallas loss or tie.\n"
                            "Philadelphia Eagles clinch the NFC's first seed with: a win, or a "
                            "win or a tie and a Minnesota loss or tie, or a Dallas loss or tie and "
                            "a Minnesota loss and a San Francisco loss or tie.\n"));
}

void PlayoffsCommandsTest::draftOrderOf2022()
{
    // Shared by both runs, so the CSV and the text describe the same order.
    const QStringList arguments{"draft", "--games", demo + "games-2022.csv", "--season", "2022"};
    const ToolRun csv = runQuorvaneData(arguments + QStringList{"--csv"});
    QCOMPARE(csv.err(), QString());
    QCOMPARE(csv.exitCode, 0);
    const QStringList lines = csv.out().split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 33);
    // The header and the first three picks are enough for the top of the order; the last line
    // below checks that playoff clubs come at the end.
    QCOMPARE(lines.mid(0, 4), QStringList({"pick,team,playoffs", "1,Chicago Bears,no",
                                           "2,Houston Texans,no", "3,Arizona Cardinals,no"}));
    QCOMPARE(lines.last(), QStringLiteral("32,Philadelphia Eagles,yes"));

    const ToolRun text = runQuorvaneData(arguments);
    QCOMPARE(text.exitCode, 0);
    QVERIFY(text.out().startsWith(
        QStringLiteral("The draft order if the season ended after week 18 (the playoff clubs by "
                       "record, their playoffs still to be played).\n\n"
                       "pick  team                   W-L-T   schedule\n"
                       "   1  Chicago Bears          3-14        .571\n")));
    // As in the text of seeds, a place between clubs with equal records is explained by the rule
    // that settled it.
    QVERIFY(text.out().contains(QStringLiteral(
        "\nPick 5: Denver Broncos before Los Angeles Rams, by strength of schedule.\n")));
    // The newlines at both ends pin the complete line, including its padding and the note that
    // marks a playoff club.
    QVERIFY(text.out().contains(QStringLiteral("\n  32  Philadelphia Eagles    14-3        "
                                               ".474  playoffs\n")));
}

void PlayoffsCommandsTest::simulatedDraftPicks()
{
    // With every game played the picks of the clubs that missed the playoffs are certain: those
    // of draft, each club's chance of its own pick 1.
    const QStringList arguments{"simulate", "--games", demo + "games-2022.csv",
                                "--season", "2022",    "--sims",
                                "200",      "--csv",   "--model",
                                "classic"};
    const ToolRun run = runQuorvaneData(arguments + QStringList{"--draft"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out().split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 33);
    // With --draft the table has a column for each of the first ten picks in place of the seeds
    // and titles.
    QCOMPARE(lines[0], QStringLiteral("team,pick_1,pick_2,pick_3,pick_4,pick_5,pick_6,pick_7,"
                                      "pick_8,pick_9,pick_10"));
    const QStringList first{"Chicago Bears",      "Houston Texans",  "Arizona Cardinals",
                            "Indianapolis Colts", "Denver Broncos",  "Los Angeles Rams",
                            "Las Vegas Raiders",  "Atlanta Falcons", "Carolina Panthers",
                            "New Orleans Saints"};
    for (int pick = 0; pick < first.size(); ++pick) {
        QStringList expected{first[pick]};
        for (int other = 0; other < first.size(); ++other)
            expected << (other == pick ? "1.0000" : "0.0000");
        QCOMPARE(lines[pick + 1], expected.join(','));
    }

    // The first pick is a column of the chances too.
    const ToolRun chances = runQuorvaneData(arguments);
    QCOMPARE(chances.exitCode, 0);
    // The part between the commas may not cross a newline, so the 1.0000 must be the last field of
    // Chicago's own line, the first_pick column.
    QVERIFY(chances.out().contains(QRegularExpression("\nChicago Bears,NFC,North,[^\n]*,"
                                                      "1\\.0000\n")));
}

void PlayoffsCommandsTest::simulatedGamesThatMatter()
{
    // No --sims is given, so the heading below also pins the default of 10000 seasons.
    const ToolRun run = runQuorvaneData(
        {"simulate", "--games", demo + "games-2022.csv", "--season", "2022", "--through-week", "15",
         "--model", "classic", "--games-that-matter", "--team", "Detroit Lions", "--threads", "2"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out().split('\n', Qt::SkipEmptyParts);
    // The heading, the club with its chance, and ten games.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0], QStringLiteral("The games that matter most to a playoff place, 10000 "
                                      "seasons played out from week 16, season averages, seed "
                                      "1."));
    // The percentages come from simulation, so only their form is checked and not their value.
    // QVERIFY2 prints the line when it does not match, which QVERIFY would not.
    QVERIFY2(QRegularExpression("^Detroit Lions \\(\\d+\\.\\d%\\)$").match(lines[1]).hasMatch(),
             qPrintable(lines[1]));
    // Only the first game listed is compared by name. The visitor stands before "at", but the
    // chance if the home club wins comes first.
    QVERIFY2(QRegularExpression("^Week 18, Detroit Lions at Green Bay Packers: \\d+\\.\\d% if "
                                "Green Bay Packers win, \\d+\\.\\d% if Detroit Lions win\\.$")
                 .match(lines[2])
                 .hasMatch(),
             qPrintable(lines[2]));
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PlayoffsCommandsTest)
#include "tst_playoffscommands.moc"

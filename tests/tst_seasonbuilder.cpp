/*
 * Checks the tables made from a season's games and teams, and the football.drb and list.drb files
 * written from them. Some tests call buildWeekTables() directly on a Season and look at the tables
 * in memory; others run the command-line tool on files in temporary folders and compare its
 * messages, exit status and output folder. Slots ending in _data supply the rows that the slot of
 * the same name fetches. The in-memory tests mostly share one demo season, read once and kept
 * constant, and the small helpers at the top turn tables and folders into values that are easy to
 * compare. Expected figures come from the published standings or are written out here, so that the
 * builder is not checked against itself.
 */
#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/datafiles.h"
#include "data/fileformat.h"
#include "data/footballfile.h"
#include "data/sqliteconnection.h"
#include "data/sqlitetables.h"
#include "league/seasonbuilder.h"
#include "season/seasonreader.h"
#include "textfile.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;

namespace {
// The source folder is a string literal supplied by the build and joined to the path at compile
// time, so the demo files are found whatever folder the test is started from.
const QString demoGames = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/games-2000.csv");
const QString demoTeams = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/teams-2000.csv");
const QString demoStandings = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/standings-2000.csv");

// The season behind the in-memory tests on demo data. It is handed out as a const reference, so a
// test that needs a changed season must copy it first.
const Season& demoSeason()
{
    // A function-local static is filled on the first call and then kept, so the two CSV files are
    // parsed once however many data rows ask for the season.
    static const Season season =
        readSeason({.gamesPath = demoGames, .teamsPath = demoTeams}).season;
    return season;
}

// Returns a copy, so the result may outlive the list it came from; callers rely on this when they
// pass the tables of a temporary buildWeekTables() result.
Table tableNamed(const QList<Table>& tables, const QString& name)
{
    for (const Table& table : tables) {
        if (table.name == name)
            return table;
    }
    // qFatal() ends the whole test program, so no value has to be returned here. A misspelt table
    // name stops the run instead of passing as an empty table.
    qFatal("no table %s", qPrintable(name));
}

// The rows of a table as maps from column name to value, for readable comparisons.
QList<QVariantMap> rowsOf(const Table& table)
{
    // The maps are sorted by column name, so the order of the columns is lost here, while the
    // order of the rows is kept. Column order is checked on the Table itself in columnTypes().
    // values.value(i) gives an invalid QVariant for a row shorter than the column list instead of
    // reading past its end.
    QList<QVariantMap> rows;
    for (const QVariantList& values : table.rows) {
        QVariantMap row;
        for (int i = 0; i < table.columns.size(); ++i)
            row.insert(table.columns[i].name, values.value(i));
        rows << row;
    }
    return rows;
}

// Finds a club by its exact name. With no such row the result is an empty map, whose lookups turn
// into empty text and 0, so callers also compare a field that must hold text, such as Conference.
QVariantMap rowOfTeam(const Table& table, const QString& team)
{
    for (const QVariantMap& row : rowsOf(table)) {
        if (row.value("Team").toString() == team)
            return row;
    }
    return {};
}

// Returns void because QVERIFY and QCOMPARE leave the enclosing function with a plain return.
// Comparing the byte count catches a short write as well as a failed one.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Has a value to return, so QVERIFY cannot be used in it; a file that does not open ends the
// program through qFatal() instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Names of everything in a folder, hidden and system entries included, so that a leftover
// temporary file shows up in the comparison too. QDir sorts by name unless told otherwise, which
// is why callers compare with sorted lists.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A small league for the error cases: two teams in each of two divisions.
const QByteArray smallTeams = "id,team,conference,division\n"
                              "1,Alpha Owls,AFC,East\n"
                              "2,Bravo Elks,AFC,East\n"
                              "3,Coral Foxes,NFC,West\n"
                              "4,Delta Hawks,NFC,West\n";
const QByteArray smallGames = "season,week,home,visitor,home_score,visitor_score\n"
                              "2000,1,Alpha Owls,Bravo Elks,21,14\n"
                              "2000,1,Coral Foxes,Delta Hawks,10,10\n";
} // namespace

// Qt Test runs the private slots as tests in the order they are declared here. A slot whose name
// ends in _data is not a test of its own: it runs before its partner and fills the table that the
// partner's QFETCH calls read, matched by column name and type.
class TestSeasonBuilder : public QObject {
    Q_OBJECT

private slots:
    void weekIsTheOneAfterTheLastCountedWeek_data();
    void weekIsTheOneAfterTheLastCountedWeek();
    void teamsKeepTheTeamsFileOrder();
    void standingsGoDivisionByDivision();
    void finalStandingsEqualThePublishedOnes_data();
    void finalStandingsEqualThePublishedOnes();
    void standingsThroughWeek8_data();
    void standingsThroughWeek8();
    void averagesThroughWeek8_data();
    void averagesThroughWeek8();
    void leagueBonusesThroughWeek8();
    void beforeTheFirstWeekEverythingIsZero();
    void tiesShowInRecordsAndStreaks();
    void columnTypes();
    void badInputIsRefusedAndNothingIsWritten_data();
    void badInputIsRefusedAndNothingIsWritten();
    void aFailedRenameLeavesTheFolderAsItWas_data();
    void aFailedRenameLeavesTheFolderAsItWas();
    void helpIsShown();
    void weekLeftOutIsTheOneAfterTheLastFullyPlayed_data();
    void weekLeftOutIsTheOneAfterTheLastFullyPlayed();
    void aPipeGetsTheWeekAfterTheLastFullyPlayed();
    void weekFilesReadBack_data();
    void weekFilesReadBack();
    void accessIsTheDefaultFormat();
    void gamesTableReadsBack_data();
    void gamesTableReadsBack();
    void gamesOfTheRealSeason();
};

void TestSeasonBuilder::weekIsTheOneAfterTheLastCountedWeek_data()
{
    QTest::addColumn<int>("throughWeek");
    QTest::addColumn<int>("week");
    // Counting no week at all is allowed and gives the files for week 1.
    QTest::newRow("before the season") << 0 << 1;
    QTest::newRow("mid-season") << 8 << 9;
    QTest::newRow("after the last regular week") << 17 << 18;
    // buildWeekTables() itself takes 21 as the last counted week, which is further than the
    // command line goes: there --through-week ends at 18.
    QTest::newRow("last allowed") << 21 << 22;
}

void TestSeasonBuilder::weekIsTheOneAfterTheLastCountedWeek()
{
    QFETCH(int, throughWeek);
    QFETCH(int, week);
    const Table table =
        tableNamed(buildWeekTables(demoSeason(), throughWeek).football, QStringLiteral("Week"));
    QCOMPARE(table.columns.size(), 2);
    QCOMPARE(table.columns[0].name, QStringLiteral("Week"));
    QCOMPARE(table.columns[1].name, QStringLiteral("Season"));
    QCOMPARE(table.rows.size(), 1);
    QCOMPARE(table.rows[0].value(0).toInt(), week);
    QCOMPARE(table.rows[0].value(1), QVariant(2000));

    // A season put together without a year has none in the file.
    Season unnamed = demoSeason();
    // The change is made to a copy because demoSeason() is shared with the other tests. A year of
    // 0 means that no year is known, and the file must then hold a NULL rather than the number 0.
    unnamed.year = 0;
    QVERIFY(tableNamed(buildWeekTables(unnamed, throughWeek).football, QStringLiteral("Week"))
                .rows[0]
                .value(1)
                .isNull());
}

void TestSeasonBuilder::teamsKeepTheTeamsFileOrder()
{
    const WeekFileTables tables = buildWeekTables(demoSeason(), 8);
    QCOMPARE(tables.teamList.size(), 1);
    const QList<QVariantMap> teams = rowsOf(tableNamed(tables.teamList, QStringLiteral("Teams")));
    QCOMPARE(teams.size(), 31);
    const QList<std::pair<int, QString>> expected{{1, "Arizona Cardinals"},
                                                  {2, "Atlanta Falcons"},
                                                  {3, "Baltimore Ravens"},
                                                  {30, "Tennessee Titans"},
                                                  {31, "Washington Redskins"}};
    // teams[id - 1] works because the ids in the demo teams file run from 1 to 31 in the order of
    // its lines: id 30 is at index 29. averagesThroughWeek8() indexes PredictionStats in the same
    // way.
    for (const auto& [id, name] : expected) {
        QCOMPARE(teams[id - 1].value("ID").toInt(), id);
        QCOMPARE(teams[id - 1].value("Team").toString(), name);
    }
    // PredictionStats follows the same order.
    const Table stats = tableNamed(tables.football, QStringLiteral("PredictionStats"));
    // Row by row, both tables must agree on ID and name, so a row of one can be matched with the
    // same row of the other.
    for (int i = 0; i < teams.size(); ++i) {
        QCOMPARE(rowsOf(stats)[i].value("ID"), teams[i].value("ID"));
        QCOMPARE(rowsOf(stats)[i].value("Team"), teams[i].value("Team"));
    }
}

void TestSeasonBuilder::standingsGoDivisionByDivision()
{
    // Every club once, the divisions one after the other, AFC first, each in the order East,
    // Central, West.
    const QList<QVariantMap> rows =
        rowsOf(tableNamed(buildWeekTables(demoSeason(), 8).football, QStringLiteral("Standings")));
    QCOMPARE(rows.size(), 31);
    QStringList divisions;
    QSet<QString> clubs;
    for (const QVariantMap& row : rows) {
        const QString division =
            row.value("Conference").toString() + ' ' + row.value("Division").toString();
        // A division is noted whenever it differs from that of the row before. Were the rows of
        // AFC East split by another division, it would be noted twice and the list of six below
        // would not match.
        if (divisions.isEmpty() || divisions.last() != division)
            divisions << division;
        clubs.insert(row.value("Team").toString());
    }
    QCOMPARE(divisions, (QStringList{"AFC East", "AFC Central", "AFC West", "NFC East",
                                     "NFC Central", "NFC West"}));
    // The set drops duplicates, so 31 names from 31 rows mean that no club appears twice.
    QCOMPARE(clubs.size(), 31);
}

void TestSeasonBuilder::finalStandingsEqualThePublishedOnes_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("conference");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QList<int>>("wltPfPa");
    // The expected rows are read from the standings file while the test runs, one per club. A
    // column missing from this list of names could not be asked for below.
    const CsvFile published =
        CsvFile::read(demoStandings, {"team", "conference", "division", "W", "L", "T", "PF", "PA"});
    QCOMPARE(published.records.size(), 31);
    for (int i = 0; i < published.records.size(); ++i) {
        // The five numbers are packed in the order W, L, T, PF, PA, and the test builds its own
        // list in the same order, so one comparison covers them and a failure is reported under
        // the club's name.
        QList<int> numbers;
        for (const char* column : {"W", "L", "T", "PF", "PA"})
            numbers << published.value(i, QLatin1String(column)).toInt();
        const QString team = published.value(i, "team");
        QTest::newRow(qPrintable(team)) << team << published.value(i, "conference")
                                        << published.value(i, "division") << numbers;
    }
}

void TestSeasonBuilder::finalStandingsEqualThePublishedOnes()
{
    QFETCH(QString, team);
    QFETCH(QString, conference);
    QFETCH(QString, division);
    QFETCH(QList<int>, wltPfPa);
    // Week 17 closes the regular season of 2000, so counting through it must give the final table.
    // Conference and Division are compared as text first, which also fails when the club has no
    // row.
    const QVariantMap row = rowOfTeam(
        tableNamed(buildWeekTables(demoSeason(), 17).football, QStringLiteral("Standings")), team);
    QCOMPARE(row.value("Conference").toString(), conference);
    QCOMPARE(row.value("Division").toString(), division);
    const QList<int> built{row.value("W").toInt(), row.value("L").toInt(), row.value("T").toInt(),
                           row.value("PF").toInt(), row.value("PA").toInt()};
    QCOMPARE(built, wltPfPa);
}

void TestSeasonBuilder::standingsThroughWeek8_data()
{
    // Worked out by hand from the first eight weeks of games-2000.csv.
    QTest::addColumn<QString>("team");
    QTest::addColumn<QVariantList>("expected"); // W, L, T, PF, PA, HOME, ROAD, NFC, AFC, DIV, STRK
    // Each row can be checked against itself. Buffalo is 3-4: HOME 3-1 and ROAD 0-3 add up to
    // that, and so do NFC 1-1 and AFC 2-3. DIV 0-3 is a part of the AFC record, and a change to
    // one figure usually needs a change to another.
    QTest::newRow("Buffalo") << "Buffalo Bills"
                             << QVariantList{3,     4,     0,     140,   153, "3-1",
                                             "0-3", "1-1", "2-3", "0-3", "L1"};
    QTest::newRow("Indianapolis") << "Indianapolis Colts"
                                  << QVariantList{5,     2,     0,     202,   153, "2-1",
                                                  "3-1", "0-0", "5-2", "2-1", "W2"};
    QTest::newRow("Miami") << "Miami Dolphins"
                           << QVariantList{5,     2,     0,     149,   91,  "4-0",
                                           "1-2", "0-1", "5-1", "2-1", "L1"};
    QTest::newRow("New England") << "New England Patriots"
                                 << QVariantList{2,     6,     0,     143,   171, "1-3",
                                                 "1-3", "0-2", "2-4", "1-4", "L2"};
    QTest::newRow("New York Jets")
        << "New York Jets"
        << QVariantList{6, 1, 0, 165, 140, "3-1", "3-0", "2-0", "4-1", "4-0", "W2"};
}

void TestSeasonBuilder::standingsThroughWeek8()
{
    QFETCH(QString, team);
    QFETCH(QVariantList, expected);
    const QVariantMap row = rowOfTeam(
        tableNamed(buildWeekTables(demoSeason(), 8).football, QStringLiteral("Standings")), team);
    QCOMPARE(row.value("Conference").toString(), QStringLiteral("AFC"));
    QCOMPARE(row.value("Division").toString(), QStringLiteral("East"));
    const QStringList fields{"W",    "L",   "T",   "PF",  "PA",  "HOME",
                             "ROAD", "NFC", "AFC", "DIV", "STRK"};
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant value = row.value(fields[i]);
        // The type of the expected value picks the comparison: W to PA are given as int and
        // compared as numbers, whatever integer type the table uses, while records such as "3-1"
        // and streaks such as "L1" are compared as text.
        if (expected[i].typeId() == QMetaType::Int)
            QCOMPARE(value.toInt(), expected[i].toInt());
        else
            QCOMPARE(value.toString(), expected[i].toString());
    }
}

void TestSeasonBuilder::averagesThroughWeek8_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("pf");
    QTest::addColumn<int>("pa");
    // The number of games played, which is what the averages are divided by, and not the number of
    // weeks. Buffalo had a bye, so its 140 points over 7 games give 20, where dividing by 8 weeks
    // would give 17.5.
    QTest::addColumn<int>("games");
    QTest::newRow("Arizona, one bye") << 1 << 121 << 210 << 7;
    QTest::newRow("Buffalo, one bye") << 4 << 140 << 153 << 7;
    QTest::newRow("New England, no bye") << 18 << 143 << 171 << 8;
}

void TestSeasonBuilder::averagesThroughWeek8()
{
    QFETCH(int, id);
    QFETCH(int, pf);
    QFETCH(int, pa);
    QFETCH(int, games);
    const QList<QVariantMap> stats = rowsOf(
        tableNamed(buildWeekTables(demoSeason(), 8).football, QStringLiteral("PredictionStats")));
    // The row is taken by position and its ID compared right after, so a change in the order of
    // the teams is reported as a wrong ID and not as a puzzling average.
    const QVariantMap& row = stats[id - 1];
    QCOMPARE(row.value("ID").toInt(), id);
    QCOMPARE(row.value("PF").toInt(), pf);
    QCOMPARE(row.value("PA").toInt(), pa);
    // QCOMPARE allows doubles a tiny relative difference, so the builder may reach the quotient by
    // another order of operations.
    QCOMPARE(row.value("Avgpf").toDouble(), double(pf) / games);
    QCOMPARE(row.value("AvgPA").toDouble(), double(pa) / games);
}

void TestSeasonBuilder::leagueBonusesThroughWeek8()
{
    // Weeks 1 to 8: 114 games, 2497 points by home sides and 2291 by visitors.
    const double games = 114;
    // Each game counts for two teams. The 4788 points over 228 team games make an average of 21
    // per team and game.
    const double perTeamGame = (2497.0 + 2291.0) / (2 * games);
    // A bonus is how far the average home or visiting side lies from that common average: 2497 /
    // 114 is about 21.90, so the home bonus is about 0.90, and 2291 / 114 is about 20.10, so the
    // road bonus is about -0.90. The two cancel out because both sides play the same number of
    // games.
    const double homeBonus = 2497.0 / games - perTeamGame;
    const double roadBonus = 2291.0 / games - perTeamGame;
    // Guards the figures typed in above: a slip in one of the totals would move the bonus out of
    // this narrow range before the builder is blamed for it.
    QVERIFY(homeBonus > 0.9 && homeBonus < 0.91);

    const QList<QVariantMap> stats = rowsOf(
        tableNamed(buildWeekTables(demoSeason(), 8).football, QStringLiteral("PredictionStats")));
    // The bonuses belong to the league and not to a club, so the same pair is expected in every
    // row.
    for (const QVariantMap& row : stats) {
        QCOMPARE(row.value("HomeBonus").toDouble(), homeBonus);
        QCOMPARE(row.value("RoadBonus").toDouble(), roadBonus);
    }
}

void TestSeasonBuilder::beforeTheFirstWeekEverythingIsZero()
{
    // Counting through week 0 leaves no games to divide by. The averages and bonuses must then be
    // 0; a plain 0 / 0 would give NaN, which does not compare equal to 0.0.
    const WeekFileTables tables = buildWeekTables(demoSeason(), 0);
    for (const QVariantMap& row : rowsOf(tableNamed(tables.football, "PredictionStats"))) {
        for (const char* field : {"PF", "Avgpf", "PA", "AvgPA", "HomeBonus", "RoadBonus"})
            QCOMPARE(row.value(QLatin1String(field)).toDouble(), 0.0);
    }
    for (const QVariantMap& row : rowsOf(tableNamed(tables.football, "Standings"))) {
        for (const char* field : {"W", "L", "T", "PF", "PA"})
            QCOMPARE(row.value(QLatin1String(field)).toInt(), 0);
        // A record without ties has two parts, so the empty one is "0-0" and not "0-0-0". The
        // streak has no such zero form and is empty text.
        for (const char* field : {"HOME", "ROAD", "NFC", "AFC", "DIV"})
            QCOMPARE(row.value(QLatin1String(field)).toString(), QStringLiteral("0-0"));
        QCOMPARE(row.value("STRK").toString(), QString());
    }
}

void TestSeasonBuilder::tiesShowInRecordsAndStreaks()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Alpha and Bravo are in AFC East, Coral and Delta in NFC West. The games between the two
    // pairs therefore count towards the NFC or AFC record but not towards DIV.
    writeFile(folder.filePath("teams.csv"), smallTeams);
    // Alpha beats Bravo at home, then ties Coral on the road and Delta at home; Delta has a
    // bye in week 1. Listed out of week order: streaks follow the weeks, not the lines.
    writeFile(folder.filePath("games.csv"), "season,week,home,visitor,home_score,visitor_score\n"
                                            "2000,1,Alpha Owls,Bravo Elks,21,14\n"
                                            "2000,3,Alpha Owls,Delta Hawks,7,7\n"
                                            "2000,2,Coral Foxes,Alpha Owls,3,3\n"
                                            "2000,2,Delta Hawks,Bravo Elks,0,0\n");
    const Season season = readSeason({.gamesPath = folder.filePath("games.csv"),
                                      .teamsPath = folder.filePath("teams.csv")})
                              .season;
    const Table standings = tableNamed(buildWeekTables(season, 3).football, "Standings");
    const QStringList fields{"W", "L", "T", "HOME", "ROAD", "NFC", "AFC", "DIV", "STRK"};
    // One line per club in the order Alpha, Bravo, Coral, Delta. A third number is added to a
    // record only when it has ties: Alpha's win over Bravo and tie with Delta make HOME 1-0-1,
    // while its AFC record, the win alone, stays 1-0. Its ties in weeks 2 and 3 make the streak
    // T2. Bravo lost in week 1 and tied in week 2, so its streak is T1.
    const QList<QStringList> expected{
        {"1", "0", "2", "1-0-1", "0-0-1", "0-0-2", "1-0", "1-0", "T2"},
        {"0", "1", "1", "0-0", "0-1-1", "0-0-1", "0-1", "0-1", "T1"},
        {"0", "0", "1", "0-0-1", "0-0", "0-0", "0-0-1", "0-0", "T1"},
        {"0", "0", "2", "0-0-1", "0-0-1", "0-0", "0-0-2", "0-0", "T2"},
    };
    const QList<QVariantMap> rows = rowsOf(standings);
    QCOMPARE(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Collecting the fields into one list lets a failure show the first field that differs, by
        // its index in the list of field names.
        QStringList built;
        for (const QString& field : fields)
            built << rows[i].value(field).toString();
        QCOMPARE(built, expected[i]);
    }
    // Through week 1 Delta has not played yet.
    const QVariantMap delta =
        rowsOf(tableNamed(buildWeekTables(season, 1).football, "Standings"))[3];
    // The season still holds Delta's ties of weeks 2 and 3, but they come after the last counted
    // week and must leave no trace in the streak.
    QCOMPARE(delta.value("STRK").toString(), QString());
}

void TestSeasonBuilder::columnTypes()
{
    const WeekFileTables tables = buildWeekTables(demoSeason(), 8);
    // Writes each column as name and type, for example "PF:Long", in table order. One comparison
    // then covers the names, the types, the order and any column too many or too few.
    const auto typesOf = [](const Table& table) {
        QStringList types;
        for (const Column& column : table.columns)
            types << column.name + QLatin1Char(':') + columnTypeName(column.type);
        return types;
    };
    QCOMPARE(typesOf(tableNamed(tables.football, "Week")),
             (QStringList{"Week:Long", "Season:Long"}));
    QCOMPARE(typesOf(tableNamed(tables.teamList, "Teams")), (QStringList{"ID:Long", "Team:Text"}));
    QCOMPARE(typesOf(tableNamed(tables.football, "PredictionStats")),
             (QStringList{"ID:Long", "Team:Text", "PF:Long", "Avgpf:Double", "PA:Long",
                          "AvgPA:Double", "HomeBonus:Double", "RoadBonus:Double"}));
    QCOMPARE(typesOf(tableNamed(tables.football, "Standings")),
             (QStringList{"Team:Text", "Conference:Text", "Division:Text", "W:Long", "L:Long",
                          "T:Long", "PF:Long", "PA:Long", "HOME:Text", "ROAD:Text", "NFC:Text",
                          "AFC:Text", "DIV:Text", "STRK:Text"}));
    // HomeLine and Total are Double because betting lines can be halves, such as -2.5, while
    // scores are whole numbers.
    QCOMPARE(
        typesOf(tableNamed(tables.football, "Games")),
        (QStringList{"Week:Long", "Home:Text", "Visitor:Text", "HomeScore:Long",
                     "VisitorScore:Long", "HomeLine:Double", "Total:Double", "Neutral:Boolean"}));
}

// Each row gives the contents of both files, the options added to the call, the exact message and
// the exit status. Rows about file contents take valid options, and rows about options take valid
// files, so that there is one mistake to report.
void TestSeasonBuilder::badInputIsRefusedAndNothingIsWritten_data()
{
    QTest::addColumn<QByteArray>("games");
    QTest::addColumn<QByteArray>("teams");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status"); // 1 for bad data, 2 for a wrong call

    const QByteArray header = "season,week,home,visitor,home_score,visitor_score\n";
    const QByteArray teamsHeader = "id,team,conference,division\n";
    // Well-formed options for the rows whose mistake is in a file, so the run gets as far as
    // reading the data.
    const QStringList sqlite{"--through-week", "8", "--format", "sqlite"};
    // Appends one line to the small league, which fixes the line numbers in the messages: 4 for a
    // game and, with the next helper, 6 for a team.
    const auto withGame = [&](const QByteArray& line) { return smallGames + line + '\n'; };
    const auto withTeam = [&](const QByteArray& line) { return smallTeams + line + '\n'; };

    QTest::newRow("games column missing")
        << QByteArray("season,week,home,visitor,home_score\n2000,1,Alpha Owls,Bravo Elks,3\n")
        << smallTeams << sqlite << "games.csv, line 1: the column \"visitor_score\" is missing."
        << 1;
    QTest::newRow("teams column missing")
        << smallGames << QByteArray("id,team,conference\n1,Alpha Owls,AFC\n") << sqlite
        << "teams.csv, line 1: the column \"division\" is missing." << 1;
    QTest::newRow("unknown home team")
        << withGame("2000,2,Echo Rams,Alpha Owls,3,0") << smallTeams << sqlite
        << "games.csv, line 4: the team \"Echo Rams\" is not in teams.csv." << 1;
    QTest::newRow("unknown visitor")
        << withGame("2000,2,Alpha Owls,Echo Rams,3,0") << smallTeams << sqlite
        << "games.csv, line 4: the team \"Echo Rams\" is not in teams.csv." << 1;
    QTest::newRow("negative score")
        << withGame("2000,2,Alpha Owls,Coral Foxes,-3,0") << smallTeams << sqlite
        << "games.csv, line 4: the home_score \"-3\" is not a whole "
           "number from 0 to 200."
        << 1;
    QTest::newRow("fractional score")
        << withGame("2000,2,Alpha Owls,Coral Foxes,3,7.5") << smallTeams << sqlite
        << "games.csv, line 4: the visitor_score \"7.5\" is not a whole number from 0 to 200." << 1;
    // Both scores empty is a game not played yet and is allowed; one alone is refused. The message
    // quotes the score that is present, so the reader can see which half is missing.
    QTest::newRow("one score without the other")
        << withGame("2000,2,Alpha Owls,Coral Foxes,,7") << smallTeams << sqlite
        << "games.csv, line 4: the home_score is empty but the visitor_score is \"7\": a game has "
           "both scores or neither."
        << 1;
    QTest::newRow("week not a number")
        << withGame("2000,two,Alpha Owls,Coral Foxes,3,7") << smallTeams << sqlite
        << "games.csv, line 4: the week \"two\" is not a number from 1 to 18." << 1;
    QTest::newRow("week 0") << withGame("2000,0,Alpha Owls,Coral Foxes,3,7") << smallTeams << sqlite
                            << "games.csv, line 4: the week \"0\" is not a number from 1 to 18."
                            << 1;
    QTest::newRow("week 19") << header + "2000,19,Alpha Owls,Coral Foxes,3,7\n"
                             << smallTeams << sqlite
                             << "games.csv, line 2: the week \"19\" is not a number from 1 to 18."
                             << 1;
    QTest::newRow("team plays itself")
        << withGame("2000,2,Alpha Owls,Alpha Owls,3,7") << smallTeams << sqlite
        << "games.csv, line 4: the team \"Alpha Owls\" plays against itself." << 1;
    // The id 5 is new, so the repeated name is the one thing wrong with the line. The next row
    // turns this round, with a new name and the id 2 that Bravo already has.
    QTest::newRow("team listed twice")
        << smallGames << withTeam("5,Bravo Elks,NFC,East") << sqlite
        << "teams.csv, line 6: the team \"Bravo Elks\" is listed twice." << 1;
    QTest::newRow("id listed twice") << smallGames << withTeam("2,Echo Rams,NFC,East") << sqlite
                                     << "teams.csv, line 6: the id 2 is listed twice." << 1;
    QTest::newRow("id not a number")
        << smallGames << teamsHeader + "A,Alpha Owls,AFC,East\n"
        << sqlite << "teams.csv, line 2: the id \"A\" is not a whole number of 0 or more." << 1;
    QTest::newRow("team name empty") << smallGames << withTeam("5,,NFC,East") << sqlite
                                     << "teams.csv, line 6: the team name is empty." << 1;
    QTest::newRow("unknown conference")
        << smallGames << withTeam("5,Echo Rams,XFC,East") << sqlite
        << "teams.csv, line 6: the conference \"XFC\" is not AFC or NFC." << 1;
    QTest::newRow("unknown division")
        << smallGames << withTeam("5,Echo Rams,NFC,Middle") << sqlite
        << "teams.csv, line 6: the division \"Middle\" is not East, North, Central, South or "
           "West."
        << 1;
    // East and West occur in both alignments, so the small league fits either one. North belongs
    // to one of them and Central to the other, and it takes both added lines to make the clash. No
    // single line is at fault, so the message names the file without a line number.
    QTest::newRow("two alignments mixed")
        << smallGames << withTeam("5,Echo Rams,NFC,North") + "6,Fox Rams,NFC,Central\n"
        << sqlite
        << "teams.csv: the divisions East, North, Central and West mix the league's two "
           "alignments (East, Central and West; East, North, South and West)."
        << 1;
    // From here on some rows have a wrong option rather than wrong data, and the exit status
    // changes from 1 to 2 with them.
    QTest::newRow("through-week not a number")
        << smallGames << smallTeams << QStringList{"--through-week", "eight"}
        << "--through-week \"eight\" is not a number from 0 to 18." << 2;
    QTest::newRow("through-week negative")
        << smallGames << smallTeams << QStringList{"--through-week=-1"}
        << "--through-week \"-1\" is not a number from 0 to 18." << 2;
    QTest::newRow("through-week too late")
        << smallGames << smallTeams << QStringList{"--through-week", "22"}
        << "--through-week \"22\" is not a number from 0 to 18." << 2;
    // QString::arg() replaces place markers such as %1, so text from the user that looks like one
    // would be filled in by a later arg() call on the same message. The value must come out
    // exactly as it was typed; the next row asks the same of text from a file.
    QTest::newRow("percent signs stay as typed")
        << smallGames << smallTeams << QStringList{"--through-week", "%1%2"}
        << "--through-week \"%1%2\" is not a number from 0 to 18." << 2;
    QTest::newRow("percent signs in a team name")
        << withGame("2000,2,Alpha Owls,%1 %2,3,0") << smallTeams << sqlite
        << "games.csv, line 4: the team \"%1 %2\" is not in teams.csv." << 1;
    QTest::newRow("unknown format")
        << smallGames << smallTeams << QStringList{"--through-week", "8", "--format", "mdb"}
        << "the format \"mdb\" is not access or sqlite." << 2;
}

void TestSeasonBuilder::badInputIsRefusedAndNothingIsWritten()
{
    QFETCH(QByteArray, games);
    QFETCH(QByteArray, teams);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    QFETCH(int, status);

    // Input and output are kept in separate folders, so that the listing of the output folder at
    // the end is not mixed up with the two CSV files.
    QTemporaryDir input;
    QTemporaryDir output;
    QVERIFY(input.isValid() && output.isValid());
    writeFile(input.filePath("games.csv"), games);
    writeFile(input.filePath("teams.csv"), teams);

    const ToolRun run =
        runQuorvaneData(QStringList{"build", "--games", input.filePath("games.csv"), "--teams",
                                    input.filePath("teams.csv"), "--out", output.path()} +
                        options);
    // The whole error output is compared, so a second message or an extra note beside the expected
    // line fails the test too.
    QCOMPARE(run.err(), "quorvane-data: " + message + '\n');
    QCOMPARE(run.exitCode, status);
    // The output folder exists before the run and must still be empty after it, without even a
    // hidden temporary file.
    QCOMPARE(entriesOf(output.path()), QStringList());
}

void TestSeasonBuilder::aFailedRenameLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<bool>("earlierWeek");   // the folder holds the week files of an earlier build
    QTest::addColumn<QString>("folderName"); // a folder stands under this week file's name

    // Three cases: no earlier files at all, and then each of the two week files in turn as the one
    // that is blocked while the other one is there from an earlier build.
    QTest::newRow("football.drb a folder, nothing earlier") << false << "football.drb";
    QTest::newRow("football.drb a folder, earlier list.drb") << true << "football.drb";
    QTest::newRow("list.drb a folder, earlier football.drb") << true << "list.drb";
}

// A folder standing where a week file should go cannot be replaced by a file. Then neither file
// is replaced, the earlier one stays byte for byte, and nothing else is left behind.
void TestSeasonBuilder::aFailedRenameLeavesTheFolderAsItWas()
{
    QFETCH(bool, earlierWeek);
    QFETCH(QString, folderName);

    QTemporaryDir output;
    QVERIFY(output.isValid());
    QMap<QString, QByteArray> earlier;
    if (earlierWeek) {
        // Builds both files for an earlier week and then removes the one whose name the folder is
        // to take, since mkdir() cannot create a folder where a file stands. What remains is the
        // file that must survive, and its bytes are kept for the comparison at the end.
        QCOMPARE(buildDemoWeek(output.path(), 3, "sqlite").exitCode, 0);
        QVERIFY(QFile::remove(output.filePath(folderName)));
        for (const QString& name : entriesOf(output.path()))
            earlier.insert(name, readFile(output.filePath(name)));
    }
    QVERIFY(QDir(output.path()).mkdir(folderName));

    // Counts through week 8 where the earlier build stopped at 3. The football.drb of the two runs
    // differs at least in its week, 9 against 4, so replacing it would be noticed.
    const ToolRun run = buildDemoWeek(output.path(), 8, "sqlite");
    // The note about the season comes first, as in a run that succeeds, followed by the failure.
    // The arg() call applies to the second text alone and fills both markers in one pass, so a %
    // sign in the folder path does no harm.
    QCOMPARE(run.err(), zeroPriorNote("games-2000.csv", 2000) +
                            QStringLiteral("quorvane-data: %1 could not be put in place in %2: Is "
                                           "a directory\n")
                                .arg(folderName, output.path()));
    QCOMPARE(run.exitCode, 1);
    // Expected are the earlier file, if there was one, and the blocking folder. They are sorted
    // because entriesOf() lists by name and the folder's name was added last.
    QStringList entries = QStringList(earlier.keys()) << folderName;
    entries.sort();
    QCOMPARE(entriesOf(output.path()), entries);
    // The blocking folder must stay empty: the new file may not end up inside it either.
    QCOMPARE(entriesOf(output.filePath(folderName)), QStringList());
    for (auto file = earlier.cbegin(); file != earlier.cend(); ++file)
        QCOMPARE(readFile(output.filePath(file.key())), file.value());
}

void TestSeasonBuilder::helpIsShown()
{
    const ToolRun run = runQuorvaneData({"build", "--help"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err(), QString());
    // Checks that each option is shown together with the name of its value, without fixing the
    // wording around it. QVERIFY2 prints the option that is absent.
    for (const char* option : {"--games <GAMES.csv>", "--season <YYYY>", "--teams <TEAMS.csv>",
                               "--through-week <N>", "--out <DIR>", "--format <FORMAT>"})
        QVERIFY2(run.out().contains(QLatin1String(option)), option);

    // Leaving out a required option is a wrong call, so the status is 2 as for a bad option value.
    const ToolRun missing = runQuorvaneData({"build", "--games", demoGames, "--teams", demoTeams});
    QCOMPARE(missing.err(), QStringLiteral("quorvane-data: build needs --out (see --help).\n"));
    QCOMPARE(missing.exitCode, 2);
}

void TestSeasonBuilder::weekLeftOutIsTheOneAfterTheLastFullyPlayed_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("warnings");
    const QString week6 = "quorvane-data: warning: games.csv: week 6 counts, but one of its games "
                          "is not played yet: Cleveland Browns at Arizona Cardinals.\n";
    const QString week9 = "quorvane-data: warning: games.csv: week 9 counts, but one of its games "
                          "is not played yet: Tennessee Titans at Washington Redskins.\n";
    // Weeks 1 to 8 have 114 games, and the one put off in week 6 leaves 113. That gap does not
    // hold the count back at week 5, because weeks 7 and 8 were played in full; it is reported as
    // a warning instead. Week 9 still has an open game and is not counted.
    QTest::newRow("the week after the last fully played")
        << QStringList{}
        << "for week 9 of the 2000 season into %1, from 113 games played through "
           "week 8.\n"
        << week6;
    // Asking for week 9 counts it although a game is open: its 13 played games bring 113 up to
    // 126. Both open games now lie in counted weeks, so there are two warnings, in the order of
    // the weeks.
    QTest::newRow("a week under way counted")
        << QStringList{"--through-week", "9"}
        << "for week 10 of the 2000 season into %1, from 126 games played through week 9.\n"
        << week6 + week9;
}

// Weeks 1 to 9 of a season in which one game of week 6 was put off and the last of week 9 is
// still to be played: without --through-week the files are for the week after the last one
// fully played, as New Week builds them; a week that counts with a game unplayed is a warning
// that names the game.
void TestSeasonBuilder::weekLeftOutIsTheOneAfterTheLastFullyPlayed()
{
    QFETCH(QStringList, options);
    QFETCH(QString, written);
    QFETCH(QString, warnings);
    QTemporaryDir folder;
    QStringList lines = readTextFile(demoGames).split('\n', Qt::SkipEmptyParts);
    // The header is taken off first, so the loop sees nothing but games and the header goes into
    // the new file unchanged.
    QStringList kept{lines.takeFirst()};
    bool week6Put = false;
    for (const QString& line : lines) {
        const int week = line.section(',', 1, 1).toInt();
        // Dropping the later weeks leaves week 9 as the last one with any scores.
        if (week > 9)
            continue;
        // std::exchange() returns the old value of the flag and sets it, so the first week 6 line
        // finds false and is put off, and later ones find true and are kept. The && keeps the flag
        // untouched on lines of other weeks. The warnings above name these two games, so they
        // depend on the order of the lines in the demo file.
        const bool putOff = (week == 6 && !std::exchange(week6Put, true)) ||
                            line.startsWith("2000,9,Washington Redskins,Tennessee Titans,");
        // Keeps the fields season, week, home and visitor and leaves both scores empty, for
        // example "2000,9,Washington Redskins,Tennessee Titans,,". Emptying one score alone would
        // be refused as bad input.
        kept << (putOff ? line.section(',', 0, 3) + ",," : line);
    }
    const QString games = folder.filePath("games.csv");
    writeFileBytes(games, (kept.join('\n') + '\n').toUtf8());

    const QString out = folder.filePath("week");
    const ToolRun run = runQuorvaneData(QStringList{"build", "--games", games, "--teams", demoTeams,
                                                    "--out", out, "--format", "sqlite"} +
                                        options);
    // The warnings come before the note about the season, and this comparison fixes that order.
    QCOMPARE(run.err(), warnings + zeroPriorNote("games.csv", 2000));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), "Wrote football.drb and list.drb (SQLite) " + written.arg(out));
}

// From a pipe too, read once: the last week fully played is found in the same pass.
void TestSeasonBuilder::aPipeGetsTheWeekAfterTheLastFullyPlayed()
{
    QTemporaryDir folder;
    // A "-" in place of the games file makes the tool read standard input, and its note then says
    // "standard input" where a file name would stand. No --through-week is given, so the last week
    // has to be found from the data.
    const ToolRun run = runQuorvaneData({"build", "--games", "-", "--teams", demoTeams, "--out",
                                         folder.filePath("week"), "--format", "sqlite"},
                                        {.input = readFileBytes(demoGames)});
    QCOMPARE(run.err(), zeroPriorNote("standard input", 2000));
    QCOMPARE(run.exitCode, 0);
    // The season is complete, so week 17 is the last one fully played: 31 clubs with 16 games each
    // make 248 games.
    QCOMPARE(run.out(),
             QStringLiteral("Wrote football.drb and list.drb (SQLite) for week 18 of the "
                            "2000 season into %1, from 248 games played through week "
                            "17.\n")
                 .arg(folder.filePath("week")));
}

// Pairs the word given to --format with the file format that must be found on disk: "access"
// stands for a Jet file. gamesTableReadsBack_data() reuses these rows.
void TestSeasonBuilder::weekFilesReadBack_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<FileFormat>("fileFormat");
    QTest::newRow("sqlite") << "sqlite" << FileFormat::Sqlite;
    QTest::newRow("access") << "access" << FileFormat::Jet;
}

void TestSeasonBuilder::weekFilesReadBack()
{
    QFETCH(QString, format);
    QFETCH(FileFormat, fileFormat);
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    // Neither of the two folder levels exists yet, so the tool has to create both.
    const QString out = parent.filePath("week/files"); // made by the tool

    // The second run replaces the first one's files.
    for (const int throughWeek : {3, 8}) {
        const ToolRun run = buildDemoWeek(out, throughWeek, format);
        QCOMPARE(run.err(), zeroPriorNote("games-2000.csv", 2000));
        QCOMPARE(run.exitCode, 0);
    }
    QCOMPARE(entriesOf(out), (QStringList{"football.drb", "list.drb"}));
    // The format is detected from the files themselves, so a run that ignored --format would fail
    // here even if the contents could be read back.
    QCOMPARE(detectFileFormat(QDir(out).filePath("football.drb")), fileFormat);
    QCOMPARE(detectFileFormat(QDir(out).filePath("list.drb")), fileFormat);

    // Both readers below are given the same converter. Declared before them, it is destroyed after
    // them.
    AccessConverter converter;
    const FootballFile football(QDir(out).filePath("football.drb"), converter);
    // The second run counted through week 8, so the week is 9; a 4 would mean that the files of
    // the first run had stayed.
    QCOMPARE(football.week().toInt(), 9);

    // Buffalo has the id 4 in the demo teams. Its figures are those of averagesThroughWeek8(),
    // this time after a trip through the file, and the bonuses below repeat the sums of
    // leagueBonusesThroughWeek8().
    const std::optional<TeamStats> buffalo = football.predictionStats(4);
    QVERIFY(buffalo);
    QCOMPARE(buffalo->team, QStringLiteral("Buffalo Bills"));
    QCOMPARE(buffalo->pf.toDouble(), 140.0);
    QCOMPARE(buffalo->avgpf.toDouble(), 140.0 / 7);
    QCOMPARE(buffalo->pa.toDouble(), 153.0);
    QCOMPARE(buffalo->avgPA.toDouble(), 153.0 / 7);
    const double perTeamGame = (2497.0 + 2291.0) / (2 * 114.0);
    QCOMPARE(buffalo->homeBonus.toDouble(), 2497.0 / 114 - perTeamGame);
    QCOMPARE(buffalo->roadBonus.toDouble(), 2291.0 / 114 - perTeamGame);

    const QList<StandingsRow> east = football.standings("AFC", "East");
    QStringList teams;
    for (const StandingsRow& row : east)
        teams << row.value("Team").toString();
    // In the league's order: Miami ahead of Indianapolis, both 5-2, by the tie-breakers.
    QCOMPARE(teams, (QStringList{"New York Jets", "Miami Dolphins", "Indianapolis Colts",
                                 "Buffalo Bills", "New England Patriots"}));
    // The jets of the same week again, with the values that standingsThroughWeek8() expects from
    // the tables in memory, so a difference here points to the writing or reading of the file.
    QCOMPARE(east[0].value("W").toInt(), 6);
    QCOMPARE(east[0].value("DIV").toString(), QStringLiteral("4-0"));
    QCOMPARE(east[0].value("STRK").toString(), QStringLiteral("W2"));

    const QList<TeamEntry> entries =
        TeamListFile(QDir(out).filePath("list.drb"), converter).teams();
    QCOMPARE(entries.size(), 31);
    // The ids are compared as text here, although the Teams table stores them as Long.
    QCOMPARE(entries.first(), (TeamEntry{"1", "Arizona Cardinals"}));
    QCOMPARE(entries.last(), (TeamEntry{"31", "Washington Redskins"}));
}

void TestSeasonBuilder::accessIsTheDefaultFormat()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // Without a format argument the helper leaves the choice to the tool, so this test and not the
    // others fixes what the default is.
    const ToolRun run = buildDemoWeek(out.path(), 8); // no --format
    QCOMPARE(run.err(), zeroPriorNote("games-2000.csv", 2000));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(entriesOf(out.path()), (QStringList{"football.drb", "list.drb"}));
    QCOMPARE(detectFileFormat(out.filePath("football.drb")), FileFormat::Jet);
    QCOMPARE(detectFileFormat(out.filePath("list.drb")), FileFormat::Jet);
}

void TestSeasonBuilder::gamesTableReadsBack_data()
{
    // Calls the other _data function directly, so both tests run for the same formats. This one
    // fetches the format and leaves the fileFormat column unused.
    weekFilesReadBack_data();
}

namespace {
// Table Games of a week file as text, a line per row: NULL for a NULL, true and false for the
// Boolean, numbers as they are.
QStringList gamesRead(const QString& path)
{
    AccessConverter converter;
    const std::unique_ptr<SqliteConnection> connection = openWeekFile(path, converter);
    const Table games = readSqliteTable(*connection, QStringLiteral("Games"));
    QStringList rows;
    for (const QVariantList& values : games.rows) {
        QStringList cells;
        for (int i = 0; i < games.columns.size(); ++i) {
            // The test for NULL comes before the one for the type, because toBool() turns a NULL
            // into false and the two could not be told apart in the text.
            const QVariant& value = values.value(i);
            if (value.isNull())
                cells << QStringLiteral("NULL");
            else if (games.columns[i].type == ColumnType::Boolean)
                cells << (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            else
                cells << value.toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}
} // namespace

void TestSeasonBuilder::gamesTableReadsBack()
{
    QFETCH(QString, format);
    QTemporaryDir folder;
    // The optional columns are tried with and without values: the second game leaves neutral,
    // home_line and total empty, and the fourth has a line but no total. An empty neutral is
    // written as false, while an empty line or total stays NULL.
    writeFile(folder.filePath("games.csv"),
              "season,week,home,visitor,home_score,visitor_score,neutral,home_line,total\n"
              "2022,1,Los Angeles Rams,Buffalo Bills,10,31,0,2.5,52\n"
              "2022,1,Jacksonville Jaguars,Washington Commanders,22,28,,,\n"
              "2022,2,Kansas City Chiefs,Los Angeles Chargers,27,24,0,-4,54.5\n"
              "2022,3,Buffalo Bills,Miami Dolphins,,,0,-5,\n"
              "2022,4,New Orleans Saints,Minnesota Vikings,25,28,1,-2.5,43.5\n");
    // Runs without --teams, so the clubs do not come from a teams file here. Counting stops after
    // week 2, so the 25 and 28 of the week 4 game are in the input but must not reach the table.
    const ToolRun run =
        runQuorvaneData({"build", "--games", folder.filePath("games.csv"), "--through-week", "2",
                         "--out", folder.filePath("week"), "--format", format});
    QCOMPARE(run.err(), zeroPriorNote("games.csv", 2022));
    QCOMPARE(run.exitCode, 0);
    // Every game in the file's order; scores only for the weeks counted, the week files
    // standing before the later ones were played.
    QCOMPARE(gamesRead(folder.filePath("week/football.drb")),
             (QStringList{"1|Los Angeles Rams|Buffalo Bills|10|31|2.5|52|false",
                          "1|Jacksonville Jaguars|Washington Commanders|22|28|NULL|NULL|false",
                          "2|Kansas City Chiefs|Los Angeles Chargers|27|24|-4|54.5|false",
                          "3|Buffalo Bills|Miami Dolphins|NULL|NULL|-5|NULL|false",
                          "4|New Orleans Saints|Minnesota Vikings|NULL|NULL|-2.5|43.5|true"}));
}

void TestSeasonBuilder::gamesOfTheRealSeason()
{
    // The 2022 demo week as scripts/run starts it: Access files from the nflverse file, after
    // week 13. Club names as list.drb gives them; neutral sites; the lines of every game.
    QTemporaryDir folder;
    const ToolRun run = runQuorvaneData(
        {"build", "--games", QStringLiteral(QUORVANE_SOURCE_DIR "/demo/nflverse-games-2022.csv"),
         "--through-week", "13", "--out", folder.path()});
    QCOMPARE(run.exitCode, 0);
    // The rows are compared as text in the form
    // Week|Home|Visitor|HomeScore|VisitorScore|HomeLine|Total|Neutral, which the patterns below
    // depend on.
    const QStringList games = gamesRead(folder.filePath("football.drb"));
    QCOMPARE(games.size(), 271);
    QCOMPARE(games.first(), QStringLiteral("1|Los Angeles Rams|Buffalo Bills|10|31|1|51.5|false"));
    // Neutral is the last column, so a row that ends in "|true" is a game on a neutral site.
    QCOMPARE(games.filter(QRegularExpression("\\|true$")).size(), 6);
    QVERIFY(games.contains("4|New Orleans Saints|Minnesota Vikings|25|28|4|42|true"));
    // The 76 games of weeks 14 to 18 have their lines but no scores yet, and only they have
    // a NULL.
    const QStringList later = games.filter(QRegularExpression("^1[4-8]\\|"));
    QCOMPARE(later.size(), 76);
    // Both scores must be NULL and followed by two numbers, of which the line may be negative and
    // the total may not.
    QCOMPARE(later.filter(QRegularExpression("\\|NULL\\|NULL\\|-?[0-9.]+\\|[0-9.]+\\|")).size(),
             76);
    // With 76 rows holding a NULL in any column, and those being the 76 later games, the other 195
    // have both scores, a line and a total.
    QCOMPARE(games.filter("NULL").size(), 76);

    AccessConverter converter;
    QStringList names;
    for (const TeamEntry& team : TeamListFile(folder.filePath("list.drb"), converter).teams())
        names << team.team;
    // Fields 1 and 2 are the home side and the visitor. A club spelt differently in the two files
    // would break the link between a game and its team, and the message shows the whole game in
    // question.
    for (const QString& game : games) {
        QVERIFY2(names.contains(game.section('|', 1, 1)), qPrintable(game));
        QVERIFY2(names.contains(game.section('|', 2, 2)), qPrintable(game));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// defined in a source file and not in a header, so the generated moc code has to be included after
// it.
QTEST_GUILESS_MAIN(TestSeasonBuilder)
#include "tst_seasonbuilder.moc"

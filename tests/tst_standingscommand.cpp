/*
 * Runs the standings command against small week folders and compares its exit code, standard
 * output and standard error with exact expected text. A test writes rows into a football file
 * through WeekFolderFixture, passes the folder to runQuorvaneData and checks the ToolRun that
 * comes back. The expectations hold one contract: 0 with the table on output, 1 when the file
 * cannot serve the request, 2 when the call itself is wrong, and in both failures nothing on
 * output and one message on error. The classic league is written once and shared, while tests
 * needing other contents build a folder of their own.
 */
#include "toolrun.h"
#include "weekfiles.h"

#include <QDir>
#include <QtTest>
#include <limits>

using quorvane::ColumnType;
using quorvane::Table;

namespace {
// Team, Conference, Division, W, L, T, PF, PA, HOME, ROAD, NFC, AFC, DIV, STRK.
const QList<QVariantList> league{
    {"Zebras", "AFC", "East", 3.0, 1, 0, 90, 60, "2-0", "1-1", "1-0", "2-1", "1-0", "W2"},
    {"Apes", "AFC", "Central", 2.0, 2, 0, 70, 70, "1-1", "1-1", "0-0", "2-2", "1-1", "W1"},
    {"Yaks, Grey", "AFC", "East", 12.0, 1, 1, 181, 77, "1-1", "1-0", "0-0", "2-1", "1-1", "T1"},
    {"Xerus", "AFC", "East", 0.0, 4, 0, 40, 100, "0-2", "0-2", "0-1", "0-3", "0-2", QVariant()},
};

// Today's league: four divisions a conference.
const QList<QVariantList> todaysLeague{
    {"Minnesota Vikings", "NFC", "North", 10, 2, 0, 289, 279, "6-1", "4-1", "6-2", "4-0", "3-0",
     "W2"},
    {"Tampa Bay Buccaneers", "NFC", "South", 6, 6, 0, 228, 229, "4-2", "2-4", "4-4", "2-2", "3-1",
     "W1"},
    {"Detroit Lions", "NFC", "North", 5, 7, 0, 315, 324, "3-4", "2-3", "4-4", "1-3", "2-1", "W1"},
    {"Washington Commanders", "NFC", "East", 7, 5, 1, 254, 243, "3-3", "4-2-1", "5-4-1", "2-1",
     "1-2-1", "T1"},
};
} // namespace

// Qt Test finds the private slots through the meta-object, runs initTestCase first, and calls a
// slot ending in _data to fill the rows for the slot of the same name without that ending.
class StandingsCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void alignedTable();
    void csv();
    void emptyDivision_data();
    void emptyDivision();
    void missingFile();
    void missingTable();
    void wrongArguments();
    void hostileValuesAreShownAsStored();
    void todaysDivisions_data();
    void todaysDivisions();
    void divisionTheWeekDoesNotHave_data();
    void divisionTheWeekDoesNotHave();
    void conferenceTheLeagueDoesNotHave_data();
    void conferenceTheLeagueDoesNotHave();
    void divisionsOfNeitherAlignment();

private:
    // Holds the classic league for the whole run. The tests only read it, so they do not depend on
    // their order; one that wrote here would change what the later ones see.
    WeekFolderFixture m_week;
};

void StandingsCommandTest::initTestCase()
{
    // Index 3 is W, after Team, Conference and Division. Its values are written as doubles in the
    // rows above, so the column type has to say the same.
    Table table = WeekFolderFixture::standingsTable(league);
    table.columns[3].type = ColumnType::Double; // "3", not "3.0"
    m_week.writeFootball({WeekFolderFixture::weekTable(9), table});
}

void StandingsCommandTest::alignedTable()
{
    // Of the four rows, Apes is left out because its division is Central. The other three are
    // expected in stored order, not by wins: 3, 12, then 0.
    const ToolRun run = runQuorvaneData({"standings", "AFC", "East"}, {.folder = m_week.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // Columns are as wide as their widest cell and two spaces apart, numbers to the right and
    // texts to the left. "Yaks, Grey" makes Team 10 wide and 12 makes W 2 wide, so the 3 of Zebras
    // stands in the 14th place. The Xerus line has a null STRK and must end at 0-2, without
    // trailing spaces.
    QCOMPARE(run.out(),
             QStringLiteral("Team         W  L  T   PF   PA  HOME  ROAD  NFC  AFC  DIV  STRK\n"
                            "Zebras       3  1  0   90   60  2-0   1-1   1-0  2-1  1-0  W2\n"
                            "Yaks, Grey  12  1  1  181   77  1-1   1-0   0-0  2-1  1-1  T1\n"
                            "Xerus        0  4  0   40  100  0-2   0-2   0-1  0-3  0-2\n"));
}

void StandingsCommandTest::csv()
{
    const ToolRun run =
        runQuorvaneData({"standings", "--csv", "AFC", "East"}, {.folder = m_week.path()});
    QCOMPARE(run.exitCode, 0);
    // The name with a comma is quoted, the others are not. The null STRK of Xerus becomes an empty
    // last field, so its line ends in a comma and keeps all 12 fields.
    QCOMPARE(run.out(), QStringLiteral("Team,W,L,T,PF,PA,HOME,ROAD,NFC,AFC,DIV,STRK\n"
                                       "Zebras,3,1,0,90,60,2-0,1-1,1-0,2-1,1-0,W2\n"
                                       "\"Yaks, Grey\",12,1,1,181,77,1-1,1-0,0-0,2-1,1-1,T1\n"
                                       "Xerus,0,4,0,40,100,0-2,0-2,0-1,0-3,0-2,\n"));
}

void StandingsCommandTest::emptyDivision_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    // Without rows the headings alone set the widths, so PF and PA are two wide here and not three
    // as in the filled table.
    QTest::newRow("aligned") << QStringList{"NFC", "West"}
                             << "Team  W  L  T  PF  PA  HOME  ROAD  NFC  AFC  DIV  STRK\n";
    QTest::newRow("csv") << QStringList{"--csv", "NFC", "West"}
                         << "Team,W,L,T,PF,PA,HOME,ROAD,NFC,AFC,DIV,STRK\n";
}

void StandingsCommandTest::emptyDivision()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    const ToolRun run =
        runQuorvaneData(QStringList{"standings"} + arguments, {.folder = m_week.path()});
    // The classic league has a West division even when no row is in it, so asking for it succeeds
    // with the headings alone. Compare divisionTheWeekDoesNotHave, where the name itself is
    // unknown and the status is 2.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), output);
    QCOMPARE(run.err(), QString());
}

void StandingsCommandTest::missingFile()
{
    // The folder exists but holds no file, so the failure is about football.drb and not about the
    // folder.
    QTemporaryDir empty;
    const ToolRun run = runQuorvaneData({"standings", "AFC", "East"}, {.folder = empty.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out(), QString());
    // The message shows the path with the platform's own separators, so the expected text converts
    // it too; on Windows the two would otherwise differ.
    QCOMPARE(run.err(),
             QStringLiteral("quorvane-data: football.drb was not found in the folder %1.\n")
                 .arg(QDir::toNativeSeparators(empty.path())));
}

void StandingsCommandTest::missingTable()
{
    WeekFolderFixture week;
    // The file is present and has its week table, which leaves the lack of Standings as the one
    // thing to report.
    week.writeFootball({WeekFolderFixture::weekTable(9)});
    const ToolRun run = runQuorvaneData({"standings", "AFC", "East"}, {.folder = week.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out(), QString());
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: football.drb has no table Standings.\n"));
}

void StandingsCommandTest::wrongArguments()
{
    // One argument short. This is status 2 although the folder is good, unlike the missing file
    // and missing table, which give 1.
    const ToolRun run = runQuorvaneData({"standings", "AFC"}, {.folder = m_week.path()});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out(), QString());
    QCOMPARE(run.err(),
             QStringLiteral("quorvane-data: standings needs CONFERENCE DIVISION (see --help).\n"));
}

// A Standings table written elsewhere: counts that are texts, infinities and huge, names with
// SQL in them or very long. Each is printed as the file holds it; none is taken for a query.
void StandingsCommandTest::hostileValuesAreShownAsStored()
{
    const QString longName(10000, QLatin1Char('N'));
    const double infinity = std::numeric_limits<double>::infinity();
    const QList<QVariantList> rows{
        {"'; DROP TABLE Standings; --", "AFC", "East", infinity, "many", 0, 1e308, -infinity, "",
         "", "", "", "", ""},
        {longName, "AFC", "East", 1, 2, 3, 4, 5, "1-1", "1-0", "0-0", "2-1", "1-1", "L1"},
    };
    Table table = WeekFolderFixture::standingsTable(rows);
    // The column types follow the values in the rows: infinity, 1e308 and minus infinity need
    // doubles, and "many" needs a text column for L.
    for (const char* field : {"W", "PF", "PA"})
        table.columns[table.columnIndex(field)].type = ColumnType::Double;
    table.columns[table.columnIndex("L")].type = ColumnType::Text;
    WeekFolderFixture week;
    week.writeFootball({WeekFolderFixture::weekTable(9), table});

    const ToolRun run =
        runQuorvaneData({"standings", "--csv", "AFC", "East"}, {.folder = week.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // After -inf come six commas for the six empty texts from HOME to STRK. The second row shows
    // that whole numbers in the double columns still print as 1 and 4, and that the name of 10000
    // letters is not cut.
    QCOMPARE(run.out(), QStringLiteral("Team,W,L,T,PF,PA,HOME,ROAD,NFC,AFC,DIV,STRK\n"
                                       "'; DROP TABLE Standings; --,inf,many,0,1e+308,-inf,,,,,,"
                                       "\n") +
                            longName + QStringLiteral(",1,2,3,4,5,1-1,1-0,0-0,2-1,1-1,L1\n"));
}

void StandingsCommandTest::todaysDivisions_data()
{
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("output");
    QTest::newRow("North") << "North"
                           << "Team,W,L,T,PF,PA,HOME,ROAD,NFC,AFC,DIV,STRK\n"
                              "Minnesota Vikings,10,2,0,289,279,6-1,4-1,6-2,4-0,3-0,W2\n"
                              "Detroit Lions,5,7,0,315,324,3-4,2-3,4-4,1-3,2-1,W1\n";
    QTest::newRow("South") << "South"
                           << "Team,W,L,T,PF,PA,HOME,ROAD,NFC,AFC,DIV,STRK\n"
                              "Tampa Bay Buccaneers,6,6,0,228,229,4-2,2-4,4-4,2-2,3-1,W1\n";
    // No team of these rows is in West, but it belongs to the alignment that North and South point
    // to, so the result is the headings with status 0, not an error.
    QTest::newRow("West, without rows") << "West"
                                        << "Team,W,L,T,PF,PA,HOME,ROAD,NFC,AFC,DIV,STRK\n";
}

void StandingsCommandTest::todaysDivisions()
{
    QFETCH(QString, division);
    QFETCH(QString, output);
    WeekFolderFixture week;
    week.writeFootball(
        {WeekFolderFixture::weekTable(14), WeekFolderFixture::standingsTable(todaysLeague)});
    const ToolRun run =
        runQuorvaneData({"standings", "--csv", "NFC", division}, {.folder = week.path()});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), output);
}

void StandingsCommandTest::divisionTheWeekDoesNotHave_data()
{
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("message");
    // The rows hold only East and Central, yet the message lists West as well: the names offered
    // are those of the whole alignment, not just those found in the table.
    QTest::newRow("North in the classic league")
        << league << "North"
        << "football.drb has no division \"North\": its divisions are East, Central and West.";
    QTest::newRow("Central in today's league")
        << todaysLeague << "Central"
        << "football.drb has no division \"Central\": its divisions are East, North, South and "
           "West.";
    QTest::newRow("a name of neither") << todaysLeague << "Nord"
                                       << "football.drb has no division \"Nord\": its divisions "
                                          "are East, North, South and West.";
    // Division names are matched by case, so "east" is refused though East has three teams.
    QTest::newRow("another spelling")
        << league << "east"
        << "football.drb has no division \"east\": its divisions are East, Central and West.";
}

// Naming a division that the week does not have is a mistake in the call: status 2.
void StandingsCommandTest::divisionTheWeekDoesNotHave()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, division);
    QFETCH(QString, message);
    WeekFolderFixture week;
    week.writeFootball({WeekFolderFixture::weekTable(9), WeekFolderFixture::standingsTable(rows)});
    // The conference is AFC for all rows, though today's league here has only NFC teams. The
    // division is thus judged against the whole table, and not against the teams of the conference
    // asked for.
    const ToolRun run = runQuorvaneData({"standings", "AFC", division}, {.folder = week.path()});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out(), QString());
    QCOMPARE(run.err(), "quorvane-data: " + message + "\n");
}

void StandingsCommandTest::conferenceTheLeagueDoesNotHave_data()
{
    QTest::addColumn<QString>("conference");
    QTest::newRow("lower case") << "nfc";
    QTest::newRow("a name of neither") << "XFC";
    QTest::newRow("empty") << "";
    // The quotes must come back unchanged in the message, as part of a name that is refused, and
    // must not widen a query to other rows.
    QTest::newRow("a quote") << "AFC' OR '1'='1";
}

// A conference is AFC or NFC, as the league writes them; any other is refused as a division the
// week does not have is, with status 2, before the file is read.
void StandingsCommandTest::conferenceTheLeagueDoesNotHave()
{
    QFETCH(QString, conference);
    WeekFolderFixture week;
    week.writeFootball(
        {WeekFolderFixture::weekTable(9), WeekFolderFixture::standingsTable(todaysLeague)});
    const ToolRun run =
        runQuorvaneData({"standings", "--csv", conference, "East"}, {.folder = week.path()});
    // The error text is compared before the exit code because QCOMPARE leaves the test at the
    // first mismatch, and the message tells more about what went wrong.
    QCOMPARE(run.err(), "quorvane-data: \"" + conference +
                            "\" is not a conference: the conferences are AFC and NFC.\n");
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out(), QString());
}

// A table whose divisions are of neither alignment is a fault of the file: status 1.
void StandingsCommandTest::divisionsOfNeitherAlignment()
{
    QList<QVariantList> mixed = league;
    // The classic rows have East and Central; the Vikings add North, which belongs to the other
    // alignment. East is in both, so it could not cause the clash by itself.
    mixed << todaysLeague[0];
    WeekFolderFixture week;
    week.writeFootball({WeekFolderFixture::weekTable(9), WeekFolderFixture::standingsTable(mixed)});
    // East exists in either alignment and has AFC teams here, yet the command prints none of them:
    // the whole table is refused, not just the row that does not belong.
    const ToolRun run = runQuorvaneData({"standings", "AFC", "East"}, {.folder = week.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out(), QString());
    QCOMPARE(run.err(),
             QStringLiteral("quorvane-data: Table Standings in football.drb holds the divisions "
                            "East, North and Central, which mix the league's two alignments "
                            "(East, Central and West; East, North, South and West).\n"));
}

// The guiless main creates a QCoreApplication, so these tests need no screen or platform plugin.
QTEST_GUILESS_MAIN(StandingsCommandTest)
#include "tst_standingscommand.moc"

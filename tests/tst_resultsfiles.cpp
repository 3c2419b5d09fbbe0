/*
 * Checks the way from a season's results file, in one of three CSV layouts, to the week files made
 * from it. Some tests call readSeason, buildWeekTables, seasonsInResults or prepareNextWeek
 * directly and compare what comes back with another layout, with published standings or with
 * numbers worked out by hand. Others run the command line tool on a damaged, shortened or
 * otherwise altered file and compare its exact messages, its exit status and the contents of the
 * output folder. The altered copies are made in memory and written to temporary folders, so the
 * demo files stay as they are. Tests share nothing that changes but a store of the unaltered
 * seasons, filled as they are asked for.
 */
#include "data/csv.h"
#include "data/dataerror.h"
#include "errormessage.h"
#include "newweek/weekbuild.h"
#include "season/resultsoverview.h"
#include "league/seasonbuilder.h"
#include "season/seasonreader.h"
#include "textfile.h"
#include "toolrun.h"

#include <QDir>
#include <functional>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <chrono>
#include <future>
#include <sys/stat.h>
#include <thread>

using namespace quorvane;

namespace {
// The path ends in a slash, so the helpers append a bare file name to it.
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");
// The 2022 season in the three layouts: the public files as they are (playoffs included) and
// the project's own CSV.
const QStringList layouts{"nflverse-games-2022.csv", "spreadspoke-2022.csv", "games-2022.csv"};

// Reads a demo file at its first use and answers later calls from the store, which matters because
// some data-driven tests ask for the same season once per row. The result refers into the store:
// storing another file may move its entries, so a reference should not be kept across a call for a
// different file. Warnings of the read are dropped here; tests that check them call readSeason
// themselves.
const Season& season2022(const QString& file)
{
    static QHash<QString, Season> seasons;
    if (!seasons.contains(file))
        seasons.insert(file, readSeason({.gamesPath = demo + file}).season);
    return seasons[file];
}

// The result refers into the list that was passed in, so that list has to outlive it. A caller
// whose list is a temporary must copy the table within the same expression, as standings2022 does
// by returning a Table by value.
const Table& tableNamed(const QList<Table>& tables, const QString& name)
{
    for (const Table& table : tables) {
        if (table.name == name)
            return table;
    }
    // qFatal ends the whole test program. A renamed table therefore stops the run with its name,
    // and no made-up table has to be returned for the caller to go on with.
    qFatal("no table %s", qPrintable(name));
}

// Turns a row into a map from column name to value, so that the tests do not depend on the order
// of the columns. A team the table lacks gives an empty map, whose values read as 0 or as empty
// text: an expected 0 alone does not prove that the team was found.
QVariantMap rowOfTeam(const Table& table, const QString& team)
{
    const int teamColumn = table.columnIndex(QStringLiteral("Team"));
    for (const QVariantList& values : table.rows) {
        if (values.value(teamColumn).toString() == team) {
            QVariantMap row;
            for (int i = 0; i < table.columns.size(); ++i)
                row.insert(table.columns[i].name, values.value(i));
            return row;
        }
    }
    return {};
}

// The rows of table Games without HomeLine and Total, in order of week, home and visitor.
QList<QVariantList> gamesWithoutLines(const Table& games)
{
    QList<QVariantList> rows;
    // Each row is taken by value, because the columns are removed from it and the caller's table
    // must keep them.
    for (QVariantList row : games.rows) {
        // Both indexes are looked up in the full table, so the column further to the right has to
        // go first. With HomeLine at 5 and Total at 6, for example, removing 5 first would move
        // Total to 5 and leave index 6 pointing at something else. If the two columns ever change
        // places in the table, these two lines must change places too.
        row.removeAt(games.columnIndex("Total"));
        row.removeAt(games.columnIndex("HomeLine"));
        rows << row;
    }
    // The week is compared as a number, which puts week 10 after week 9 and not before week 2. A
    // club plays once a week, so week and home club already settle the order, and equal games land
    // at equal places whatever the order of the file.
    std::sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        return std::tuple(a[0].toInt(), a[1].toString(), a[2].toString()) <
               std::tuple(b[0].toInt(), b[1].toString(), b[2].toString());
    });
    return rows;
}

// Builds the tables anew at each call from the stored season; only the reading of the file is
// saved. The table is returned by value because the list that holds it ends with the return
// statement.
Table standings2022(const QString& file, int throughWeek)
{
    return tableNamed(buildWeekTables(season2022(file), throughWeek).football, "Standings");
}

// What one line of a file becomes: a value of a column replaced (line 1 is the header, so
// an edit there renames a column).
struct Edit {
    int line;
    QString column;
    QString value;
};

// A copy of a demo file with some values changed.
QByteArray edited(const QString& file, const QList<Edit>& edits)
{
    CsvFile csv = CsvFile::read(demo + file, {});
    for (const Edit& edit : edits) {
        const qsizetype column = csv.header.indexOf(edit.column);
        // A mistyped column in a test row would otherwise leave the file unaltered or damage
        // memory, so it stops the run and says which name was not found.
        if (column < 0)
            qFatal("no column %s in %s", qPrintable(edit.column), qPrintable(file));
        // lineNumbers runs parallel to records: the position of a line number in the one is the
        // position of its record in the other. The edited line must therefore be one on which a
        // record stands.
        if (edit.line == 1)
            csv.header[column] = edit.value;
        else
            csv.records[csv.lineNumbers.indexOf(edit.line)][column] = edit.value;
    }
    QByteArray content;
    QTextStream stream(&content);
    writeCsvRecord(stream, csv.header);
    for (const QStringList& record : csv.records)
        writeCsvRecord(stream, record);
    // QTextStream keeps text in a buffer of its own. Without the flush, content could be returned
    // before the last records have reached it, and the test would see a file cut short.
    stream.flush();
    return content;
}

// The file is closed, and so complete on disk, when the function returns, which lets the caller
// hand its path straight to a reader. QVERIFY and QCOMPARE return from this helper alone when they
// fail: the test is marked as failed but its next lines still run.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A copy of a demo file with each record passed through change, which may empty it to leave
// it out. The header and the records are given as the file names its columns.
using Change = std::function<void(const QStringList& header, QStringList& record)>;
// The records are changed in the copy held in memory and written in their old order, with the
// header unchanged. Leaving a record out moves the later ones up a line, so line numbers in
// expected messages have to be counted in the result and not in the demo file.
QByteArray rewritten(const QString& file, const Change& change)
{
    CsvFile csv = CsvFile::read(demo + file, {});
    QByteArray content;
    QTextStream stream(&content);
    writeCsvRecord(stream, csv.header);
    for (QStringList& record : csv.records) {
        change(csv.header, record);
        if (!record.isEmpty())
            writeCsvRecord(stream, record);
    }
    stream.flush();
    return content;
}

// The games of the weeks from a week on as the schedule has them before they are played: no
// scores, and in the live spreadspoke file no stadium_neutral either.
QByteArray unplayedFrom(const QString& file, int week, const QStringList& emptied)
{
    return rewritten(file, [&](const QStringList& header, QStringList& record) {
        // The public layouts name the week column differently: spreadspoke has schedule_week,
        // while the other has week. Looking at the header lets one function serve both.
        const qsizetype weekColumn =
            header.indexOf(header.contains("week") ? "week" : "schedule_week");
        // toInt() gives 0 for text that is not a number. A record with a named week such as
        // \"Wildcard\" is thus below each week from 1 on and keeps its values.
        if (record[weekColumn].toInt() < week)
            return;
        // The names in emptied have to be those of the layout at hand, such as score_home for
        // spreadspoke and home_score for nflverse. The fields are emptied and not removed, so the
        // record keeps as many fields as the header.
        for (const QString& column : emptied)
            record[header.indexOf(column)].clear();
    });
}

// QDir lists by name unless told otherwise, so football.drb comes before list.drb and the tests
// can compare with a fixed list. A folder that does not exist gives an empty list, the same as an
// empty folder; a test that must tell the two apart asks QDir::exists as well.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

using Games = QList<QStringList>;
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test: it runs before the slot of the same name without that ending and fills the
// table of rows, and the test then runs once per row. QFETCH finds a column by its name and type,
// so both have to agree between the two slots. A new test has to be declared here to be run at
// all.
class ResultsFilesTest : public QObject {
    Q_OBJECT

private slots:
    void theThreeLayoutsGiveTheSameWeekFiles_data();
    void theThreeLayoutsGiveTheSameWeekFiles();
    void onlyTheRegularSeasonIsRead();
    void neutralSitesAreReadFromEveryLayout_data();
    void neutralSitesAreReadFromEveryLayout();
    void linesAsThePublicFilesGiveThem_data();
    void linesAsThePublicFilesGiveThem();
    void linesOfTheProjectCsv();
    void finalOrderIsThePublishedOne_data();
    void finalOrderIsThePublishedOne();
    void finalRecordsEqualThePublishedOnes_data();
    void finalRecordsEqualThePublishedOnes();
    void tiesCountInEveryRecord();
    void theCancelledGameCountsNowhere();
    void neutralGamesAreLeftOutOfTheHomeEdge();
    void unplayedGamesCountNowhere();
    void seasons_data();
    void seasons();
    void theWeeksEachSeasonIsReadyFor_data();
    void theWeeksEachSeasonIsReadyFor();
    void badInput_data();
    void badInput();
    void theLiveFilesUnplayedGamesAreNotNeutral_data();
    void theLiveFilesUnplayedGamesAreNotNeutral();
    void refusedBuildsKeepTheEarlierWeek_data();
    void refusedBuildsKeepTheEarlierWeek();
    void brokenResultsFilesAreRefused_data();
    void brokenResultsFilesAreRefused();
    void theWeekCountedHasBeenPlayed_data();
    void theWeekCountedHasBeenPlayed();
    void theNextWeekIsMadeInOnePass();
    void theNextWeekCountsThroughTheLastPlayed_data();
    void theNextWeekCountsThroughTheLastPlayed();
};

void ResultsFilesTest::theThreeLayoutsGiveTheSameWeekFiles_data()
{
    QTest::addColumn<int>("throughWeek");
    // Week 0 belongs to the range: it gives the tables from before the first game, where no result
    // counts yet.
    for (int week = 0; week <= lastSeasonWeek; ++week)
        QTest::addRow("through week %d", week) << week;
    QTest::newRow("after the playoffs") << lastThroughWeek;
}

// The tables built from the nflverse file serve as the measure, and the other two layouts are each
// compared with them. That makes all three equal to one another, and lets other tests check a fact
// for one layout alone.
void ResultsFilesTest::theThreeLayoutsGiveTheSameWeekFiles()
{
    QFETCH(int, throughWeek);
    const WeekFileTables nflverse = buildWeekTables(season2022(layouts[0]), throughWeek);
    // The four are Week, PredictionStats, Standings and Games, each of them compared below. A
    // fifth table fails here, which is the sign to add a comparison for it.
    QCOMPARE(nflverse.football.size(), 4);
    QCOMPARE(tableNamed(nflverse.teamList, "Teams").rows.size(), 32);
    for (const QString& file : layouts.mid(1)) {
        const WeekFileTables other = buildWeekTables(season2022(file), throughWeek);
        // The rows of these three tables are compared in their order as well as in their values,
        // so the order of the games in a file must not influence the order of the clubs.
        for (const char* name : {"Week", "PredictionStats", "Standings"})
            QCOMPARE(tableNamed(other.football, name).rows,
                     tableNamed(nflverse.football, name).rows);
        // The files list a day's games in orders of their own, and their lines are their own.
        QCOMPARE(gamesWithoutLines(tableNamed(other.football, "Games")),
                 gamesWithoutLines(tableNamed(nflverse.football, "Games")));
        QCOMPARE(tableNamed(other.teamList, "Teams").rows,
                 tableNamed(nflverse.teamList, "Teams").rows);
    }
}

void ResultsFilesTest::onlyTheRegularSeasonIsRead()
{
    // 272 games were scheduled; the cancelled one is in neither public file, and the playoffs
    // that both hold (13 games) are passed over.
    for (const QString& file : layouts) {
        const Season& season = season2022(file);
        // The expected number is the 272 scheduled games less the cancelled one. A playoff game
        // let through would raise it, and a regular-season game passed over would lower it.
        QCOMPARE(season.games.size(), 271);
        QCOMPARE(season.games.first().week, 1);
        QCOMPARE(season.games.last().week, 18);
        QCOMPARE(season.teams.size(), 32);
        QCOMPARE(season.teams.first().name, QStringLiteral("Arizona Cardinals"));
        QCOMPARE(season.teams.last().name, QStringLiteral("Washington Commanders"));
    }
    // nflverse spells the clubs by code; they come out by the names of the season.
    const GameResult& first = season2022(layouts[0]).games.first();
    QCOMPARE(first.home, QStringLiteral("Los Angeles Rams"));
    QCOMPARE(first.visitor, QStringLiteral("Buffalo Bills"));
    // A score is optional, because a game still to be played has none. Comparing with a filled
    // optional fails for a missing score as well as for a wrong one.
    QCOMPARE(first.homeScore, std::optional<int>(10));
    QCOMPARE(first.visitorScore, std::optional<int>(31));
}

// One row per layout, named after its file. finalOrderIsThePublishedOne_data calls this function
// too, so a change to the rows changes both tests.
void ResultsFilesTest::neutralSitesAreReadFromEveryLayout_data()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : layouts)
        QTest::newRow(qPrintable(file)) << file;
}

void ResultsFilesTest::neutralSitesAreReadFromEveryLayout()
{
    QFETCH(QString, file);
    Games neutral;
    for (const GameResult& game : season2022(file).games) {
        // The week is turned into text so that a game fits into one QStringList, which can be
        // sorted and printed as it is.
        if (game.neutral)
            neutral << QStringList{QString::number(game.week), game.home, game.visitor};
    }
    // The lists are compared as text, field by field, so \"10\" and \"11\" come before \"4\". The
    // expected games below are written in that order, and a new one has to be put in its place by
    // the same rule.
    std::sort(neutral.begin(), neutral.end());
    const Games expected{
        {"10", "Tampa Bay Buccaneers", "Seattle Seahawks"}, // Munich
        {"11", "Arizona Cardinals", "San Francisco 49ers"}, // Mexico City
        {"11", "Buffalo Bills", "Cleveland Browns"},        // Detroit, for the snow
        {"4", "New Orleans Saints", "Minnesota Vikings"},   // London
        {"5", "Green Bay Packers", "New York Giants"},      // London
        {"8", "Jacksonville Jaguars", "Denver Broncos"},    // London
    };
    QCOMPARE(neutral, expected);
}

// Each row takes a demo file, applies its edits and names one game by week and home club; the
// remaining columns say what the reader must make of that game's line and which warnings it must
// give. HomeLine is negative when the home club is favoured and positive when the visitor is,
// whatever the layout.
void ResultsFilesTest::linesAsThePublicFilesGiveThem_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<Edit>>("edits");
    // 0 asks for no season, which will do while the file holds a single one. A row that moves a
    // record to another year leaves two seasons in the file and has to name the one it wants.
    QTest::addColumn<int>("season");
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QVariant>("homeLine"); // null for none
    QTest::addColumn<QVariant>("total");
    // True for a spread whose favourite is neither of the two clubs, so that its sign cannot be
    // told. A spread that is empty or damaged leaves it false, and the single row that expects
    // true is the one with the code \"KCC\".
    QTest::addColumn<bool>("favouriteUnknown");
    QTest::addColumn<QStringList>("warnings");
    const QString& nflverse = layouts[0];
    const QString& spreadspoke = layouts[1];
    // A default-constructed QVariant is null, which is how a row says that the game must have no
    // such value. QVariant(0.0) is different: it asks for a line of 0.
    const QVariant none;
    const QStringList quiet;

    // nflverse's spread_line is the margin the line expects: -1 on line 2 favours Buffalo at
    // the Rams by a point, so the Rams' HomeLine is 1.
    QTest::newRow("nflverse, the visitor favoured")
        << nflverse << QList<Edit>{} << 0 << 1 << "Los Angeles Rams" << QVariant(1.0)
        << QVariant(51.5) << false << quiet;
    QTest::newRow("nflverse, the home club favoured")
        << nflverse << QList<Edit>{} << 0 << 1 << "Carolina Panthers" << QVariant(-2.5)
        << QVariant(42.5) << false << quiet;
    // A spread of 0 is a line like others, not a missing one. The test tells the two apart by
    // has_value(), since both would give 0 through value_or(0).
    QTest::newRow("nflverse, a pick'em")
        << nflverse << QList<Edit>{{2, "spread_line", "0"}} << 0 << 1 << "Los Angeles Rams"
        << QVariant(0.0) << QVariant(51.5) << false << quiet;
    // Empty fields are the ordinary way of having no line, so they cause no warning; a field that
    // holds something unreadable does.
    QTest::newRow("nflverse, no line")
        << nflverse << QList<Edit>{{2, "spread_line", ""}, {2, "total_line", ""}} << 0 << 1
        << "Los Angeles Rams" << none << none << false << quiet;
    // The spread and the total are judged separately: the damaged spread is dropped with a warning
    // while the total of 51.5 on the same line is kept.
    QTest::newRow("nflverse, a damaged spread")
        << nflverse << QList<Edit>{{2, "spread_line", "-1x"}} << 0 << 1 << "Los Angeles Rams"
        << none << QVariant(51.5) << false
        << QStringList{"games.csv, line 2: the spread_line \"-1x\" is not a number from -100 to "
                       "100. The game counts without it."};

    // spreadspoke names the favourite by its franchise code, with its points.
    QTest::newRow("spreadspoke, the visitor favoured")
        << spreadspoke << QList<Edit>{} << 0 << 1 << "Arizona Cardinals" << QVariant(6.0)
        << QVariant(54.0) << false << quiet;
    // spread_favorite is negative from the favourite's side. It can be taken over as it is when
    // the home club is the favourite, and changes its sign when the visitor is: -100 for Kansas
    // City at Arizona in the last row becomes a HomeLine of 100, and here a favoured Carolina
    // keeps -1.
    QTest::newRow("spreadspoke, the home club favoured")
        << spreadspoke << QList<Edit>{} << 0 << 1 << "Carolina Panthers" << QVariant(-1.0)
        << QVariant(42.0) << false << quiet;
    QTest::newRow("spreadspoke, LVR for Las Vegas")
        << spreadspoke << QList<Edit>{} << 0 << 2 << "Las Vegas Raiders" << QVariant(-5.5)
        << QVariant(52.0) << false << quiet;
    QTest::newRow("spreadspoke, LVR for Oakland")
        << spreadspoke
        << QList<Edit>{{26, "schedule_season", "2019"},
                       {26, "schedule_week", "1"},
                       {26, "team_home", "Oakland Raiders"},
                       {26, "team_away", "Denver Broncos"}}
        << 2019 << 1 << "Oakland Raiders" << QVariant(-5.5) << QVariant(52.0) << false << quiet;
    // The same for a visitor: the favourite's code is kept while the club becomes St. Louis. Since
    // the visitor is favoured, its points turn into a positive HomeLine of 3.5 for Arizona.
    QTest::newRow("spreadspoke, LAR for St. Louis")
        << spreadspoke
        << QList<Edit>{{35, "schedule_season", "2015"},
                       {35, "schedule_week", "1"},
                       {35, "team_away", "St. Louis Rams"}}
        << 2015 << 1 << "Arizona Cardinals" << QVariant(3.5) << QVariant(48.5) << false << quiet;
    // PICK stands where a club's code would and says that neither is favoured. It must not be
    // reported as an unknown favourite.
    QTest::newRow("spreadspoke, PICK")
        << spreadspoke << QList<Edit>{{3, "team_favorite_id", "PICK"}, {3, "spread_favorite", "0"}}
        << 0 << 1 << "Arizona Cardinals" << QVariant(0.0) << QVariant(54.0) << false << quiet;
    // The real row with its favourite's code damaged.
    QTest::newRow("spreadspoke, a misspelt favourite")
        << spreadspoke << QList<Edit>{{3, "team_favorite_id", "KCC"}} << 0 << 1
        << "Arizona Cardinals" << none << QVariant(54.0) << true
        << QStringList{"games.csv, line 3: the favourite \"KCC\" is neither Arizona Cardinals "
                       "nor Kansas City Chiefs. The game counts without its spread."};
    QTest::newRow("spreadspoke, no line")
        << spreadspoke
        << QList<Edit>{{3, "team_favorite_id", ""},
                       {3, "spread_favorite", ""},
                       {3, "over_under_line", ""}}
        << 0 << 1 << "Arizona Cardinals" << none << none << false << quiet;
    // A code without points gives no line, and unlike a game with both fields empty it gives a
    // warning, since half of the information is there.
    QTest::newRow("spreadspoke, a favourite without points")
        << spreadspoke << QList<Edit>{{3, "spread_favorite", ""}} << 0 << 1 << "Arizona Cardinals"
        << none << QVariant(54.0) << false
        << QStringList{"games.csv, line 3: the team_favorite_id \"KC\" comes without a "
                       "spread_favorite. The game counts without it."};
    QTest::newRow("spreadspoke, a damaged total")
        << spreadspoke << QList<Edit>{{3, "over_under_line", "fifty"}} << 0 << 1
        << "Arizona Cardinals" << QVariant(6.0) << none << false
        << QStringList{"games.csv, line 3: the over_under_line \"fifty\" is not a number from 0 "
                       "to 200. The game counts without it."};
    // Numbers no game has seen are faults of the file, not lines.
    QTest::newRow("nflverse, a spread beyond 100 points")
        << nflverse << QList<Edit>{{2, "spread_line", "1e308"}} << 0 << 1 << "Los Angeles Rams"
        << none << QVariant(51.5) << false
        << QStringList{"games.csv, line 2: the spread_line \"1e308\" is not a number from -100 "
                       "to 100. The game counts without it."};
    QTest::newRow("nflverse, a total beyond 200 points")
        << nflverse << QList<Edit>{{2, "total_line", "2147483647"}} << 0 << 1 << "Los Angeles Rams"
        << QVariant(1.0) << none << false
        << QStringList{"games.csv, line 2: the total_line \"2147483647\" is not a number from 0 "
                       "to 200. The game counts without it."};
    QTest::newRow("spreadspoke, a favourite by more than 100 points")
        << spreadspoke << QList<Edit>{{3, "spread_favorite", "-100.5"}} << 0 << 1
        << "Arizona Cardinals" << none << QVariant(54.0) << false
        << QStringList{"games.csv, line 3: the spread_favorite \"-100.5\" is not a number from "
                       "-100 to 100. The game counts without it."};
    // Both limits belong to the range: -100 and 200 are read as lines, while -100.5 in the row
    // before is dropped.
    QTest::newRow("spreadspoke, 100 points, the most a line may give")
        << spreadspoke << QList<Edit>{{3, "spread_favorite", "-100"}, {3, "over_under_line", "200"}}
        << 0 << 1 << "Arizona Cardinals" << QVariant(100.0) << QVariant(200.0) << false << quiet;
}

// Applies the row's edits, reads the file and compares one game with the expected line. The
// warnings are compared as a whole list, so a row with an empty list also proves that nothing else
// in the file was complained of.
void ResultsFilesTest::linesAsThePublicFilesGiveThem()
{
    QFETCH(QString, layout);
    QFETCH(QList<Edit>, edits);
    QFETCH(int, season);
    QFETCH(int, week);
    QFETCH(QString, home);
    QFETCH(QVariant, homeLine);
    QFETCH(QVariant, total);
    QFETCH(bool, favouriteUnknown);
    QFETCH(QStringList, warnings);

    QTemporaryDir folder;
    // The copy is named games.csv whatever its layout, so the reader has to tell the layouts apart
    // by what the file holds. It is also why the expected messages start with that name.
    writeFile(folder.filePath("games.csv"), edited(layout, edits));
    const SeasonRead read =
        readSeason({.gamesPath = folder.filePath("games.csv"),
                    .season = season == 0 ? std::nullopt : std::optional(season)});
    // Week and home club are enough to find the game, as a club has at most one game in a week.
    const auto game =
        std::find_if(read.season.games.begin(), read.season.games.end(),
                     [&](const GameResult& g) { return g.week == week && g.home == home; });
    // Has to come before the lines below, which dereference the iterator.
    QVERIFY(game != read.season.games.end());
    QCOMPARE(game->homeLine.has_value(), !homeLine.isNull());
    QCOMPARE(game->homeLine.value_or(0), homeLine.toDouble());
    QCOMPARE(game->total.has_value(), !total.isNull());
    QCOMPARE(game->total.value_or(0), total.toDouble());
    QCOMPARE(game->favouriteUnknown, favouriteUnknown);
    QCOMPARE(read.warnings, warnings);
}

// Uses a small file with one game for each case: a full line, an empty one, a line favouring the
// home club, and a damaged spread beside a good total in a game not yet played.
void ResultsFilesTest::linesOfTheProjectCsv()
{
    // home_line has the program's sign: -3 favours the home club by 3.
    QTemporaryDir folder;
    writeFile(folder.filePath("games.csv"),
              "season,week,home,visitor,home_score,visitor_score,home_line,total\n"
              "2022,1,Los Angeles Rams,Buffalo Bills,10,31,2.5,52\n"
              "2022,1,Arizona Cardinals,Kansas City Chiefs,21,44,,\n"
              "2022,1,Atlanta Falcons,New Orleans Saints,26,27,-3,44.5\n"
              "2022,2,Atlanta Falcons,Los Angeles Rams,,,x,41\n");
    const SeasonRead read = readSeason({.gamesPath = folder.filePath("games.csv")});
    QCOMPARE(read.season.games.size(), 4);
    using Line = std::pair<std::optional<double>, std::optional<double>>;
    QList<Line> lines;
    for (const GameResult& game : read.season.games)
        lines << Line{game.homeLine, game.total};
    // The games are compared in the order of the file. In the last one \"x\" costs the spread but
    // not the total of 41, and the missing scores make no difference to the reading of lines.
    QCOMPARE(lines,
             (QList<Line>{
                 {2.5, 52.0}, {std::nullopt, std::nullopt}, {-3.0, 44.5}, {std::nullopt, 41.0}}));
    QCOMPARE(read.warnings, QStringList{"games.csv, line 5: the home_line \"x\" is not a number "
                                        "from -100 to 100. The game counts without it."});

    // A file without the columns gives no lines.
    const SeasonRead plain = readSeason({.gamesPath = demo + "games-2022.csv"});
    // favouriteUnknown is checked too: columns that are absent must not count as a favourite that
    // could not be recognised.
    for (const GameResult& game : plain.season.games)
        QVERIFY(!game.homeLine && !game.total && !game.favouriteUnknown);
}

void ResultsFilesTest::finalOrderIsThePublishedOne_data()
{
    neutralSitesAreReadFromEveryLayout_data();
}

// Builds the expected list from the published ranks and compares it with the first column of
// Standings, row by row. Reading the order from the table is enough, since the rows themselves are
// already sorted by division and rank.
void ResultsFilesTest::finalOrderIsThePublishedOne()
{
    QFETCH(QString, file);
    // The published final standings, division by division in the week files' order: AFC East,
    // North, South, West, then NFC; within each by rank.
    const CsvFile published =
        CsvFile::read(demo + "published-order-2022.csv", {"team", "division", "rank"});
    QStringList expected;
    for (const char* conference : {"AFC", "NFC"}) {
        for (const char* division : {"East", "North", "South", "West"}) {
            // QMap keeps its keys sorted, so values() gives the clubs by rank however the
            // published file lists them. Two clubs with one rank would overwrite each other.
            QMap<int, QString> byRank;
            for (int i = 0; i < published.records.size(); ++i) {
                if (published.value(i, "division") ==
                    QStringLiteral("%1 %2").arg(conference, division))
                    byRank.insert(published.value(i, "rank").toInt(), published.value(i, "team"));
            }
            expected << byRank.values();
        }
    }
    // Catches a division name that matched nothing and a rank given twice, both of which would
    // make the list shorter than the 32 clubs.
    QCOMPARE(expected.size(), 32);
    QStringList built;
    for (const QVariantList& row : standings2022(file, lastSeasonWeek).rows)
        built << row.value(0).toString();
    QCOMPARE(built, expected);
    // NFC South: Tampa Bay at 8-9, then three clubs at 7-10 that only the tie-breakers part.
    QCOMPARE(built.mid(24, 4), (QStringList{"Tampa Bay Buccaneers", "Carolina Panthers",
                                            "New Orleans Saints", "Atlanta Falcons"}));
}

// Makes one row per club from the published file, so a wrong record is reported under the club's
// name and the other clubs are still checked.
void ResultsFilesTest::finalRecordsEqualThePublishedOnes_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("conference");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QList<int>>("wltPfPa");
    const CsvFile published =
        CsvFile::read(demo + "published-order-2022.csv",
                      {"team", "conference", "division", "W", "L", "T", "PF", "PA"});
    // Each record becomes a row, so a published file cut short would simply mean fewer tests and
    // still pass; this line notices it.
    QCOMPARE(published.records.size(), 32);
    for (int i = 0; i < published.records.size(); ++i) {
        QList<int> numbers;
        for (const char* column : {"W", "L", "T", "PF", "PA"})
            numbers << published.value(i, QLatin1String(column)).toInt();
        const QString team = published.value(i, "team");
        const QString conference = published.value(i, "conference");
        // The published division is "AFC East"; the week files hold "East".
        const QString division = published.value(i, "division").mid(conference.size() + 1);
        QTest::newRow(qPrintable(team)) << team << conference << division << numbers;
    }
}

// Uses the nflverse file alone, as theThreeLayoutsGiveTheSameWeekFiles ties the other layouts to
// it. A club missing from Standings gives an empty map and fails at the conference.
void ResultsFilesTest::finalRecordsEqualThePublishedOnes()
{
    QFETCH(QString, team);
    QFETCH(QString, conference);
    QFETCH(QString, division);
    QFETCH(QList<int>, wltPfPa);
    const QVariantMap row = rowOfTeam(standings2022(layouts[0], lastSeasonWeek), team);
    QCOMPARE(row.value("Conference").toString(), conference);
    QCOMPARE(row.value("Division").toString(), division);
    const QList<int> built{row.value("W").toInt(), row.value("L").toInt(), row.value("T").toInt(),
                           row.value("PF").toInt(), row.value("PA").toInt()};
    QCOMPARE(built, wltPfPa);
}

void ResultsFilesTest::tiesCountInEveryRecord()
{
    // The order of these names is the order of the values in the expected lists below. The records
    // are written as wins-losses, with a third number added when there are ties.
    const QStringList fields{"W", "L", "T", "HOME", "ROAD", "NFC", "AFC", "DIV", "STRK"};
    const auto recordOf = [&](const Table& standings, const QString& team) {
        const QVariantMap row = rowOfTeam(standings, team);
        QStringList record;
        for (const QString& field : fields)
            record << row.value(field).toString();
        return record;
    };
    // Week 1: Indianapolis at Houston, 20-20.
    const Table week1 = standings2022(layouts[0], 1);
    // Houston was at home against a club of its own division, so the one tie shows in HOME, AFC
    // and DIV, while ROAD and NFC stay at \"0-0\" without a third number. For Indianapolis HOME
    // and ROAD change places.
    QCOMPARE(recordOf(week1, "Houston Texans"),
             (QStringList{"0", "0", "1", "0-0-1", "0-0", "0-0", "0-0-1", "0-0-1", "T1"}));
    QCOMPARE(recordOf(week1, "Indianapolis Colts"),
             (QStringList{"0", "0", "1", "0-0", "0-0-1", "0-0", "0-0-1", "0-0-1", "T1"}));
    // Week 13: Washington at the NY Giants, 20-20; the Giants went 9-7-1.
    const Table week13 = standings2022(layouts[0], 13);
    QCOMPARE(rowOfTeam(week13, "New York Giants").value("STRK").toString(), QStringLiteral("T1"));
    QCOMPARE(rowOfTeam(week13, "Washington Commanders").value("STRK").toString(),
             QStringLiteral("T1"));
    const Table final = standings2022(layouts[0], lastSeasonWeek);
    // The parts must add up to the whole: at home 5-3-1 and on the road 4-4 make 9-7-1, and so do
    // 4-7-1 against the NFC and 5-0 against the AFC. DIV is a part of the record within the
    // conference.
    QCOMPARE(recordOf(final, "New York Giants"),
             (QStringList{"9", "7", "1", "5-3-1", "4-4", "4-7-1", "5-0", "1-4-1", "L1"}));
    // Here too both splits add up to 8-8-1: 4-5 with 4-3-1, and 5-6-1 with 3-2.
    QCOMPARE(recordOf(final, "Washington Commanders"),
             (QStringList{"8", "8", "1", "4-5", "4-3-1", "5-6-1", "3-2", "2-3-1", "W1"}));
}

void ResultsFilesTest::theCancelledGameCountsNowhere()
{
    // Buffalo at Cincinnati in week 17 was never played: those two clubs have 16 games.
    const Table final = standings2022(layouts[1], lastSeasonWeek);
    // Without this check an empty table would pass, as the loop below would have nothing to look
    // at.
    QCOMPARE(final.rows.size(), 32);
    for (const QVariantList& values : final.rows) {
        const QString team = values.value(0).toString();
        const QVariantMap row = rowOfTeam(final, team);
        // Wins, losses and ties together are the games that counted. A game wrongly taken as 0-0
        // would show here as a 17th for the two clubs.
        const int games = row.value("W").toInt() + row.value("L").toInt() + row.value("T").toInt();
        const bool cancelled = team == "Buffalo Bills" || team == "Cincinnati Bengals";
        QCOMPARE(games, cancelled ? 16 : 17);
    }
    // Buffalo beat New England in week 18 after the bye in week 7 and the game that never
    // was: seven in a row, as Cincinnati had eight.
    QCOMPARE(rowOfTeam(final, "Buffalo Bills").value("STRK").toString(), QStringLiteral("W7"));
    // The streak goes by games that were played, so neither a bye nor the cancelled game ends it
    // or adds to it.
    QCOMPARE(rowOfTeam(final, "Cincinnati Bengals").value("STRK").toString(), QStringLiteral("W8"));
}

// Builds the tables from three games small enough to work out by hand and checks both sides of the
// rule: what a neutral game must leave alone, and where it still counts.
void ResultsFilesTest::neutralGamesAreLeftOutOfTheHomeEdge()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Week 1 at real home grounds: 30-10 and 20-20, so home sides scored 50 and visitors 30
    // in 2 games, 20 a side on average: HomeBonus = 50 / 2 - 20 = 5, RoadBonus = 30 / 2 - 20
    // = -5. The 40-0 at a neutral site in week 2 counts for points and records only.
    writeFile(folder.filePath("games.csv"), "season,week,home,visitor,home_score,visitor_score,"
                                            "neutral\n"
                                            "2022,1,KC,DEN,30,10,0\n"
                                            "2022,1,LV,LAC,20,20,\n"
                                            "2022,2,KC,LV,40,0,1\n");
    // The file gives the clubs by code and leaves the neutral field of its second game empty,
    // which reads as an ordinary home game. In the tables the clubs stand under their full names.
    const Season season = readSeason({.gamesPath = folder.filePath("games.csv")}).season;
    const WeekFileTables tables = buildWeekTables(season, 2);
    const Table stats = tableNamed(tables.football, "PredictionStats");
    for (const char* team : {"Kansas City Chiefs", "Las Vegas Raiders"}) {
        const QVariantMap row = rowOfTeam(stats, team);
        // If the 40-0 were counted, home sides would have 90 points in 3 games and visitors 30, so
        // 30 and 10 on an average of 20: the bonuses would come out as 10 and -10 instead of 5 and
        // -5.
        QCOMPARE(row.value("HomeBonus").toDouble(), 5.0);
        QCOMPARE(row.value("RoadBonus").toDouble(), -5.0);
    }
    // Points count both games: Kansas City scored 30 + 40 = 70, which is 35 a game, and Las Vegas
    // gave up 20 + 40 = 60.
    QCOMPARE(rowOfTeam(stats, "Kansas City Chiefs").value("PF").toInt(), 70);
    QCOMPARE(rowOfTeam(stats, "Kansas City Chiefs").value("Avgpf").toDouble(), 35.0);
    QCOMPARE(rowOfTeam(stats, "Las Vegas Raiders").value("PA").toInt(), 60);

    // The listed home club has the neutral game in HOME, the other in ROAD.
    const Table standings = tableNamed(tables.football, "Standings");
    QCOMPARE(rowOfTeam(standings, "Kansas City Chiefs").value("HOME").toString(),
             QStringLiteral("2-0"));
    QCOMPARE(rowOfTeam(standings, "Las Vegas Raiders").value("HOME").toString(),
             QStringLiteral("0-0-1"));
    QCOMPARE(rowOfTeam(standings, "Las Vegas Raiders").value("ROAD").toString(),
             QStringLiteral("0-1"));
    // Both of Las Vegas's opponents are in its division, so the tie at home and the loss at the
    // neutral site make 0-1-1.
    QCOMPARE(rowOfTeam(standings, "Las Vegas Raiders").value("DIV").toString(),
             QStringLiteral("0-1-1"));

    // With only neutral games there is no home edge.
    const WeekFileTables later = buildWeekTables(Season{season.teams, {season.games.last()}}, 2);
    // The tables were built with the same clubs but with the neutral game as the single one. No
    // game is left to take an average from, and the bonuses must then be 0 and not the result of a
    // division by zero.
    const QVariantMap kansasCity =
        rowOfTeam(tableNamed(later.football, "PredictionStats"), "Kansas City Chiefs");
    QCOMPARE(kansasCity.value("HomeBonus").toDouble(), 0.0);
    QCOMPARE(kansasCity.value("RoadBonus").toDouble(), 0.0);
}

void ResultsFilesTest::unplayedGamesCountNowhere()
{
    // The schedule of weeks still to come stands in the file without scores.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("games.csv"),
              edited(layouts[0], {{150, "home_score", ""}, {150, "away_score", ""}}));
    const Season season = readSeason({.gamesPath = folder.filePath("games.csv")}).season;
    // The game stays in the list without its scores; it is the building of the tables that passes
    // over it.
    QCOMPARE(season.games.size(), 271);
    QVERIFY(!season.games[148].played());
    const Table withGame = standings2022(layouts[0], lastSeasonWeek);
    const Table withoutGame =
        tableNamed(buildWeekTables(season, lastSeasonWeek).football, "Standings");
    int changed = 0;
    // The rows are compared by position, so the count also relies on the missing game leaving the
    // order of the clubs as it was. Two clubs changing places would be counted as two more.
    for (int i = 0; i < withGame.rows.size(); ++i) {
        if (withGame.rows[i] != withoutGame.rows[i])
            ++changed;
    }
    QCOMPARE(changed, 2); // the two clubs of that game only
}

void ResultsFilesTest::seasons_data()
{
    QTest::addColumn<QByteArray>("games");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    // The rows expect 2 where the call has to be given another or a better option, and 1 where the
    // file does not hold the games that are needed.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("teams"); // in the files written, when they are

    QFile games2000(demo + "games-2000.csv");
    QVERIFY(games2000.open(QIODevice::ReadOnly));
    QFile games2022(demo + "games-2022.csv");
    QVERIFY(games2022.open(QIODevice::ReadOnly));
    // Read and dropped, so that the joined file below has one header and not a second one among
    // its games.
    games2022.readLine(); // the header
    // The 2000 games have no neutral column: it stays empty for them.
    const QByteArray header2000 = games2000.readLine().replace("\n", ",neutral\n");
    // Each 2000 record gets a comma before its line break, an empty field for the added neutral
    // column. That brings its number of fields up to that of the 2022 records that follow it.
    const QByteArray both =
        header2000 + games2000.readAll().replace("\n", ",\n") + games2022.readAll();
    const QByteArray nflverse = edited(layouts[0], {});
    // The text of the added game has 12 fields, and 46 - 12 = 34 commas add 34 empty ones, which
    // makes the 46 fields of the nflverse header. It has no scores, but a season without results
    // still counts as a second season to choose from.
    const QByteArray withNextSeason =
        nflverse + "2023_01_DET_KC,2023,REG,1,2023-09-07,Thursday,20:20,DET,,KC,,Home" +
        QByteArray(46 - 12, ',') + "\n";

    // A season without the one before in the file: the ratings start from the zero prior.
    const QString zero2022 = zeroPriorNote("games.csv", 2022);
    // The note about the ratings goes to standard error although the build succeeds, so a message
    // does not mean a failure; the status tells.
    QTest::newRow("one season, used as it is") << nflverse << QStringList{} << zero2022 << 0 << 32;
    QTest::newRow("the same season asked for")
        << nflverse << QStringList{"--season", "2022"} << zero2022 << 0 << 32;
    QTest::newRow("several seasons, none asked for")
        << both << QStringList{}
        << "quorvane-data: games.csv holds the seasons 2000 and 2022: choose one with --season.\n"
        << 2 << 0;
    // The number of clubs follows the season that was asked for, and not the largest season in the
    // file: 31 in 2000 against 32 in 2022.
    QTest::newRow("several seasons, the classic one asked for")
        << both << QStringList{"--season", "2000"} << zeroPriorNote("games.csv", 2000) << 0 << 31;
    QTest::newRow("several seasons, today's asked for")
        << both << QStringList{"--season", "2022"} << zero2022 << 0 << 32;
    QTest::newRow("next season's schedule in the file")
        << withNextSeason << QStringList{}
        << "quorvane-data: games.csv holds the seasons 2022 and 2023: choose one with --season.\n"
        << 2 << 0;
    QTest::newRow("a season not in the file")
        << both << QStringList{"--season", "1999"}
        << "quorvane-data: games.csv holds no games of the season 1999; it holds 2000 and 2022.\n"
        << 1 << 0;
    QTest::newRow("a season before the clubs table")
        << QByteArray("season,week,home,visitor,home_score,visitor_score\n"
                      "1998,1,Miami Dolphins,Denver Broncos,,\n")
        << QStringList{}
        << "quorvane-data: The program knows the league's clubs from the season 1999 on; give "
           "the clubs of 1998 with --teams.\n"
        << 2 << 0;
    QTest::newRow("no games") << QByteArray("season,week,home,visitor,home_score,visitor_score\n")
                              << QStringList{} << "quorvane-data: games.csv holds no games.\n"
                              << 1 << 0;
    QTest::newRow("not a year") << nflverse << QStringList{"--season", "22"}
                                << "quorvane-data: --season \"22\" is not a year such as 2022.\n"
                                << 2 << 0;
}

// Runs a build and, when it succeeds, reads the list of clubs back from the file it wrote. The
// options of the row are put after the fixed ones.
void ResultsFilesTest::seasons()
{
    QFETCH(QByteArray, games);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    QFETCH(int, status);
    QFETCH(int, teams);
    QTemporaryDir input;
    QTemporaryDir output;
    QVERIFY(input.isValid() && output.isValid());
    writeFile(input.filePath("games.csv"), games);
    const ToolRun run = runQuorvaneData(QStringList{"build", "--games", input.filePath("games.csv"),
                                                    "--through-week", "8", "--format", "sqlite",
                                                    "--out", output.path()} +
                                        options);
    QCOMPARE(run.err(), message);
    QCOMPARE(run.exitCode, status);
    // A refused call must leave the output folder empty. There is no file to read the clubs from
    // then, so the test ends here.
    if (status != 0) {
        QCOMPARE(entriesOf(output.path()), QStringList());
        return;
    }
    // The tool's own export prints the table as text, one header line and one line per club, which
    // is why 33 line breaks are expected for 32 clubs.
    const ToolRun list = runQuorvaneData({"export", output.filePath("list.drb"), "Teams"});
    QCOMPARE(list.exitCode, 0);
    QCOMPARE(list.out().count("\n"), teams + 1);
}

void ResultsFilesTest::theWeeksEachSeasonIsReadyFor_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<SeasonInResults>>("seasons");
    const QByteArray header = "season,week,home,visitor,home_score,visitor_score\n";
    // Week 2 has one result and one game still open, so it does not count as played and the last
    // played week is 1. lastWeek looks at the schedule alone and is 3.
    QTest::newRow("a season under way")
        << header + "2025,1,KC,DEN,30,10\n2025,1,LV,LAC,20,20\n"
                    "2025,2,KC,LV,21,3\n2025,2,DEN,LAC,,\n"
                    "2025,3,KC,LAC,,\n2025,3,DEN,LV,,\n"
        << QList<SeasonInResults>{{.season = 2025, .lastWeek = 3, .lastPlayedWeek = 1}};
    // A game put off or never played keeps no later week from being the last played.
    QTest::newRow("a game left unplayed")
        << header + "2022,16,KC,DEN,30,10\n2022,17,CIN,BUF,,\n2022,17,LV,LAC,20,20\n"
                    "2022,18,KC,LV,21,3\n"
        << QList<SeasonInResults>{{.season = 2022, .lastWeek = 18, .lastPlayedWeek = 18}};
    // 2025 stands first in the file but 2024 first in the result. A season with no results has 0
    // as its last played week, and the lines with \"x\" and \"20x5\" neither stop the reading nor
    // add a season.
    QTest::newRow("several seasons, in order, a bad line passed over")
        << header + "2025,1,KC,DEN,,\n2024,18,KC,DEN,30,10\n2024,x,KC,LV,1,1\n"
                    "20x5,1,KC,DEN,1,1\n"
        << QList<SeasonInResults>{{.season = 2024, .lastWeek = 18, .lastPlayedWeek = 18},
                                  {.season = 2025, .lastWeek = 1, .lastPlayedWeek = 0}};
    QTest::newRow("no games") << header << QList<SeasonInResults>{};
    // The nflverse file goes on with the playoffs, yet both numbers stay at 18, the last week of
    // the regular season.
    QTest::newRow("the playoffs are no week")
        << edited(layouts[0], {})
        << QList<SeasonInResults>{{.season = 2022, .lastWeek = 18, .lastPlayedWeek = 18}};
}

void ResultsFilesTest::theWeeksEachSeasonIsReadyFor()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<SeasonInResults>, seasons);
    QTemporaryDir folder;
    writeFile(folder.filePath("games.csv"), content);
    QCOMPARE(seasonsInResults(folder.filePath("games.csv")), seasons);
}

void ResultsFilesTest::badInput_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<Edit>>("edits");
    // Decides how severe some faults are: an unknown or empty club stops the build in a week up to
    // this one and is a warning in a later week, which the tables do not use.
    QTest::addColumn<int>("throughWeek");
    QTest::addColumn<QStringList>("messages"); // each line of standard error, after the tool's
                                               // name
    QTest::addColumn<bool>("written");

    const QString& nflverse = layouts[0];
    const QString& spreadspoke = layouts[1];
    const QString& project = layouts[2];
    // %1 is the name as the file has it, %2 a suggestion or nothing. arg with two values fills
    // both places in one step, so a name that happened to hold a % sign would not be filled in
    // again.
    const QString notAClub = QStringLiteral("the team \"%1\" is not one of the 2022 season's "
                                            "clubs%2.");

    // The reading does not end at the first fault: both lines are named, in the order of the file.
    // A suggestion is made for \"Kansas City\", which is close to a club's name, and none for
    // \"ATX\".
    QTest::newRow("nflverse: unknown clubs in games that count, every line named")
        << nflverse << QList<Edit>{{3, "home_team", "ATX"}, {10, "away_team", "Kansas City"}} << 18
        << QStringList{"games.csv, line 3: " + notAClub.arg("ATX", ""),
                       "games.csv, line 10: " +
                           notAClub.arg("Kansas City", " (did you mean Kansas City Chiefs?)")}
        << false;
    QTest::newRow("nflverse: an unknown club in a later game is a warning")
        << nflverse << QList<Edit>{{138, "home_team", "CRA"}} << 9
        << QStringList{"warning: games.csv, line 138: " + notAClub.arg("CRA", "")} << true;
    // The warning is shown even though the error stops the build. The errors come first, then the
    // warnings, whatever the order in which the row lists its edits.
    QTest::newRow("nflverse: errors and warnings together")
        << nflverse << QList<Edit>{{138, "home_team", "CRA"}, {4, "home_score", "2x"}} << 9
        << QStringList{"games.csv, line 4: the home_score \"2x\" is not a whole number from 0 "
                       "to 200.",
                       "warning: games.csv, line 138: " + notAClub.arg("CRA", "")}
        << false;
    QTest::newRow("nflverse: a club twice in one week")
        << nflverse << QList<Edit>{{3, "away_team", "BUF"}} << 18
        << QStringList{"games.csv, line 3: the team \"Buffalo Bills\" plays twice in week 1 (also "
                       "on line 2)."}
        << false;
    // A week that does not count yet may be fixed before its games are played.
    QTest::newRow("nflverse: a club twice in a later, unplayed week is a warning")
        << nflverse
        << QList<Edit>{{139, "away_team", "ATL"}, {139, "home_score", ""}, {139, "away_score", ""}}
        << 9
        << QStringList{"warning: games.csv, line 139: the team \"Atlanta Falcons\" plays twice "
                       "in week 10 (also on line 138)."}
        << true;
    QTest::newRow("nflverse: a negative score")
        << nflverse << QList<Edit>{{4, "away_score", "-3"}} << 18
        << QStringList{"games.csv, line 4: the away_score \"-3\" is not a whole number from 0 "
                       "to 200."}
        << false;
    QTest::newRow("nflverse: a fraction of a point")
        << nflverse << QList<Edit>{{4, "home_score", "24.5"}} << 18
        << QStringList{"games.csv, line 4: the home_score \"24.5\" is not a whole number from 0 "
                       "to 200."}
        << false;
    QTest::newRow("nflverse: one score without the other")
        << nflverse << QList<Edit>{{4, "away_score", ""}} << 18
        << QStringList{"games.csv, line 4: the away_score is empty but the home_score is \"24\": "
                       "a game has both scores or neither."}
        << false;
    QTest::newRow("nflverse: a score above 200")
        << nflverse << QList<Edit>{{4, "home_score", "201"}} << 18
        << QStringList{"games.csv, line 4: the home_score \"201\" is not a whole number from 0 to "
                       "200."}
        << false;
    // This is the largest value of a 32-bit int. It has to get the same message as 201 and not a
    // different one for being large.
    QTest::newRow("nflverse: the largest whole number as a score")
        << nflverse << QList<Edit>{{4, "away_score", "2147483647"}} << 18
        << QStringList{"games.csv, line 4: the away_score \"2147483647\" is not a whole number "
                       "from 0 to 200."}
        << false;
    // The upper limit belongs to the range. The row expects no message of its own, just the note
    // that goes with a finished build.
    QTest::newRow("nflverse: 200 points, the most a side may score")
        << nflverse << QList<Edit>{{4, "home_score", "200"}} << 18 << QStringList{} << true;
    // A game of a week that counts must name two clubs, whether it has been played or not.
    QTest::newRow("nflverse: an empty club in an unplayed game that counts")
        << nflverse
        << QList<Edit>{{3, "home_team", ""}, {3, "home_score", ""}, {3, "away_score", ""}} << 9
        << QStringList{"games.csv, line 3: the home_team is empty."} << false;
    QTest::newRow("nflverse: an unknown club in an unplayed game that counts")
        << nflverse
        << QList<Edit>{{3, "away_team", "XYZ"}, {3, "home_score", ""}, {3, "away_score", ""}} << 9
        << QStringList{"games.csv, line 3: " + notAClub.arg("XYZ", "")} << false;
    QTest::newRow("nflverse: an empty club in a later game is a warning")
        << nflverse << QList<Edit>{{138, "away_team", ""}} << 9
        << QStringList{"warning: games.csv, line 138: the away_team is empty."} << true;
    QTest::newRow("nflverse: a regular-season week out of range")
        << nflverse << QList<Edit>{{5, "week", "19"}} << 18
        << QStringList{"games.csv, line 5: the week \"19\" is not a number from 1 to 18."} << false;
    // REG is the type of the games that are read; the others named in the message are those of the
    // playoffs, which are passed over. A type outside the list is refused, as it cannot be told
    // which of the two it is.
    QTest::newRow("nflverse: an unknown game type")
        << nflverse << QList<Edit>{{5, "game_type", "PRE"}} << 18
        << QStringList{"games.csv, line 5: the game_type \"PRE\" is not REG, WC, DIV, CON or SB."}
        << false;
    QTest::newRow("nflverse: an unknown location")
        << nflverse << QList<Edit>{{5, "location", "Away"}} << 18
        << QStringList{"games.csv, line 5: the location \"Away\" is not Home or Neutral."} << false;
    QTest::newRow("nflverse: a season that is not a year")
        << nflverse << QList<Edit>{{6, "season", "2O22"}} << 18
        << QStringList{"games.csv, line 6: the season \"2O22\" is not a year such as 2022."}
        << false;
    // One missing column leaves the header recognisable as nflverse's, so the message can name the
    // column. Compare the row \"not a results file\", where too little of the header is left.
    QTest::newRow("nflverse: a missing column")
        << nflverse << QList<Edit>{{1, "location", "venue"}} << 18
        << QStringList{"games.csv, line 1: the column \"location\" is missing."} << false;

    QTest::newRow("spreadspoke: a misspelt club in a game that counts")
        << spreadspoke << QList<Edit>{{2, "team_away", "Bufalo Bills"}} << 1
        << QStringList{"games.csv, line 2: " +
                       notAClub.arg("Bufalo Bills", " (did you mean Buffalo Bills?)")}
        << false;
    // The name was right for the season 2015, and a row of the lines test reads it there. The
    // clubs are checked against those of the file's own season, so in 2022 it is unknown.
    QTest::newRow("spreadspoke: a club by its old name")
        << spreadspoke << QList<Edit>{{2, "team_home", "St. Louis Rams"}} << 1
        << QStringList{"games.csv, line 2: " + notAClub.arg("St. Louis Rams", "")} << false;
    QTest::newRow("spreadspoke: a named week in the regular season")
        << spreadspoke << QList<Edit>{{7, "schedule_week", "Wildcard"}} << 18
        << QStringList{"games.csv, line 7: the schedule_week \"Wildcard\" is not a number from 1 "
                       "to 18."}
        << false;
    QTest::newRow("spreadspoke: a playoff flag it does not know")
        << spreadspoke << QList<Edit>{{7, "schedule_playoff", "maybe"}} << 18
        << QStringList{"games.csv, line 7: the schedule_playoff \"maybe\" is not FALSE or TRUE."}
        << false;
    QTest::newRow("spreadspoke: a neutral flag it does not know")
        << spreadspoke << QList<Edit>{{7, "stadium_neutral", "yes"}} << 18
        << QStringList{"games.csv, line 7: the stadium_neutral \"yes\" is not FALSE or TRUE."}
        << false;
    // The message names the empty score first and quotes the one that is there, whichever side it
    // is; in the nflverse row above it is the visitor's that is missing.
    QTest::newRow("spreadspoke: one score without the other")
        << spreadspoke << QList<Edit>{{3, "score_home", ""}} << 18
        << QStringList{"games.csv, line 3: the score_home is empty but the score_away is \"44\": "
                       "a game has both scores or neither."}
        << false;
    QTest::newRow("spreadspoke: an empty club in a game that counts")
        << spreadspoke << QList<Edit>{{7, "team_away", ""}} << 9
        << QStringList{"games.csv, line 7: the team_away is empty."} << false;
    QTest::newRow("spreadspoke: a missing column")
        << spreadspoke << QList<Edit>{{1, "team_away", "visitors"}} << 18
        << QStringList{"games.csv, line 1: the column \"team_away\" is missing."} << false;

    QTest::newRow("project: a neutral flag it does not know")
        << project << QList<Edit>{{4, "neutral", "yes"}} << 18
        << QStringList{"games.csv, line 4: the neutral \"yes\" is not 1 or 0."} << false;
    QTest::newRow("project: a club playing itself")
        << project << QList<Edit>{{4, "visitor", "Atlanta Falcons"}} << 18
        << QStringList{"games.csv, line 4: the team \"Atlanta Falcons\" plays against itself."}
        << false;
    // Four columns are renamed together, so the header no longer fits one of the three layouts.
    // The message then lists what is accepted instead of naming single columns.
    QTest::newRow("not a results file")
        << project
        << QList<Edit>{{1, "season", "year"},
                       {1, "week", "round"},
                       {1, "home_score", "h"},
                       {1, "visitor_score", "v"}}
        << 18
        << QStringList{"games.csv, line 1: the header is not that of a results file "
                       "(season,week,home,visitor,home_score,visitor_score; nflverse games.csv; "
                       "spreadspoke_scores.csv)."}
        << false;
}

// Compares the whole of standard error, so a message too many fails as surely as one that is
// missing or out of order.
void ResultsFilesTest::badInput()
{
    QFETCH(QString, layout);
    QFETCH(QList<Edit>, edits);
    QFETCH(int, throughWeek);
    QFETCH(QStringList, messages);
    QFETCH(bool, written);

    QTemporaryDir input;
    QTemporaryDir output;
    QVERIFY(input.isValid() && output.isValid());
    writeFile(input.filePath("games.csv"), edited(layout, edits));
    const ToolRun run = runQuorvaneData({"build", "--games", input.filePath("games.csv"),
                                         "--through-week", QString::number(throughWeek), "--format",
                                         "sqlite", "--out", output.path()});
    QStringList expected;
    for (const QString& message : messages)
        expected << "quorvane-data: " + message + '\n';
    // The note follows the warnings, and a refused build does not give it.
    if (written) // the file holds 2022 alone
        expected << zeroPriorNote("games.csv", 2022);
    QCOMPARE(run.err(), expected.join(QString()));
    QCOMPARE(run.exitCode, written ? 0 : 1);
    // A build writes both files or neither; one file without the other fails in both kinds of row.
    QCOMPARE(entriesOf(output.path()),
             (written ? QStringList{"football.drb", "list.drb"} : QStringList()));
}

void ResultsFilesTest::theLiveFilesUnplayedGamesAreNotNeutral_data()
{
    QTest::addColumn<QByteArray>("games");
    // The live files leave the site of a game not played yet empty.
    QTest::newRow("spreadspoke") << unplayedFrom(layouts[1], 14,
                                                 {"score_home", "score_away", "stadium_neutral"});
    // The same with nflverse's names, where the site is in location. Here an empty location is
    // accepted, while the word \"Away\" in badInput_data is refused.
    QTest::newRow("nflverse") << unplayedFrom(layouts[0], 14,
                                              {"home_score", "away_score", "location"});
}

// An empty site must be read as not neutral and without a warning, or each schedule with games
// still to come would be full of them.
void ResultsFilesTest::theLiveFilesUnplayedGamesAreNotNeutral()
{
    QFETCH(QByteArray, games);
    QTemporaryDir folder;
    writeFile(folder.filePath("games.csv"), games);
    const SeasonRead read = readSeason({.gamesPath = folder.filePath("games.csv")});
    QCOMPARE(read.warnings, QStringList());
    QCOMPARE(read.season.games.size(), 271);
    int unplayed = 0;
    for (const GameResult& game : read.season.games) {
        if (game.week >= 14) {
            QVERIFY(!game.played() && !game.neutral);
            ++unplayed;
        }
    }
    // 271 games in the season less the 195 played through week 13 leave 76. The count also makes
    // sure that the loop has met such games at all.
    QCOMPARE(unplayed, 76);
}

void ResultsFilesTest::refusedBuildsKeepTheEarlierWeek_data()
{
    QTest::addColumn<QByteArray>("games");
    QTest::addColumn<int>("throughWeek");
    QTest::addColumn<QStringList>("messages"); // each line of standard error, after the tool's
                                               // name

    const QByteArray nflverse = readFileBytes(demo + layouts[0]);
    const QList<QByteArray> nflverseLines = nflverse.split('\n');
    // A download cut off in the middle of line 201, a game of week 14.
    const QByteArray cutMidRow =
        nflverseLines.mid(0, 200).join('\n') + '\n' + nflverseLines[200].left(30);

    // Each short record is reported with its own line, and nothing is said about clubs or scores:
    // a record with the wrong number of fields is not looked at further.
    QTest::newRow("rows of three fields")
        << QByteArray("season,week,home,visitor,home_score,visitor_score\n"
                      "2022,4,Houston\n"
                      "2022,4,Dallas Cowboys\n")
        << 13
        << QStringList{"games.csv, line 2: the record has 3 fields where the header has 6.",
                       "games.csv, line 3: the record has 3 fields where the header has 6."};
    QTest::newRow("a file cut in the middle of a row")
        << cutMidRow << 13
        << QStringList{"games.csv, line 201: the record has 5 fields where the header has 46.",
                       "games.csv holds the 2022 season's games through week 14 only, of its 18 "
                       "weeks, where the data set holds the whole schedule: a part of the file "
                       "may be missing."};
    // Cut inside the last value of a record, a file keeps its number of fields: 17-13 would be
    // read as 17-1.
    const QString unended = QStringLiteral(
        "games.csv, line %1: the last record has no line break after it: the file may have been "
        "cut short inside it. A file that is whole but only lacks its last line break is mended "
        "by adding one at its end.");
    // The file ends in week 1, but the project's layout need not hold a whole schedule. So the
    // missing line break is the one thing reported, and nothing about missing weeks.
    QTest::newRow("the project's layout cut inside its last value")
        << QByteArray("season,week,home,visitor,home_score,visitor_score\n"
                      "2022,1,Los Angeles Rams,Buffalo Bills,10,31\n"
                      "2022,1,Chicago Bears,San Francisco 49ers,19,1")
        << 13 << QStringList{unended.arg(3)};
    // nflverse's week 8 ends on line 124.
    const QString throughWeek8 = QStringLiteral(
        "games.csv holds the 2022 season's games through week 8 only, of its 18 weeks, where the "
        "data set holds the whole schedule: a part of the file may be missing.");
    // join puts breaks between the lines but none after the last, and chopped(3) then takes three
    // characters off it. The record still has all its fields, so it is the missing line break that
    // gives the cut away, and the end of the schedule in week 8 is reported besides.
    QTest::newRow("nflverse cut inside its last value in week 8")
        << nflverseLines.mid(0, 124).join('\n').chopped(3) << 13
        << QStringList{unended.arg(124), throughWeek8};
    // With its line break in place the file is well-formed from first to last line. The one sign
    // of the cut is that a public file ought to hold the schedule of all 18 weeks.
    QTest::newRow("nflverse cut at the end of a line in week 8")
        << nflverseLines.mid(0, 124).join('\n') + '\n'
        << 13 << QStringList{throughWeek8};
    QTest::newRow("spreadspoke cut at the end of a line in week 8")
        << readFileBytes(demo + layouts[1]).split('\n').mid(0, 124).join('\n') + '\n'
        << 13 << QStringList{throughWeek8};
    // Two records joined where a line break was lost: the game of the second would be lost.
    const auto joined = [](const QString& file, int line) {
        QList<QByteArray> lines = readFileBytes(demo + file).split('\n');
        // The right side of += is evaluated first, so the following line has been taken out of the
        // list before it is appended. It stood behind the line being extended, whose index
        // therefore stays the same.
        lines[line - 1] += lines.takeAt(line);
        return lines.join('\n');
    };
    // The last field of the one record and the first of the next run together into one, so the
    // joined record has 46 + 46 - 1 = 91 fields. By the same count the next two rows have 17 + 17
    // - 1 = 33 and 7 + 7 - 1 = 13.
    QTest::newRow("nflverse: two records joined")
        << joined(layouts[0], 10) << 13
        << QStringList{"games.csv, line 10: the record has 91 fields where the header has 46."};
    QTest::newRow("spreadspoke: two records joined")
        << joined(layouts[1], 10) << 13
        << QStringList{"games.csv, line 10: the record has 33 fields where the header has 17."};
    QTest::newRow("project: two records joined")
        << joined(layouts[2], 10) << 13
        << QStringList{"games.csv, line 10: the record has 13 fields where the header has 7."};
    // The file starts and ends as it should and its records are whole; the gap shows only because
    // weeks after it have games.
    QTest::newRow("a week that counts missing")
        << rewritten(layouts[0],
                     [](const QStringList& header, QStringList& record) {
                         if (record[header.indexOf("week")] == "6")
                             record.clear();
                     })
        << 13
        << QStringList{"games.csv holds no games of week 6 of the 2022 season, but games of later "
                       "weeks: a part of the file may be missing."};
    // Cuts just behind the line break that precedes the first game of week 10, so the file ends
    // cleanly after week 9. The project's layout need not hold later weeks, and the refusal comes
    // from asking for week 13 when there are results through week 9.
    QTest::newRow("a file cut at a line in week 10")
        << readFileBytes(demo + layouts[2])
               .left(readFileBytes(demo + layouts[2]).indexOf("\n2022,10,") + 1)
        << 13
        << QStringList{"games.csv holds results of the 2022 season through week 9 only: "
                       "--through-week 9 builds the files of week 10."};
}

// A refused build writes nothing: the folder keeps the earlier week's files as they were.
void ResultsFilesTest::refusedBuildsKeepTheEarlierWeek()
{
    QFETCH(QByteArray, games);
    QFETCH(int, throughWeek);
    QFETCH(QStringList, messages);

    QTemporaryDir input;
    QTemporaryDir output;
    QVERIFY(input.isValid() && output.isValid());
    // Puts a good build through week 5 into the folder first, the state that the refused build
    // below has to leave alone.
    const ToolRun earlier =
        runQuorvaneData({"build", "--games", demo + layouts[0], "--through-week", "5", "--format",
                         "sqlite", "--out", output.path()});
    QCOMPARE(earlier.exitCode, 0);
    // Read before the second build, so that the comparison at the end notices changed contents as
    // well as missing files.
    const QByteArray football = readFileBytes(output.filePath("football.drb"));
    const QByteArray teamList = readFileBytes(output.filePath("list.drb"));

    writeFile(input.filePath("games.csv"), games);
    const ToolRun run = runQuorvaneData({"build", "--games", input.filePath("games.csv"),
                                         "--through-week", QString::number(throughWeek), "--format",
                                         "sqlite", "--out", output.path()});
    QStringList expected;
    for (const QString& message : messages)
        expected << "quorvane-data: " + message + '\n';
    QCOMPARE(run.err(), expected.join(QString()));
    QCOMPARE(run.out(), QString());
    QCOMPARE(run.exitCode, 1);
    // The list of entries also shows that the refused build has left no half-written or temporary
    // file beside the two.
    QCOMPARE(entriesOf(output.path()), (QStringList{"football.drb", "list.drb"}));
    QCOMPARE(readFileBytes(output.filePath("football.drb")), football);
    QCOMPARE(readFileBytes(output.filePath("list.drb")), teamList);
}

void ResultsFilesTest::brokenResultsFilesAreRefused_data()
{
    QTest::addColumn<QString>("file"); // of tests/data/broken
    QTest::addColumn<QStringList>("messages");
    // The files of this folder are used under their own names and not copied to games.csv, so the
    // name is a part of the expected message that has to be filled in.
    const QString throughWeek8 = QStringLiteral(
        "%1 holds the 2022 season's games through week 8 only, of its 18 weeks, where the data "
        "set holds the whole schedule: a part of the file may be missing.");
    QTest::newRow("cut inside a value")
        << "results-cut-inside-a-value.csv"
        << QStringList{"results-cut-inside-a-value.csv, line 124: the last record has no line "
                       "break after it: the file may have been cut short inside it. A file that "
                       "is whole but only lacks its last line break is mended by adding one at "
                       "its end.",
                       throughWeek8.arg("results-cut-inside-a-value.csv")};
    QTest::newRow("cut at a line") << "results-cut-at-a-line.csv"
                                   << QStringList{throughWeek8.arg("results-cut-at-a-line.csv")};
    QTest::newRow("two records joined")
        << "results-joined-records.csv"
        << QStringList{"results-joined-records.csv, line 10: the record has 13 fields where the "
                       "header has 7."};
}

// The damaged results files of the corpus, which also seed the fuzz target of the readers.
void ResultsFilesTest::brokenResultsFilesAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    QTemporaryDir output;
    // Starts from an empty folder, where refusedBuildsKeepTheEarlierWeek starts from a filled one:
    // here nothing may appear, there nothing may change.
    const ToolRun run =
        runQuorvaneData({"build", "--games", QStringLiteral(QUORVANE_TEST_DATA "/broken/") + file,
                         "--through-week", "8", "--format", "sqlite", "--out", output.path()});
    QStringList expected;
    for (const QString& message : messages)
        expected << "quorvane-data: " + message + '\n';
    QCOMPARE(run.err(), expected.join(QString()));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(entriesOf(output.path()), QStringList());
}

void ResultsFilesTest::theWeekCountedHasBeenPlayed_data()
{
    QTest::addColumn<QByteArray>("games");
    QTest::addColumn<int>("throughWeek");
    QTest::addColumn<QString>("message"); // on standard error, after the tool's name
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("wrote"); // on standard output, DIR for the folder

    // Just the scores are emptied here. The site stays filled in, as in a schedule whose grounds
    // are already known.
    const QStringList scores{"home_score", "away_score"};
    const QByteArray throughWeek13 = unplayedFrom(layouts[0], 14, scores);
    const QByteArray notStarted = unplayedFrom(layouts[0], 1, scores);
    const QByteArray season2000 = readFileBytes(demo + "games-2000.csv");

    // The message offers the greatest week that can be counted, 13, along with the week whose
    // files it would give, which is one more: 14.
    QTest::newRow("a week not played yet")
        << throughWeek13 << 17
        << "games.csv holds results of the 2022 season through week 13 only: --through-week 13 "
           "builds the files of week 14."
        << 1 << QString();
    // %1 is the season before and %2 the season being built. arg fills the lowest number still
    // open, so the two calls have to come in that order. The tool's name and the line break are
    // left out, as the test adds them.
    const QString zeroPrior = QStringLiteral("games.csv holds no %1 season to learn from, so the "
                                             "%2 ratings start from the zero prior: every club "
                                             "level.");
    QTest::newRow("the last week played")
        << throughWeek13 << 13 << zeroPrior.arg(2021).arg(2022) << 0
        << "Wrote football.drb and list.drb (SQLite) for week 14 of the 2022 season into DIR, "
           "from 195 games played through week 13.";
    QTest::newRow("nothing played yet")
        << notStarted << 1
        << "games.csv holds no results of the 2022 season yet: --through-week 0 builds the files "
           "of its first week."
        << 1 << QString();
    // Counting through week 0 needs no results, so the same file that was refused for week 1 gives
    // the files of the first week.
    QTest::newRow("the first week before any is played")
        << notStarted << 0 << zeroPrior.arg(2021).arg(2022) << 0
        << "Wrote football.drb and list.drb (SQLite) for week 1 of the 2022 season into DIR, from "
           "0 games played through week 0.";
    // 19 is outside the range of the option for each season, so it is refused as an option.
    QTest::newRow("the week after an 18-week season")
        << readFileBytes(demo + layouts[0]) << 19
        << "--through-week \"19\" is not a number from 0 to 18." << 2 << QString();
    // 18 is a valid number for the option but too late for this season, which had 17 weeks. The
    // limit comes from the season in the file, so the message names the season.
    QTest::newRow("the week after a 17-week season")
        << season2000 << 18
        << "--through-week 18 is after the last week of the 2000 season, week 17." << 2
        << QString();
    // Counting through the last week is allowed and gives the files of a week 18 that the season
    // did not have. The 248 games are 31 clubs with 16 games each, halved because two clubs share
    // a game.
    QTest::newRow("the end of a 17-week season")
        << season2000 << 17 << zeroPrior.arg(1999).arg(2000) << 0
        << "Wrote football.drb and list.drb (SQLite) for week 18 of the 2000 season into DIR, "
           "from 248 games played through week 17.";
}

// Rows that are refused have an empty wrote, and standard output must then be empty too.
void ResultsFilesTest::theWeekCountedHasBeenPlayed()
{
    QFETCH(QByteArray, games);
    QFETCH(int, throughWeek);
    QFETCH(QString, message);
    QFETCH(int, status);
    QFETCH(QString, wrote);

    QTemporaryDir input;
    QTemporaryDir output;
    QVERIFY(input.isValid() && output.isValid());
    writeFile(input.filePath("games.csv"), games);
    // A folder that does not exist yet, so the build has to create it when it succeeds.
    const QString out = output.filePath("week");
    const ToolRun run =
        runQuorvaneData({"build", "--games", input.filePath("games.csv"), "--through-week",
                         QString::number(throughWeek), "--format", "sqlite", "--out", out});
    QCOMPARE(run.err(), message.isEmpty() ? QString() : "quorvane-data: " + message + '\n');
    QCOMPARE(run.exitCode, status);
    // The temporary folder has a different name in each run, so the row holds DIR and the path is
    // put in here.
    QCOMPARE(run.out(), wrote.isEmpty() ? QString() : wrote.replace("DIR", out) + '\n');
    // A refused build leaves no folder of its own behind.
    QCOMPARE(QDir(out).exists(), status == 0);
    // The listing is empty for a missing folder too, so one comparison serves both outcomes.
    QCOMPARE(entriesOf(out),
             (status == 0 ? QStringList{"football.drb", "list.drb"} : QStringList()));
}

// The results through week 10 of 2022 and week 11 to play, from a pipe, which can be read only
// once: the week after the last fully played is made from that one reading.
void ResultsFilesTest::theNextWeekIsMadeInOnePass()
{
    QByteArray games = "season,week,home,visitor,home_score,visitor_score\n";
    int played = 0;
    // season,week,home,visitor,home_score,visitor_score,neutral
    const CsvFile demo =
        CsvFile::read(QStringLiteral(QUORVANE_SOURCE_DIR "/demo/games-2022.csv"), {"week"});
    // Within this function demo is the file read above and hides the folder path of the same name.
    // The scores are at the positions 4 and 5 of a record.
    for (const QStringList& game : demo.records) {
        const int week = game[1].toInt();
        if (week > 11)
            continue;
        // Two empty texts joined by a comma give \",\", so a game of week 11 ends in \",,\" and
        // has the same six fields as the others.
        const QStringList scores = week <= 10 ? game.mid(4, 2) : QStringList{"", ""};
        games += QStringLiteral("2022,%1,%2,%3,%4\n")
                     .arg(game[1], game[2], game[3], scores.join(','))
                     .toUtf8();
        // Counts the results as they are written, which gives the number to expect from the reader
        // without a fixed figure here.
        played += week <= 10 ? 1 : 0;
    }

    QTemporaryDir folder;
    const QString pipe = folder.filePath("games.csv");
    // A pipe hands out each byte once. A reader that opened the file a second time would find
    // nothing left, which makes a second reading visible.
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    // Opening a pipe for writing waits until somebody opens it for reading, and a write waits when
    // the pipe is full. In the thread of the test this would block before the reader had been
    // started.
    std::thread writer([&] {
        QFile file(pipe);
        if (file.open(QIODevice::WriteOnly))
            file.write(games);
    });
    // std::launch::async is needed: without it the call might be put off until get() is reached,
    // and the join below would wait for a reader that has not started.
    std::future<PreparedWeek> made =
        std::async(std::launch::async, [&] { return prepareNextWeek(pipe, 2022); });
    // Returns when the reader has opened the pipe and the writer has handed over the content and
    // closed its end. From then on a reader sees the end of the file.
    writer.join();
    // No writer is left by now, so opening the pipe again would wait without end. The time limit
    // turns that into a failed test instead of one that hangs.
    if (made.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // A second reading waits for a writer: one that writes nothing lets it end.
        QFile nothing(pipe);
        QVERIFY(nothing.open(QIODevice::WriteOnly));
        nothing.close();
        // The thread refers to the local pipe, and the future's destructor would wait for it in
        // the end anyway. So the reader is allowed to finish before QFAIL leaves the function.
        made.wait();
        QFAIL("the results were read a second time");
    }
    // get() also passes on an error thrown by prepareNextWeek, which would then fail the test.
    const PreparedWeek week = made.get();
    // The last week played in full is 10, so the week being made is the one after it, 11, and the
    // games counted are those of the weeks 1 to 10.
    QCOMPARE(week.week, 11);
    QCOMPARE(week.read.throughWeek, 10);
    QCOMPARE(week.gamesCounted, played);
}

void ResultsFilesTest::theNextWeekCountsThroughTheLastPlayed_data()
{
    QTest::addColumn<QByteArray>("games");
    // 0 in the row that expects a fault, where no week is made and the value is not looked at.
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("warnings");
    const QByteArray header = "season,week,home,visitor,home_score,visitor_score\n"
                              "2022,1,Buffalo Bills,Miami Dolphins,24,20\n"
                              "2022,2,Miami Dolphins,Buffalo Bills,17,21\n";
    // A club the league does not know, in a week after the last played: a warning.
    QTest::newRow("after the last week played")
        << header + "2022,3,Boston Bills,Miami Dolphins,,\n"
        << 3 << QString()
        << QStringList{"games.csv, line 4: the team \"Boston Bills\" is not one of the 2022 "
                       "season's clubs."};
    // The same in a week played in full, which counts: a fault.
    QTest::newRow("in the last week played")
        << header + "2022,2,Boston Bills,New York Jets,10,3\n2022,3,Miami Dolphins,New York "
                    "Jets,,\n"
        << 0
        << "games.csv, line 4: the team \"Boston Bills\" is not one of the 2022 season's clubs."
        << QStringList();
}

// The caller does not say which week to count through; prepareNextWeek takes it from the results.
// The two rows show that this choice also decides whether an unknown club is a warning or a fault.
void ResultsFilesTest::theNextWeekCountsThroughTheLastPlayed()
{
    QFETCH(QByteArray, games);
    QFETCH(int, week);
    QFETCH(QString, fault);
    QFETCH(QStringList, warnings);
    QTemporaryDir folder;
    writeFile(folder.filePath("games.csv"), games);
    // With a fault the call throws and gives no week, so its message is all there is to compare.
    if (!fault.isEmpty()) {
        QCOMPARE(errorMessageOf([&] { prepareNextWeek(folder.filePath("games.csv"), 2022); }),
                 fault);
        return;
    }
    const PreparedWeek made = prepareNextWeek(folder.filePath("games.csv"), 2022);
    QCOMPARE(made.week, week);
    QCOMPARE(made.read.warnings, warnings);
}

// Makes a main function without a graphical application, so the tests also run where there is no
// display. The .moc file is included after it because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(ResultsFilesTest)
#include "tst_resultsfiles.moc"

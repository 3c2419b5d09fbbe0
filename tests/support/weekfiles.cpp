/*
 * Makes the week files that tests work on. The table functions turn teams, games and standings
 * into tables in memory, and the write functions put them into the folder as Access or SQLite
 * files, with the football file always passing through replaceFootball. Other functions read the
 * demo season's CSV files, either to list its games or to let the program's own season builder
 * make the week files. In each table a row's values must stand in the order of its columns, as
 * nothing here matches them by name.
 */
#include "weekfiles.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/datafiles.h"
#include "data/jetwriter.h"
#include "data/records.h"
#include "data/sqlitetables.h"
#include "league/seasonbuilder.h"
#include "season/seasonreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using quorvane::Column;
using quorvane::ColumnType;
using quorvane::GameResult;
using quorvane::Table;

namespace {
// Turns an optional into a cell: an empty one becomes an invalid QVariant, which stands for null,
// so a missing score is not mistaken for 0.
QVariant valueOrNull(const auto& value)
{
    return value ? QVariant(*value) : QVariant();
}

quorvane::Season demoSeason(int season)
{
    // The folder is joined by literal concatenation, so QUORVANE_SOURCE_DIR must expand to a
    // string literal.
    const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");
    return quorvane::readSeason({.gamesPath = demo + QStringLiteral("games-%1.csv").arg(season),
                                 .teamsPath = demo + QStringLiteral("teams-%1.csv").arg(season)})
        .season;
}
} // namespace

// An invalid week leaves the Week table without a row, and a text week gives it a text column. The
// standings have their columns but no rows.
void WeekFolderFixture::write(const QVariant& week, const QList<Team>& teams, Format format)
{
    writeFootball({weekTable(week), statsTable(teams), standingsTable({})}, format);
    writeFile(QStringLiteral("list.drb"), {teamsTable(teams)}, format);
}

void WeekFolderFixture::writeOfSeason(int season, int week, const QList<Team>& teams)
{
    Table weekOfSeason = weekTable(week);
    weekOfSeason.columns << Column{QStringLiteral("Season"), ColumnType::Long};
    // The column and its value are added together to keep the row in step. rows[0] is there
    // because a week given as int is always valid, so weekTable made a row for it.
    weekOfSeason.rows[0] << season;
    writeFootball({weekOfSeason, statsTable(teams), standingsTable({})});
    writeFile(QStringLiteral("list.drb"), {teamsTable(teams)}, Format::Sqlite);
}

namespace {
void writeWeekFile(const QString& path, const QList<Table>& tables,
                   WeekFolderFixture::Format format)
{
    // Any earlier file goes first, so that none of its tables can remain beside the new ones.
    QFile::remove(path);
    if (format == WeekFolderFixture::Format::Access)
        quorvane::writeJetFile(path, tables);
    else
        quorvane::writeSqliteTables(path, tables);
}
} // namespace

// The predicted scores go into text columns and the lines into number columns; a game without a
// line gets a null there, which differs from a line of 0.
Table accessSavedGames(const QList<quorvane::SavedGame>& games)
{
    Table table{"OutPut",
                {{"HomeTeam", ColumnType::Text},
                 {"VisitingTeam", ColumnType::Text},
                 {"PFHomeTeam", ColumnType::Text},
                 {"PFVisitingTeam", ColumnType::Text},
                 {"HomeLine", ColumnType::Double},
                 {"VisitingLine", ColumnType::Double}},
                {}};
    const auto line = [](const std::optional<double>& value) {
        return value ? QVariant(*value) : QVariant();
    };
    for (const quorvane::SavedGame& game : games) {
        table.rows << QVariantList{game.homeTeam,       game.visitingTeam,
                                   game.pfHomeTeam,     game.pfVisitingTeam,
                                   line(game.homeLine), line(game.visitingLine)};
    }
    return table;
}

// Writes the football file anew, and carries over the build that the folder's team list names, so
// that both files name the same one. Without a team list, or with one that names no build, the
// tables are written just as given.
void replaceFootball(const QString& folder, const QList<Table>& tables,
                     WeekFolderFixture::Format format)
{
    QList<Table> withBuild = tables;
    const QString teamList = QDir(folder).filePath(quorvane::files::teamList);
    if (QFileInfo::exists(teamList)) {
        // Declared before the connection, so it is destroyed after it. Both are gone at the end of
        // this block, before the football file is written.
        quorvane::AccessConverter converter;
        const auto connection = quorvane::openWeekFile(teamList, converter);
        if (const std::optional<QString> build = quorvane::buildOf(*connection)) {
            withBuild << Table{quorvane::buildTableName,
                               {Column{QStringLiteral("Id"), ColumnType::Text}},
                               {{*build}}};
        }
    }
    writeWeekFile(QDir(folder).filePath(quorvane::files::football), withBuild, format);
}

void WeekFolderFixture::writeFootball(const QList<Table>& tables, Format format)
{
    replaceFootball(path(), tables, format);
}

void WeekFolderFixture::writeFile(const QString& name, const QList<Table>& tables, Format format)
{
    writeWeekFile(filePath(name), tables, format);
}

Table WeekFolderFixture::weekTable(const QVariant& week)
{
    // The column follows the value's type: the text "9" gives a text column, the int 9 a Double
    // one. An invalid week counts as a number here and adds no row below.
    const ColumnType type =
        week.typeId() == QMetaType::QString ? ColumnType::Text : ColumnType::Double;
    Table table{QStringLiteral("Week"), {Column{QStringLiteral("Week"), type}}, {}};
    if (week.isValid())
        table.rows << QVariantList{week};
    return table;
}

Table WeekFolderFixture::statsTable(const QList<Team>& teams)
{
    Table table{QStringLiteral("PredictionStats"),
                {{"ID", ColumnType::Long},
                 {"Team", ColumnType::Text},
                 {"PF", ColumnType::Double},
                 {"Avgpf", ColumnType::Double},
                 {"PA", ColumnType::Double},
                 {"AvgPA", ColumnType::Double},
                 {"HomeBonus", ColumnType::Double},
                 {"RoadBonus", ColumnType::Double}},
                {}};
    // The totals are worked from the averages: an average of 24.5 gives 24.5 * 8 = 196. A text
    // that is no number counts as 0 in the total, while the average's own column keeps the text.
    for (const Team& team : teams) {
        // A text in a statistic's place needs a text column; SQLite keeps each value's own type.
        table.rows << QVariantList{team.id,
                                   team.name,
                                   team.avgpf.toDouble() * 8,
                                   team.avgpf,
                                   team.avgPA.toDouble() * 8,
                                   team.avgPA,
                                   team.homeBonus,
                                   team.roadBonus};
    }
    return table;
}

// Takes the same ids and names as statsTable, so the two tables agree when both are made from one
// list of teams.
Table WeekFolderFixture::teamsTable(const QList<Team>& teams)
{
    Table table{
        QStringLiteral("Teams"), {{"ID", ColumnType::Long}, {"Team", ColumnType::Text}}, {}};
    for (const Team& team : teams)
        table.rows << QVariantList{team.id, team.name};
    return table;
}

// The columns come from StandingsRow::fieldNames(), so each row must hold its values in that
// order. An empty list gives a table with columns alone.
Table WeekFolderFixture::standingsTable(const QList<QVariantList>& rows)
{
    Table table{QStringLiteral("Standings"), {}, rows};
    for (const QString& field : quorvane::StandingsRow::fieldNames()) {
        // Wins, losses, ties and points are whole numbers; every other field is text.
        const bool counted = field == QLatin1String("W") || field == QLatin1String("L") ||
                             field == QLatin1String("T") || field == QLatin1String("PF") ||
                             field == QLatin1String("PA");
        table.columns << Column{field, counted ? ColumnType::Long : ColumnType::Text};
    }
    return table;
}

Table WeekFolderFixture::gamesTable(const QList<GameResult>& games)
{
    Table table{QStringLiteral("Games"),
                {{"Week", ColumnType::Long},
                 {"Home", ColumnType::Text},
                 {"Visitor", ColumnType::Text},
                 {"HomeScore", ColumnType::Long},
                 {"VisitorScore", ColumnType::Long},
                 {"HomeLine", ColumnType::Double},
                 {"Total", ColumnType::Double},
                 {"Neutral", ColumnType::Boolean}},
                {}};
    // Scores, line and total may be missing, and then become nulls; the week, the clubs and the
    // neutral mark are written as they are.
    for (const GameResult& game : games) {
        table.rows << QVariantList{game.week,
                                   game.home,
                                   game.visitor,
                                   valueOrNull(game.homeScore),
                                   valueOrNull(game.visitorScore),
                                   valueOrNull(game.homeLine),
                                   valueOrNull(game.total),
                                   game.neutral};
    }
    return table;
}

// Gives the season's whole schedule as it stood after throughWeek. With throughWeek 9, a played
// game of week 9 keeps its score, while one of week 10 is listed with both scores empty.
QList<GameResult> demoSeasonGames(int season, int throughWeek)
{
    QList<GameResult> games;
    // The season is a temporary, but binding its member in the loop's range keeps it alive until
    // the loop ends.
    for (const GameResult& game : demoSeason(season).games) {
        const bool played = game.week <= throughWeek && game.played();
        // The fields are filled by position; the last two stay empty for every game, played or
        // not.
        games << GameResult{game.week,
                            game.home,
                            game.visitor,
                            played ? game.homeScore : std::nullopt,
                            played ? game.visitorScore : std::nullopt,
                            game.neutral,
                            std::nullopt,
                            std::nullopt};
    }
    return games;
}

void writeDemoSeasonWeek(const QString& folder, int season, int throughWeek,
                         quorvane::WeekFileFormat format)
{
    // The full season is handed over with throughWeek beside it, so the cut is left to
    // buildWeekTables. A test thus gets the tables the program builds, not the hand-made ones
    // above.
    quorvane::writeWeekFiles(folder, quorvane::buildWeekTables(demoSeason(season), throughWeek),
                             format);
}

Table WeekFolderFixture::publishedStandings2022()
{
    // The names listed are the columns read below, each fetched by name, so their order in the
    // file does not matter to this loop.
    const quorvane::CsvFile published = quorvane::CsvFile::read(
        QStringLiteral(QUORVANE_SOURCE_DIR "/demo/published-order-2022.csv"),
        {"team", "conference", "division", "W", "L", "T", "PF", "PA"});
    QList<QVariantList> rows;
    for (int i = 0; i < published.records.size(); ++i) {
        const auto value = [&](const char* column) {
            return published.value(i, QString::fromLatin1(column));
        };
        // The file names a division with its conference: "NFC North".
        const QString conference = value("conference");
        // Cuts off as many letters as the conference has, then the space: "NFC North" with "NFC"
        // leaves " North", trimmed to "North".
        const QString division = value("division").mid(conference.size()).trimmed();
        // Eight values come from the file and the six fields after them stay null. The order must
        // match the field names that standingsTable lays out as columns.
        rows << QVariantList{value("team"),       conference,          division,
                             value("W").toInt(),  value("L").toInt(),  value("T").toInt(),
                             value("PF").toInt(), value("PA").toInt(), QVariant(),
                             QVariant(),          QVariant(),          QVariant(),
                             QVariant(),          QVariant()};
    }
    return standingsTable(rows);
}

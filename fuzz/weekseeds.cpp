// Writes the seeds of the week-file target into the folder given: the 2022 demo season's week
// files for week 14 as SQLite (football.drb with its Games table and a prior of the ratings,
// list.drb), an output.mdb with
// two archived sheets, and all of their tables in one file, which the target can read as each
// of the three files in turn.
#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/savedgamesstore.h"
#include "data/sqlitetables.h"
#include "ratings/priortables.h"
#include "league/seasonbuilder.h"
#include "season/seasonreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace quorvane;

namespace {
constexpr int throughWeek = 13;

// The saved games of weeks 12 and 13 of 2022, with and without lines, the second sheet naming a
// game that the season does not have.
const QList<ArchivedSheet> sheets{
    {1,
     12,
     QDateTime(QDate(2022, 11, 28), QTime(18, 30), Qt::UTC),
     {{"Dallas Cowboys", "New York Giants", "27", "20", -10.5, {}},
      {"Jacksonville Jaguars", "Baltimore Ravens", "20", "23", {}, -3.5}},
     2022},
    {2,
     13,
     QDateTime(QDate(2022, 12, 5), QTime(18, 30), Qt::UTC),
     {{"Baltimore Ravens", "Denver Broncos", "20", "13", -8.5, {}},
      {"Chicago Bears", "Green Bay Packers", "24", "24", {}, -3.0},
      {"Home Club", "Road Club", "21", "14", {}, {}}},
     2022},
};

Table savedGamesTable()
{
    return Table{SavedGamesStore::tableName,
                 {{"HomeTeam"},
                  {"VisitingTeam"},
                  {"PFHomeTeam"},
                  {"PFVisitingTeam"},
                  {"HomeLine", ColumnType::Double},
                  {"VisitingLine", ColumnType::Double}},
                 {}};
}

// Writes the tables into a new file and, when it holds OutPut, archives the sheets there (the
// week of each game recorded), then saves a game that records none, as earlier versions did.
void writeSeed(const QString& path, const QList<Table>& tables)
{
    QFile::remove(path);
    writeSqliteTables(path, tables);
    bool holdsSavedGames = false;
    for (const Table& table : tables)
        holdsSavedGames |= table.name == SavedGamesStore::tableName;
    if (!holdsSavedGames)
        return;
    AccessConverter converter(QStringLiteral("/nonexistent/quorvane-data")); // never needed
    SavedGamesStore store(path, converter);
    for (const ArchivedSheet& sheet : sheets) {
        for (const SavedGame& game : sheet.games)
            store.add(game, SavedFor{sheet.season, sheet.week});
        store.archiveOtherWeeks({sheet.season, sheet.week + 1}, std::nullopt, sheet.archived);
    }
    store.add(sheets.first().games.first());
}
} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAMES.csv FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    try {
        if (!folder.mkpath(QStringLiteral(".")))
            throw DataError(QStringLiteral("%1 could not be made.").arg(folder.path()));
        const Season season =
            readSeason(SeasonSource{.gamesPath = QString::fromLocal8Bit(argv[1])}).season;
        WeekFileTables week = buildWeekTables(season, throughWeek);
        // A prior of every club: the season's own ratings at its end, as a later season's
        // week files would keep them.
        QStringList clubs;
        for (const SeasonTeam& team : season.teams)
            clubs << team.name;
        week.football << priorTables(
            Ratings::fit(clubs, season.games, lastSeasonWeek, {}).asPrior());
        writeSeed(folder.filePath(QStringLiteral("football.drb")), week.football);
        writeSeed(folder.filePath(QStringLiteral("list.drb")), week.teamList);
        writeSeed(folder.filePath(QStringLiteral("output.mdb")), {savedGamesTable()});
        writeSeed(folder.filePath(QStringLiteral("every-table.sqlite")),
                  week.football + week.teamList + QList<Table>{savedGamesTable()});
    } catch (const DataError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

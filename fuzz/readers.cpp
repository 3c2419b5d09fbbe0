#include "readers.h"

#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/fileformat.h"
#include "data/footballfile.h"
#include "data/savedgamesstore.h"
#include "data/sqliteconnection.h"
#include "data/sqlitetables.h"
#include "prediction/gameprediction.h"
#include "prediction/randomsource.h"
#include "savedgames/reporttemplate.h"
#include "season/schedulereader.h"
#include "season/seasonbuilder.h"
#include "season/seasonreader.h"

namespace quorvane::fuzz {

namespace {
const QString demoFolder = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");

// Runs one reading step; a refusal of one step does not keep the next from being tried.
template <typename Step> void attempt(Step&& step)
{
    try {
        step();
    } catch (const DataError&) {
    }
}
} // namespace

void readWeekFiles(const QString& path)
{
    if (detectFileFormat(path) != FileFormat::Sqlite)
        return;
    AccessConverter converter(QStringLiteral("/nonexistent/quorvane-data")); // never needed
    attempt([&] {
        const FootballFile football(path, converter);
        attempt([&] { football.week(); });
        attempt([&] { football.predictionStats(1); });
        attempt([&] { football.standings(QStringLiteral("AFC"), QStringLiteral("East")); });
        attempt([&] {
            for (const QString& table : football.connection().tableNames())
                attempt([&] { readSqliteTable(football.connection(), table); });
        });
        attempt([&] {
            const QList<TeamEntry> teams = TeamListFile(path, converter).teams();
            RandomSource random;
            for (qsizetype i = 0; i + 1 < teams.size() && i < 4; ++i)
                predictGame(teams[i], teams[i + 1], football, random);
        });
    });
    attempt([&] {
        SavedGamesStore store(path, converter);
        store.games();
        store.replaceGamesOfTeams(SavedGame{"Home Club", "Road Club", "21", "14", -3.0, {}});
    });
}

void readResultsCsv(const QString& path)
{
    const SeasonRead read = readSeason(SeasonSource{.gamesPath = path});
    buildWeekTables(read.season, 8);
}

void readTeamsCsv(const QString& path)
{
    const SeasonRead read = readSeason(SeasonSource{
        .gamesPath = demoFolder + QStringLiteral("games-2000.csv"), .teamsPath = path});
    buildWeekTables(read.season, 8);
}

void readScheduleCsv(const QString& path)
{
    ScheduleReader schedule(path);
    if (schedule.holdsResults())
        schedule.chooseWeek(2022, 14);
    for (int games = 0; games < 1000; ++games) {
        try {
            if (!schedule.next())
                return;
        } catch (const DataError&) {
            // reading goes on after a bad record
        }
    }
}

void renderReport(const QString& path)
{
    ReportData data;
    data.games = {{"O'Brien \"Quoted\" Club", "<b>Road</b> & Co", "21", "14", -3.0, {}},
                  {"Third Club", "Fourth Club", "7", "", {}, 1e308}};
    data.week = 9;
    data.printed = QDateTime(QDate(2000, 10, 29), QTime(13, 5));
    ReportTemplate::fromFileOrBuiltIn(path).render(data);
}

} // namespace quorvane::fuzz

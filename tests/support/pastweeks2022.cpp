/*
 * Supplies two sheets of saved predictions whose grades are worked out in advance, and lays them
 * down in a folder as the program would find them. sheets wraps the two game lists with their
 * week, season and archive time, and writeFolder runs them through a real SavedGamesStore, so the
 * archive has the store's own format.
 */
#include "pastweeks2022.h"

#include "weekfiles.h"

#include "data/accessconverter.h"
#include "data/savedgamesstore.h"

#include <QDir>

using quorvane::SavedGame;

namespace pastWeeks2022 {

namespace {
constexpr std::optional<double> none;
} // namespace

QList<SavedGame> week9Games()
{
    // The fifth value is the home line and the sixth the visiting line; a game has one of them or,
    // like Detroit Lions - Green Bay Packers, neither. A changed number alters the grades and
    // totals worked in the header.
    return {
        {"Chicago Bears", "Miami Dolphins", "24", "27", 4.0, none},
        {"Cincinnati Bengals", "Carolina Panthers", "27", "17", -7.0, none},
        {"Kansas City Chiefs", "Tennessee Titans", "30", "17", none, 3.0},
        {"New York Jets", "Buffalo Bills", "17", "24", 11.0, none},
        {"Detroit Lions", "Green Bay Packers", "20", "20", none, none},
        {"Las Vegas Raiders", "Jacksonville Jaguars", "21", "24", none, -2.0},
        {"Washington Commanders", "Minnesota Vikings", "23", "20", -1.0, none},
    };
}

QList<SavedGame> week10Games()
{
    return {
        {"Miami Dolphins", "Cleveland Browns", "27", "20", -4.0, none},
        {"Buffalo Bills", "Minnesota Vikings", "27", "21", none, 6.0},
    };
}

QList<quorvane::ArchivedSheet> sheets()
{
    return {{1, 9, firstArchived, week9Games(), 2022},
            {2, 10, secondArchived, week10Games(), 2022}};
}

void writeFolder(const QString& folder, int throughWeek)
{
    writeDemoSeasonWeek(folder, 2022, throughWeek, quorvane::WeekFileFormat::Sqlite);
    quorvane::AccessConverter converter;
    quorvane::SavedGamesStore store(QDir(folder).filePath("output.mdb"), converter);
    for (const quorvane::ArchivedSheet& sheet : sheets()) {
        for (const SavedGame& game : sheet.games)
            store.add(game, quorvane::SavedFor{sheet.season, sheet.week});
        // The week named is the one after the sheet's, so the games just added count as another
        // week's and are archived: for the sheet of week 9 it is week 10. Archiving inside the
        // loop gives each sheet its own time.
        store.archiveOtherWeeks({sheet.season, sheet.week + 1}, std::nullopt, sheet.archived);
    }
}

} // namespace pastWeeks2022

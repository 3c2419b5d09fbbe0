#pragma once

#include "folderlock.h"
#include "table.h"

#include <QList>
#include <QString>

namespace quorvane {

// The tables of the two week files, as the season builder makes them.
struct WeekFileTables {
    QList<Table> football; // Week, PredictionStats, Standings, Games
    QList<Table> teamList; // Teams
};

enum class WeekFileFormat { Access, Sqlite };

// Writes football.drb and list.drb into folder (made when missing), replacing earlier week
// files there, under the folder's lock. Both carry table Build, whose Id names this build
// alone. Whenever the process is stopped, even killed, the folder holds the earlier pair or
// the new one once it has been tidied (tidyWeekFolder, which the next build and the next
// opening of the folder run); a failure leaves it as it was, and a folder made for files that
// were not written is removed again.
void writeWeekFiles(const QString& folder, const WeekFileTables& tables, WeekFileFormat format);

// The format of the football.drb in folder, so that a week built there again keeps it; Access
// when there is none (or it is neither).
WeekFileFormat weekFileFormatOf(const QString& folder);

// Finishes or takes back a replacement of the week files that a process killed midway left in
// folder, and removes what such a process leaves half-written: staging folders of week files,
// and saved-games files that never took their place. For the holder of the folder's lock. A
// DataError when an earlier or a new week file cannot be put in its place.
void tidyWeekFolder(const QString& folder, const FolderLock& lock);

} // namespace quorvane

#pragma once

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
// files there. Both are written under temporary names first and put in place only when both
// are complete; when the second cannot take its place, the first is put back, so a failure
// leaves the folder as it was.
void writeWeekFiles(const QString& folder, const WeekFileTables& tables, WeekFileFormat format);

// The format of the football.drb in folder, so that a week built there again keeps it; Access
// when there is none (or it is neither).
WeekFileFormat weekFileFormatOf(const QString& folder);

} // namespace quorvane

#pragma once

#include <QString>

// What the fuzz targets read, each the way the program reads such a file. Each throws a
// DataError for a file it refuses.
namespace quorvane::fuzz {

// The file as football.drb, list.drb and output.mdb in turn (SQLite files only: an Access
// file goes to the access target): the week, the statistics, the standings, the season's
// games with the season so far checked against them, the saved games and the archive graded
// against those games.
void readWeekFiles(const QString& path);
// The file as a season's results in any of their layouts (the project's, nflverse's,
// spreadspoke's), lines included, built into week files and backtested, and as New Week from
// Results reads it, the seasons before for the ratings with it; as teams beside the demo
// results; and as a schedule to predict.
void readResultsCsv(const QString& path);
void readTeamsCsv(const QString& path);
void readScheduleCsv(const QString& path);
// The file as output.rpt, rendered with saved games that need escaping, and as graded.rpt,
// rendered with a graded archive.
void renderReport(const QString& path);

} // namespace quorvane::fuzz

#pragma once

#include "sqliteconnection.h"

#include <QString>
#include <memory>
#include <optional>

namespace quorvane {

class AccessConverter;

// The program's files, looked up by these bare names in the working directory.
namespace files {
inline const QString football = QStringLiteral("football.drb");
inline const QString teamList = QStringLiteral("list.drb");
inline const QString savedGames = QStringLiteral("output.mdb");
inline const QString report = QStringLiteral("output.rpt");
inline const QString gradedReport = QStringLiteral("graded.rpt");
} // namespace files

// The table of each week file that names the build that wrote it: one row, its Id the same in
// both files of a build.
inline const QString buildTableName = QStringLiteral("Build");

// The build that wrote a week file, or nothing for a file without table Build (delivered, or
// built before builds were told apart). A DataError names the file of a table that cannot be
// read.
std::optional<QString> buildOf(const SqliteConnection& weekFile);
// A DataError when football.drb and list.drb of a folder come from two builds, or only one of
// them from a build: a pair put together by hand from two weeks.
void requireOneBuild(const SqliteConnection& football, const SqliteConnection& teamList,
                     const QString& folder);

// The absolute path of a file of that name in the current working directory.
QString workingFile(const QString& fileName);

// Opens a week file read-only, whatever its format: an SQLite file directly, an Access file
// through its converted copy. Throws a DataError naming the file when it is missing, a folder,
// of an unknown format or damaged.
std::unique_ptr<SqliteConnection> openWeekFile(const QString& path, AccessConverter& converter);

} // namespace quorvane

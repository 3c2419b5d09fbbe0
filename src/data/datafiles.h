#pragma once

#include "sqliteconnection.h"

#include <QString>
#include <memory>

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

// The absolute path of a file of that name in the current working directory.
QString workingFile(const QString& fileName);

// Opens a week file read-only, whatever its format: an SQLite file directly, an Access file
// through its converted copy. Throws a DataError naming the file when it is missing, a folder,
// of an unknown format or damaged.
std::unique_ptr<SqliteConnection> openWeekFile(const QString& path, AccessConverter& converter);

} // namespace quorvane

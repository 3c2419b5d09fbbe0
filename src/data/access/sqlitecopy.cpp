/*
 * Opens the Access file before the SQLite writer starts, so a refused input throws first, then
 * streams each table through one sink.
 */
#include "sqlitecopy.h"

#include "accessreader.h"
#include "data/sqlitetables.h"

namespace quorvane {

void copyAccessToSqlite(const QString& accessPath, const QString& sqlitePath)
{
    const AccessReader reader(accessPath);
    writeSqliteFile(sqlitePath, SqliteConnection::Mode::Throwaway, [&](TableSink& sink) {
        for (const QString& name : reader.tableNames())
            reader.readTable(name, sink);
    });
}

} // namespace quorvane

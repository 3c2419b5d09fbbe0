#pragma once

#include "table.h"

namespace quorvane {

class SqliteConnection;

// Writes the tables into a new SQLite file at path (which must not exist yet), keeping names,
// column types, NULLs and row order, in one transaction.
void writeSqliteTables(const QString& path, const QList<Table>& tables);

// Reads a whole table in row order, with its columns' types.
Table readSqliteTable(const SqliteConnection& connection, const QString& tableName);

} // namespace quorvane

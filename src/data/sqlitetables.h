#pragma once

#include "sqliteconnection.h"
#include "table.h"

#include <functional>

namespace quorvane {

// Makes a new SQLite file at path (which must not exist yet) and has fill hand it tables row
// by row, keeping names, column types, NULLs and row order, all in one transaction. Each row
// is written as it comes, so memory stays flat however long the tables are. mode is ReadWrite
// or Throwaway.
void writeSqliteFile(const QString& path, SqliteConnection::Mode mode,
                     const std::function<void(TableSink&)>& fill);

// The same for tables held whole, with every commit safe through a crash.
void writeSqliteTables(const QString& path, const QList<Table>& tables);

// Reads a whole table in row order, with its columns' types.
Table readSqliteTable(const SqliteConnection& connection, const QString& tableName);

} // namespace quorvane

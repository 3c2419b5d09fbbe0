#pragma once

#include <QString>

namespace quorvane {

// Copies every user table of the Access file at accessPath into a new SQLite file at
// sqlitePath (which must not exist yet), row by row in one transaction, as a throwaway copy:
// whoever asked for it removes the file when this fails. This is all the libmdb work there is;
// it runs only in a child process of its own (quorvane-convert, src/convert), since a damaged
// file can crash libmdb.
void copyAccessToSqlite(const QString& accessPath, const QString& sqlitePath);

} // namespace quorvane

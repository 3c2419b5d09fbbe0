/*
 * Registers a Qt connection for one SQLite file and turns failed statements and transactions into
 * exceptions that carry its display name. Only the connection's name is stored; methods look the
 * database up by it, so no member holds a copy that would hinder unregistering. Callers prepare a
 * statement, bind its values and pass it to exec. On failure, reasonOf reads the error SQLite
 * still holds for the connection, so it has to run before another statement or a rollback.
 */
#include "sqliteconnection.h"

#include "dataerror.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace quorvane {

QString sqliteProblem(int code, const QString& message)
{
    // The low byte of an extended code is its primary code: 517 & 0xff is 5, which is not
    // SQLITE_FULL (13), so message is returned as it came.
    return (code & 0xff) == SQLITE_FULL ? QString::fromLocal8Bit(std::strerror(ENOSPC)) : message;
}

namespace {
QString nextConnectionName()
{
    // Qt replaces a connection when its name is registered again, so each one gets its own number,
    // starting with "quorvane-1"; the counter is atomic because threads may open connections at
    // once.
    static std::atomic<int> counter{0};
    return QStringLiteral("quorvane-%1").arg(++counter);
}
} // namespace

SqliteConnection::SqliteConnection(const QString& path, Mode mode, const QString& displayName)
    : m_connectionName(nextConnectionName()),
      m_displayName(displayName.isEmpty() ? QFileInfo(path).fileName() : displayName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    // Another program's change of the file takes moments: waiting longer for its lock only
    // keeps the user waiting for the message that the file is in use.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMilliseconds);
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    // A connection that cannot be used goes again, and leaves no name registered.
    const auto forget = [&] {
        // The destructor does not run when the constructor throws, so this does its work. Clearing
        // db drops the last copy before removeDatabase, which expects none in use.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    };
    if (!db.open()) {
        const QString reason = db.lastError().text();
        forget();
        throw DataError(QStringLiteral("%1 could not be opened: %2").arg(m_displayName, reason));
    }
    QSqlQuery pragma(db);
    if (mode == Mode::ReadWrite) {
        // A rollback journal and full syncs: a crash leaves either the old or the new rows.
        // The journal's mode is read from the file, which another program may hold locked.
        if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))) {
            try {
                throwIfInUse();
            } catch (const FileInUse&) {
                // The query refers to the connection too, so it is released before forget
                // unregisters the name.
                pragma = QSqlQuery();
                forget();
                throw;
            }
        }
        pragma.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    } else if (mode == Mode::Throwaway) {
        // Without a journal a rollback has nothing to restore from, so a file whose writing failed
        // is not fit to keep.
        pragma.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        pragma.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        pragma.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    }
}

SqliteConnection::~SqliteConnection()
{
    {
        // The inner scope ends this copy before the name is removed; false keeps the lookup from
        // opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

sqlite3* SqliteConnection::handle() const
{
    const QVariant handle = database().driver()->handle();
    // The variant stores the pointer itself, so data() is the address of a sqlite3* and is
    // dereferenced once. The type name is checked first because the cast checks nothing.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.data())
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

void SqliteConnection::throwIfInUse() const
{
    sqlite3* connection = handle();
    const int code = connection ? sqlite3_errcode(connection) : SQLITE_OK;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        throw FileInUse(QStringLiteral("%1 is in use by another program; nothing was changed.")
                            .arg(m_displayName));
}

QString SqliteConnection::reasonOf(const QSqlError& error) const
{
    // A lock leaves from here as FileInUse, so the caller's DataError, still being built, is never
    // thrown.
    throwIfInUse();
    // Qt keeps SQLite's code for a failed statement but not for a failed commit; the
    // connection still has it.
    sqlite3* connection = handle();
    const int code =
        connection ? sqlite3_extended_errcode(connection) : error.nativeErrorCode().toInt();
    return sqliteProblem(code, error.databaseText());
}

QSqlDatabase SqliteConnection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery SqliteConnection::prepare(const QString& sql) const
{
    QSqlQuery query(database());
    if (!query.prepare(sql)) {
        throw DataError(QStringLiteral("%1 could not be read: %2")
                            .arg(m_displayName, reasonOf(query.lastError())));
    }
    return query;
}

void SqliteConnection::exec(QSqlQuery& query, const QString& table) const
{
    if (!query.exec()) {
        throw DataError(QStringLiteral("Table %1 in %2 could not be read or written: %3")
                            .arg(table, m_displayName, reasonOf(query.lastError())));
    }
}

QStringList SqliteConnection::tableNames() const
{
    QSqlQuery query = prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY rowid"));
    exec(query, QStringLiteral("sqlite_master"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

void SqliteConnection::requireFields(const QString& table, const QStringList& fields) const
{
    // This check comes first because a missing table yields an empty record, which would be
    // reported as a missing field.
    if (!tableNames().contains(table, Qt::CaseInsensitive))
        throw DataError(QStringLiteral("%1 has no table %2.").arg(m_displayName, table));
    const QSqlRecord record = database().record(table);
    for (const QString& field : fields) {
        if (record.indexOf(field) < 0) {
            throw DataError(
                QStringLiteral("Table %1 in %2 has no field %3.").arg(table, m_displayName, field));
        }
    }
}

bool SqliteConnection::hasField(const QString& table, const QString& field) const
{
    return database().record(table).indexOf(field) >= 0;
}

void SqliteConnection::begin() const
{
    if (!database().transaction())
        throw DataError(QStringLiteral("%1 could not be changed: %2")
                            .arg(m_displayName, reasonOf(database().lastError())));
}

void SqliteConnection::commit() const
{
    QSqlDatabase db = database();
    if (db.commit())
        return;
    // The reason is read before the rollback, which replaces it.
    try {
        const QString reason = reasonOf(db.lastError());
        db.rollback();
        throw DataError(QStringLiteral("%1 could not be changed: %2").arg(m_displayName, reason));
    } catch (const FileInUse&) {
        // A commit stopped by a lock leaves the transaction open, so it is ended here. The
        // DataError thrown above is not a FileInUse and passes this handler, already rolled back.
        db.rollback();
        throw;
    }
}

void SqliteConnection::rollback() const
{
    database().rollback();
}

} // namespace quorvane

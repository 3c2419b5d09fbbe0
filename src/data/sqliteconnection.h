#pragma once

#include "dataerror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace quorvane {

// Why SQLite could not do what was asked, in its own words; a full disk, which it calls
// "database or disk is full", in the system's ("No space left on device").
QString sqliteProblem(int code, const QString& message);

// A file that another program holds locked, so that it could not be read or changed; nothing
// was changed.
class FileInUse : public DataError {
public:
    using DataError::DataError;
};

// One open connection to an SQLite file, closed and unregistered when it goes away.
// Errors are thrown as DataError with the file's name (displayName) in the message; as
// FileInUse when another program holds the file locked for longer than busyTimeoutMilliseconds.
class SqliteConnection {
public:
    // ReadWrite keeps every commit safe through a crash. Throwaway is for a copy that nothing
    // depends on until it is complete: no journal, no syncs, much faster for bulk writes.
    enum class Mode { ReadOnly, ReadWrite, Throwaway };
    static constexpr int busyTimeoutMilliseconds = 1000;

    SqliteConnection(const QString& path, Mode mode, const QString& displayName = QString());
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    QSqlDatabase database() const;
    // SQLite's own handle of the connection, for what Qt does not offer.
    sqlite3* handle() const;
    QString connectionName() const { return m_connectionName; }
    QString displayName() const { return m_displayName; }

    // Prepares a statement; values are bound by the caller, never spliced into the text.
    QSqlQuery prepare(const QString& sql) const;
    // Runs a prepared statement; a failure becomes a DataError that names the file and table.
    void exec(QSqlQuery& query, const QString& table) const;

    QStringList tableNames() const;
    // Throws a DataError naming the file, the table and the first field that is not there.
    void requireFields(const QString& table, const QStringList& fields) const;
    // True when the table has the field; false when it has not (or there is no such table).
    bool hasField(const QString& table, const QString& field) const;

    // Runs fn inside one transaction: commits when it returns, rolls back when it throws.
    template <typename Fn> void inTransaction(Fn&& fn) const
    {
        begin();
        try {
            fn();
        } catch (...) {
            rollback();
            throw;
        }
        commit();
    }

private:
    // A FileInUse when the last statement failed for another program's lock.
    void throwIfInUse() const;
    // Why a statement or a transaction failed, in words for the user; a FileInUse when it
    // failed for another program's lock.
    QString reasonOf(const QSqlError& error) const;
    void begin() const;
    void commit() const;
    void rollback() const;

    QString m_connectionName;
    QString m_displayName;
};

} // namespace quorvane

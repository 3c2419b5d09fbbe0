#pragma once

#include "data/table.h"

#include <QStringList>
#include <memory>

namespace quorvane {
class AccessReader;
class SqliteConnection;
} // namespace quorvane

namespace quorvane::cli {

// The tables of a week file, whether it is an Access or an SQLite file. Errors are DataErrors
// naming the file as it was given.
class WeekFileSource {
public:
    explicit WeekFileSource(const QString& path);
    ~WeekFileSource();
    WeekFileSource(const WeekFileSource&) = delete;
    WeekFileSource& operator=(const WeekFileSource&) = delete;

    QStringList tableNames() const;
    Table readTable(const QString& name) const;

private:
    std::unique_ptr<AccessReader> m_access;
    std::unique_ptr<SqliteConnection> m_sqlite;
};

} // namespace quorvane::cli

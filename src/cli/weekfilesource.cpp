/*
 * Reads tables from a week file of either format through one interface. The constructor looks at
 * the file once and opens the matching reader; the other methods then choose by which pointer is
 * set.
 */
#include "weekfilesource.h"

#include "data/access/accessreader.h"
#include "data/dataerror.h"
#include "data/fileformat.h"
#include "data/sqliteconnection.h"
#include "data/sqlitetables.h"

namespace quorvane::cli {

WeekFileSource::WeekFileSource(const QString& path)
{
    // Each case throws or sets exactly one of the two pointers, so a finished object has one
    // reader.
    switch (detectFileFormat(path)) {
    case FileFormat::Missing:
        throw DataError(QStringLiteral("%1 was not found.").arg(path));
    case FileFormat::Folder:
        throw DataError(folderInPlaceMessage(path, QStringLiteral("a week file")));
    case FileFormat::Unknown:
        throw DataError(damagedFileMessage(path, QStringLiteral("a week file")));
    case FileFormat::Jet:
        m_access = std::make_unique<AccessReader>(path);
        break;
    case FileFormat::Sqlite:
        m_sqlite = std::make_unique<SqliteConnection>(path, SqliteConnection::Mode::ReadOnly, path);
        break;
    }
}

// Defined here, where both reader types are complete, as unique_ptr needs to delete them.
WeekFileSource::~WeekFileSource() = default;

QStringList WeekFileSource::tableNames() const
{
    return m_access ? m_access->tableNames() : m_sqlite->tableNames();
}

Table WeekFileSource::readTable(const QString& name) const
{
    return m_access ? m_access->readTable(name) : readSqliteTable(*m_sqlite, name);
}

} // namespace quorvane::cli

/*
 * Opens a week file of either database format as a SqliteConnection and compares the builds of two
 * opened files. The format found in the content decides the way: an SQLite file is opened in
 * place, while an Access file goes through the converter and the connection is made to the path it
 * returns. The build checks then work on connections alike, whichever way they were opened.
 */
#include "datafiles.h"

#include "accessconverter.h"
#include "dataerror.h"
#include "fileformat.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane {

QString workingFile(const QString& fileName)
{
    return QDir::current().absoluteFilePath(fileName);
}

std::optional<QString> buildOf(const SqliteConnection& weekFile)
{
    if (!weekFile.tableNames().contains(buildTableName, Qt::CaseInsensitive))
        return std::nullopt;
    weekFile.requireFields(buildTableName, {QStringLiteral("Id")});
    QSqlQuery query = weekFile.prepare(QStringLiteral("SELECT Id FROM Build ORDER BY rowid"));
    weekFile.exec(query, buildTableName);
    // A table without rows gives an empty string, which still differs from the nothing of a file
    // without the table.
    return query.next() ? query.value(0).toString() : QString();
}

void requireOneBuild(const SqliteConnection& football, const SqliteConnection& teamList,
                     const QString& folder)
{
    // Two files without the table compare equal and pass; a file with a build and one without do
    // not.
    if (buildOf(football) != buildOf(teamList)) {
        throw DataError(
            QStringLiteral("%1 and %2 in %3 are not a pair: they were written by "
                           "two different builds. Build the week again, or copy both "
                           "files from one folder.")
                .arg(files::football, files::teamList, QDir::toNativeSeparators(folder)));
    }
}

std::unique_ptr<SqliteConnection> openWeekFile(const QString& path, AccessConverter& converter)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString kind = QStringLiteral("a week file");
    switch (detectFileFormat(path)) {
    case FileFormat::Missing:
        throw DataError(missingFileMessage(name, info.absolutePath()));
    case FileFormat::Folder:
        throw DataError(folderInPlaceMessage(name, kind));
    case FileFormat::Unknown:
        throw DataError(damagedFileMessage(name, kind));
    case FileFormat::Sqlite: {
        auto connection =
            std::make_unique<SqliteConnection>(path, SqliteConnection::Mode::ReadOnly, name);
        try {
            connection->tableNames(); // a damaged file fails here, before any table is read
        } catch (const FileInUse&) {
            // A file in use is passed on as it is, so that it is not reported as damaged.
            throw;
        } catch (const DataError&) {
            throw DataError(damagedFileMessage(name, kind));
        }
        return connection;
    }
    case FileFormat::Jet:
        // The connection gets the original name, so messages do not show the path of the copy.
        return std::make_unique<SqliteConnection>(converter.convert(path, kind),
                                                  SqliteConnection::Mode::ReadOnly, name);
    }
    return nullptr;
}

} // namespace quorvane

#include "weekfilewriter.h"

#include "dataerror.h"
#include "datafiles.h"
#include "fileformat.h"
#include "jetwriter.h"
#include "savedgamesstore.h"
#include "sqlitetables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace quorvane {

// The week files are replaced in steps that a kill may cut at any point; the folder's week is
// the earlier pair until one rename commits the new one, and the next writer or reader of the
// folder finishes what was cut off:
// 1. Both new files are written and synced in a staging folder, .week-files-XXXXXX, beside a
//    second name for each earlier file (earlier-football.drb) or a mark that there was none
//    (no-earlier-football.drb). A staging folder found later was never committed: it goes.
// 2. The staging folder is renamed .week-files-committed: the new pair is the week from here.
// 3. Each new file is renamed into its place, then the committed folder goes. A committed
//    folder found later is finished the same way.
// 4. When a new file cannot take its place (a folder stands under its name), the committed
//    folder is renamed .week-files-undoing and every new file already in place makes way for
//    the earlier one again. An undoing folder found later is finished the same way.
namespace {
namespace fs = std::filesystem;

const QString stagingPattern = QStringLiteral(".week-files-XXXXXX");
const QString stagingPrefix = QStringLiteral(".week-files-");
// Neither is six characters long, so no staging folder can take its name.
const QString committedName = QStringLiteral(".week-files-committed");
const QString undoingName = QStringLiteral(".week-files-undoing");
const QString earlierPrefix = QStringLiteral("earlier-");
const QString noEarlierPrefix = QStringLiteral("no-earlier-");
const QStringList weekFileNames{files::football, files::teamList};

fs::path pathOf(const QString& path)
{
    return fs::path(QFile::encodeName(path).constData());
}

fs::path pathIn(const QString& folder, const QString& name)
{
    return pathOf(QDir(folder).filePath(name));
}

QString reasonOf(const std::error_code& error)
{
    return QString::fromStdString(error.message());
}

// Makes what was written to a file, or the renames within a folder, reach the disk.
void syncToDisk(const fs::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int error = errno;
    if (descriptor >= 0) {
        // Some file systems cannot sync a folder; its renames then stand as they are.
        if (::fsync(descriptor) == 0 || errno == EINVAL)
            error = 0;
        else
            error = errno;
        ::close(descriptor);
    }
    if (error != 0) {
        throw DataError(QStringLiteral("%1 could not be written to the disk: %2")
                            .arg(QDir::toNativeSeparators(QFile::decodeName(path.c_str())),
                                 reasonOf(std::error_code(error, std::generic_category()))));
    }
}

// Keeps a second name for the file at target in the staging folder, so that it can be put back
// after target has been replaced: a hard link, or a copy where the file system has none; or,
// when there is no file, a mark that there was none.
void keepEarlier(const fs::path& target, const QString& staging, const QString& name)
{
    std::error_code error;
    if (!fs::is_regular_file(target, error)) {
        // Nothing to keep; a folder in the way makes the rename fail, and is left as it is.
        QFile mark(QDir(staging).filePath(noEarlierPrefix + name));
        if (!mark.open(QIODevice::WriteOnly))
            throw DataError(
                QStringLiteral("%1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(mark.fileName()), mark.errorString()));
        return;
    }
    const fs::path keep = pathIn(staging, earlierPrefix + name);
    fs::create_hard_link(target, keep, error);
    if (error)
        fs::copy_file(target, keep, error);
    if (error) {
        throw DataError(QStringLiteral("The earlier %1 could not be kept while the week files are "
                                       "replaced: %2")
                            .arg(name, reasonOf(error)));
    }
}

// Takes back a committed change whose undoing has begun: each new file already in place makes
// way for the earlier one, or goes where there was none. False when one could not.
bool finishUndoing(const QString& folder)
{
    const QString undoing = QDir(folder).filePath(undoingName);
    bool undone = true;
    for (const QString& name : weekFileNames) {
        std::error_code error;
        if (fs::exists(pathIn(undoing, name), error))
            continue; // never moved in: the earlier file is still in its place
        const fs::path target = pathIn(folder, name);
        const fs::path earlier = pathIn(undoing, earlierPrefix + name);
        const fs::path noEarlier = pathIn(undoing, noEarlierPrefix + name);
        if (fs::exists(earlier, error)) {
            fs::rename(earlier, target, error);
        } else if (fs::exists(noEarlier, error)) {
            fs::remove(target, error);
            if (!error)
                fs::remove(noEarlier, error);
        }
        undone = undone && !error;
    }
    std::error_code error;
    if (undone)
        fs::remove_all(pathOf(undoing), error);
    return undone;
}

// Puts the new files of a committed change in their places. When one cannot take its place,
// the change is taken back and a DataError says why.
void finishCommitted(const QString& folder)
{
    const QString committed = QDir(folder).filePath(committedName);
    for (const QString& name : weekFileNames) {
        const fs::path made = pathIn(committed, name);
        std::error_code error;
        if (!fs::exists(made, error))
            continue; // in its place already
        fs::rename(made, pathIn(folder, name), error);
        if (!error)
            continue;
        QString message = QStringLiteral("%1 could not be put in place in %2: %3")
                              .arg(name, QDir::toNativeSeparators(folder), reasonOf(error));
        std::error_code undo;
        fs::rename(pathOf(committed), pathIn(folder, undoingName), undo);
        if (undo || !finishUndoing(folder)) {
            message += QStringLiteral(". The earlier week files are kept in %1.")
                           .arg(QDir::toNativeSeparators(
                               QDir(folder).filePath(undo ? committedName : undoingName)));
        }
        throw DataError(message);
    }
    syncToDisk(pathOf(folder));
    std::error_code error;
    fs::remove_all(pathOf(committed), error);
}

// The table by which both files of one build name it.
Table buildTable(const QString& build)
{
    return Table{buildTableName, {Column{QStringLiteral("Id"), ColumnType::Text}}, {{build}}};
}

void writeLocked(const QString& folder, const WeekFileTables& tables, WeekFileFormat format)
{
    QTemporaryDir staging(QDir(folder).filePath(stagingPattern));
    if (!staging.isValid()) {
        throw DataError(QStringLiteral("No temporary folder could be made in %1: %2")
                            .arg(folder, staging.errorString()));
    }
    const QString build = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto write = [&](const QString& name, QList<Table> fileTables) {
        fileTables << buildTable(build);
        const QString path = staging.filePath(name);
        if (format == WeekFileFormat::Access)
            writeJetFile(path, fileTables);
        else
            writeSqliteTables(path, fileTables);
        syncToDisk(pathOf(path));
    };
    write(files::football, tables.football);
    write(files::teamList, tables.teamList);
    for (const QString& name : weekFileNames)
        keepEarlier(pathIn(folder, name), staging.path(), name);
    syncToDisk(pathOf(staging.path()));

    // The commit.
    std::error_code error;
    fs::rename(pathOf(staging.path()), pathIn(folder, committedName), error);
    if (error) {
        throw DataError(QStringLiteral("The week files could not be put in place in %1: %2")
                            .arg(QDir::toNativeSeparators(folder), reasonOf(error)));
    }
    staging.setAutoRemove(false);
    finishCommitted(folder);
}

// The folders that are missing on the way to folder, the deepest first.
QStringList missingFolders(const QString& folder)
{
    QStringList missing;
    for (QFileInfo path(QDir(folder).absolutePath()); !path.exists() && !path.isRoot();
         path = QFileInfo(path.absolutePath()))
        missing << path.absoluteFilePath();
    return missing;
}
} // namespace

void tidyWeekFolder(const QString& folder, const FolderLock&)
{
    std::error_code error;
    if (fs::exists(pathIn(folder, committedName), error))
        finishCommitted(folder);
    if (fs::exists(pathIn(folder, undoingName), error) && !finishUndoing(folder)) {
        throw DataError(QStringLiteral("The earlier week files could not be put back in %1; they "
                                       "are kept in %2.")
                            .arg(QDir::toNativeSeparators(folder),
                                 QDir::toNativeSeparators(QDir(folder).filePath(undoingName))));
    }
    // What is left is staging folders never committed, and files half-written. Names are
    // compared as text: a wildcard would build a regular expression, and PCRE2's JIT, at every
    // start.
    const QStringList folders =
        QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        if (name.startsWith(stagingPrefix))
            fs::remove_all(pathIn(folder, name), error);
    }
    SavedGamesStore::removeUnfinishedFiles(QDir(folder).filePath(files::savedGames));
}

void writeWeekFiles(const QString& folder, const WeekFileTables& tables, WeekFileFormat format)
{
    const QStringList made = missingFolders(folder);
    if (!QDir().mkpath(folder))
        throw DataError(QStringLiteral("The folder %1 could not be made.").arg(folder));
    try {
        const FolderLock lock(folder);
        tidyWeekFolder(folder, lock);
        writeLocked(folder, tables, format);
    } catch (...) {
        // A build that wrote nothing leaves no folder of its own behind.
        for (const QString& path : made)
            QDir().rmdir(path);
        throw;
    }
}

WeekFileFormat weekFileFormatOf(const QString& folder)
{
    return detectFileFormat(QDir(folder).filePath(files::football)) == FileFormat::Sqlite
               ? WeekFileFormat::Sqlite
               : WeekFileFormat::Access;
}

} // namespace quorvane

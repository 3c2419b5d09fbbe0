#include "weekfilewriter.h"

#include "dataerror.h"
#include "datafiles.h"
#include "fileformat.h"
#include "jetwriter.h"
#include "sqlitetables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quorvane {

namespace {
namespace fs = std::filesystem;

fs::path pathOf(const QString& path)
{
    return fs::path(QFile::encodeName(path).constData());
}

// A week file moved into its place, and where the file it replaced is kept meanwhile.
struct Replacement {
    fs::path target;
    fs::path earlier; // empty when there was no file under the name
};

// Puts every earlier file back under its name, removing the new files that had none. False
// when an earlier file could not be put back.
bool undo(const std::vector<Replacement>& done)
{
    bool undone = true;
    for (auto step = done.rbegin(); step != done.rend(); ++step) {
        std::error_code error;
        if (step->earlier.empty()) {
            fs::remove(step->target, error);
        } else {
            fs::rename(step->earlier, step->target, error);
            undone = undone && !error;
        }
    }
    return undone;
}

// Keeps a second name for the file at target, so that it can be put back after target has been
// replaced: a hard link, or a copy where the file system has none.
fs::path keepEarlier(const fs::path& target, const fs::path& keep)
{
    std::error_code error;
    if (!fs::is_regular_file(target, error))
        return {}; // nothing to keep; a folder in the way makes the rename fail
    fs::create_hard_link(target, keep, error);
    if (error)
        fs::copy_file(target, keep, error);
    if (error)
        throw fs::filesystem_error("", target, error);
    return keep;
}
} // namespace

void writeWeekFiles(const QString& folder, const WeekFileTables& tables, WeekFileFormat format)
{
    if (!QDir().mkpath(folder))
        throw DataError(QStringLiteral("The folder %1 could not be made.").arg(folder));
    QTemporaryDir staging(QDir(folder).filePath(QStringLiteral(".week-files-XXXXXX")));
    if (!staging.isValid()) {
        throw DataError(QStringLiteral("No temporary folder could be made in %1: %2")
                            .arg(folder, staging.errorString()));
    }

    const auto write = [format](const QString& path, const QList<Table>& fileTables) {
        if (format == WeekFileFormat::Access)
            writeJetFile(path, fileTables);
        else
            writeSqliteTables(path, fileTables);
    };
    write(staging.filePath(files::football), tables.football);
    write(staging.filePath(files::teamList), tables.teamList);

    // Each rename() replaces an earlier week file in one step; when the second fails, the first
    // is undone, so the folder holds either both new files or both earlier ones.
    std::vector<Replacement> done;
    for (const QString& name : {files::football, files::teamList}) {
        const fs::path target = pathOf(QDir(folder).filePath(name));
        try {
            const fs::path earlier =
                keepEarlier(target, pathOf(staging.filePath(QStringLiteral("earlier-") + name)));
            fs::rename(pathOf(staging.filePath(name)), target);
            done.push_back({target, earlier});
        } catch (const fs::filesystem_error& error) {
            QString message =
                QStringLiteral("%1 could not be put in place in %2: %3")
                    .arg(name, folder, QString::fromStdString(error.code().message()));
            if (!undo(done)) {
                staging.setAutoRemove(false);
                message += QStringLiteral(". The earlier week files are kept in %1.")
                               .arg(QDir::toNativeSeparators(staging.path()));
            }
            throw DataError(message);
        }
    }
}

WeekFileFormat weekFileFormatOf(const QString& folder)
{
    return detectFileFormat(QDir(folder).filePath(files::football)) == FileFormat::Sqlite
               ? WeekFileFormat::Sqlite
               : WeekFileFormat::Access;
}

} // namespace quorvane

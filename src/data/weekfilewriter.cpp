#include "weekfilewriter.h"

#include "dataerror.h"
#include "datafiles.h"
#include "jetwriter.h"
#include "sqlitetables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

namespace quorvane {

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

    // rename() replaces an earlier week file in one step.
    for (const QString& name : {files::football, files::teamList}) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(staging.filePath(name)).constData(),
                                QFile::encodeName(QDir(folder).filePath(name)).constData(), error);
        if (error) {
            throw DataError(QStringLiteral("%1 could not be put in place in %2: %3")
                                .arg(name, folder, QString::fromStdString(error.message())));
        }
    }
}

} // namespace quorvane

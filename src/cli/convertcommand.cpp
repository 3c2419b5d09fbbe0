#include "command.h"

#include "data/access/accessreader.h"
#include "data/dataerror.h"
#include "data/sqlitetables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvane::cli {

namespace {
// Removes the half-written copy (and any journal of it) unless the copy was finished.
class PartialFile {
public:
    explicit PartialFile(QString path) : m_path(std::move(path)) {}
    ~PartialFile()
    {
        if (m_kept)
            return;
        QFile::remove(m_path);
        QFile::remove(m_path + QStringLiteral("-journal"));
    }
    const QString& path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

void convert(const QString& accessPath, const QString& sqlitePath)
{
    if (QFileInfo::exists(sqlitePath) || QFileInfo(sqlitePath).isSymLink())
        throw DataError(QStringLiteral("%1 exists already.").arg(sqlitePath));
    const AccessReader reader(accessPath);
    QList<Table> tables;
    for (const QString& name : reader.tableNames())
        tables << reader.readTable(name);

    // Written under a temporary name beside the target, which appears only when complete.
    const QFileInfo target(sqlitePath);
    PartialFile partial(target.dir().filePath(QStringLiteral(".%1.%2.part")
                                                  .arg(target.fileName())
                                                  .arg(QCoreApplication::applicationPid())));
    writeSqliteTables(partial.path(), tables);
    if (!QFile::rename(partial.path(), sqlitePath))
        throw DataError(QStringLiteral("%1 could not be written.").arg(sqlitePath));
    partial.keep();
}
} // namespace

int runConvert(const QStringList& arguments)
{
    CommandLine line(arguments,
                     QStringLiteral("Copies every user table of the Access file IN, with its "
                                    "columns' types and its rows in order, into OUT, a new SQLite "
                                    "file. OUT must not exist yet; it appears only when the copy "
                                    "is complete."),
                     {QStringLiteral("IN"), QStringLiteral("OUT")});
    return line.run([&] {
        const QStringList positional = line.positionalArguments();
        try {
            convert(positional.at(0), positional.at(1));
        } catch (const DataError&) {
            throw;
        } catch (const std::exception& error) {
            throw DataError(QStringLiteral("%1 could not be converted: %2")
                                .arg(positional.at(0), QString::fromLocal8Bit(error.what())));
        }
        return exitStatus::success;
    });
}

} // namespace quorvane::cli

#include "command.h"

#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/fileformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

namespace quorvane::cli {

namespace {
// How a run of the conversion child ended.
enum class ChildEnd {
    Converted,  // OUT is complete
    Refused,    // the child said why on standard error and exited with 1
    Crashed,    // it crashed, exited otherwise, or ran past the time limit and was killed
    NotStarted, // no process could be started
};

// Runs "quorvane-convert IN OUT" and waits for it at most timeLimit. What the child says on
// standard error is passed on as this command's own message.
ChildEnd runConversionChild(const QString& accessPath, const QString& sqlitePath,
                            std::chrono::milliseconds timeLimit)
{
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(AccessConverter::defaultConverterPath(), {accessPath, sqlitePath});
    if (!child.waitForStarted())
        return ChildEnd::NotStarted;
    // However it ends; QProcess keeps what the child writes while it waits.
    const auto passOnMessage = qScopeGuard([&] {
        const QString message = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
        if (!message.isEmpty())
            printMessage(message);
    });
    if (!child.waitForFinished(static_cast<int>(timeLimit.count()))) {
        child.kill();
        child.waitForFinished();
        return ChildEnd::Crashed;
    }
    if (child.exitStatus() != QProcess::NormalExit)
        return ChildEnd::Crashed;
    switch (child.exitCode()) {
    case exitStatus::success:
        return ChildEnd::Converted;
    case exitStatus::dataError:
        return ChildEnd::Refused;
    default:
        return ChildEnd::Crashed;
    }
}

// Removes the half-written copy unless the copy was finished.
class PartialFile {
public:
    explicit PartialFile(QString path) : m_path(std::move(path)) {}
    ~PartialFile()
    {
        if (!m_kept)
            QFile::remove(m_path);
    }
    const QString& path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

// Long enough for any sound file (a million rows take a few seconds), short enough that a
// file on which libmdb loops for ever is given up: half a minute, and a second more for each
// MiB of the file.
std::chrono::milliseconds timeLimitFor(const QString& accessPath)
{
    const qint64 mebibytes = QFileInfo(accessPath).size() / (qint64{1024} * 1024);
    return std::chrono::seconds(30) + std::chrono::seconds(mebibytes);
}

// libmdb runs in a child process, so that a file that crashes it or makes it loop ends in a
// message. The child says itself why it refused a file; only a crash needs words here.
int convert(const QString& accessPath, const QString& sqlitePath)
{
    if (QFileInfo::exists(sqlitePath) || QFileInfo(sqlitePath).isSymLink())
        throw DataError(QStringLiteral("%1 exists already.").arg(sqlitePath));

    // Written under a temporary name beside the target, which appears only when complete.
    const QFileInfo target(sqlitePath);
    if (!target.dir().exists()) {
        throw DataError(QStringLiteral("%1 could not be written: there is no folder %2.")
                            .arg(sqlitePath, QDir::toNativeSeparators(target.absolutePath())));
    }
    PartialFile partial(target.dir().filePath(QStringLiteral(".%1.%2.part")
                                                  .arg(target.fileName())
                                                  .arg(QCoreApplication::applicationPid())));
    switch (runConversionChild(accessPath, partial.path(), timeLimitFor(accessPath))) {
    case ChildEnd::Converted:
        break;
    case ChildEnd::Refused:
        return exitStatus::dataError;
    case ChildEnd::Crashed:
        throw DataError(damagedFileMessage(accessPath, QStringLiteral("an Access file")));
    case ChildEnd::NotStarted:
        throw DataError(QStringLiteral("%1 could not be converted: no process could be started.")
                            .arg(accessPath));
    }
    if (!QFile::rename(partial.path(), sqlitePath))
        throw DataError(QStringLiteral("%1 could not be written.").arg(sqlitePath));
    partial.keep();
    return exitStatus::success;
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
        return convert(positional.at(0), positional.at(1));
    });
}

} // namespace quorvane::cli

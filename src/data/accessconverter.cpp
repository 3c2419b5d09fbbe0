#include "accessconverter.h"

#include "dataerror.h"
#include "fileformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quorvane {

AccessConverter::AccessConverter(QString toolPath, std::chrono::milliseconds timeLimit)
    : m_toolPath(std::move(toolPath)), m_timeLimit(timeLimit)
{
}

QString AccessConverter::defaultToolPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane-data"));
}

QString AccessConverter::convert(const QString& accessPath, const QString& kind)
{
    const QFileInfo source(accessPath);
    const QString key = source.absoluteFilePath();
    const auto cached = m_copies.constFind(key);
    if (cached != m_copies.constEnd() && cached->size == source.size() &&
        cached->modified == source.lastModified())
        return cached->path;

    const QString damaged = damagedFileMessage(source.fileName(), kind);
    if (!m_folder.isValid())
        throw DataError(damaged + QStringLiteral(" (No temporary folder could be made.)"));

    QString target = m_folder.filePath(QStringLiteral("copy-%1.sqlite").arg(++m_converted));
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(m_toolPath, {QStringLiteral("convert"), key, target});
    if (!child.waitForStarted()) {
        throw DataError(QStringLiteral("%1 could not be read: the helper program %2 did not start.")
                            .arg(source.fileName(), m_toolPath));
    }
    if (!child.waitForFinished(static_cast<int>(m_timeLimit.count()))) {
        child.kill();
        child.waitForFinished();
        QFile::remove(target);
        throw DataError(damaged);
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        QFile::remove(target);
        throw DataError(damaged);
    }
    m_copies.insert(key, Copy{source.size(), source.lastModified(), target});
    return target;
}

} // namespace quorvane

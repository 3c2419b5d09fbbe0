#include "accessconverter.h"

#include "dataerror.h"
#include "fileformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quorvane {

ConversionEnd runConversionChild(const QString& toolPath, const QString& accessPath,
                                 const QString& sqlitePath, std::chrono::milliseconds timeLimit,
                                 ChildErrors errors)
{
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    if (errors == ChildErrors::Forwarded)
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        child.setStandardErrorFile(QProcess::nullDevice());
    child.start(toolPath, {conversionChildCommand, accessPath, sqlitePath});
    if (!child.waitForStarted())
        return ConversionEnd::NotStarted;
    if (!child.waitForFinished(static_cast<int>(timeLimit.count()))) {
        child.kill();
        child.waitForFinished();
        return ConversionEnd::Crashed;
    }
    if (child.exitStatus() != QProcess::NormalExit)
        return ConversionEnd::Crashed;
    switch (child.exitCode()) {
    case 0:
        return ConversionEnd::Converted;
    case 1:
        return ConversionEnd::Refused;
    default:
        return ConversionEnd::Crashed;
    }
}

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

    const QString target = m_folder.filePath(QStringLiteral("copy-%1.sqlite").arg(++m_converted));
    switch (runConversionChild(m_toolPath, key, target, m_timeLimit, ChildErrors::Discarded)) {
    case ConversionEnd::Converted:
        break;
    case ConversionEnd::NotStarted:
        throw DataError(QStringLiteral("%1 could not be read: the helper program %2 did not start.")
                            .arg(source.fileName(), m_toolPath));
    case ConversionEnd::Refused:
    case ConversionEnd::Crashed:
        QFile::remove(target);
        throw DataError(damaged);
    }
    m_copies.insert(key, Copy{source.size(), source.lastModified(), target});
    return target;
}

} // namespace quorvane

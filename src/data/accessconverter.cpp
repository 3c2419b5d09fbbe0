#include "accessconverter.h"

#include "dataerror.h"
#include "fileformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quorvane {

AccessConverter::AccessConverter(QString toolPath, std::chrono::milliseconds timeLimit,
                                 QString cacheFolder)
    : m_toolPath(std::move(toolPath)), m_timeLimit(timeLimit), m_cache(std::move(cacheFolder))
{
}

AccessConverter::~AccessConverter() = default;

QString AccessConverter::defaultToolPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane-data"));
}

QString AccessConverter::convert(const QString& accessPath, const QString& kind)
{
    const QFileInfo source(accessPath);
    const QString sourcePath = source.absoluteFilePath();
    const auto known = m_copies.constFind(sourcePath);
    if (known != m_copies.constEnd() && known->size == source.size() &&
        known->modified == source.lastModified())
        return known->path;

    const QString key = ConversionCache::keyOf(source);
    QString copy = m_cache.find(key);
    if (copy.isEmpty()) {
        const QString target = targetPath();
        if (target.isEmpty()) {
            throw DataError(damagedFileMessage(source.fileName(), kind) +
                            QStringLiteral(" (No temporary folder could be made.)"));
        }
        runConverter(source, target, kind);
        // A file changed while it was being converted must not be kept under its old key.
        const QFileInfo after(sourcePath);
        const bool unchanged =
            after.size() == source.size() && after.lastModified() == source.lastModified();
        copy = unchanged ? m_cache.store(target, key) : target;
    }
    m_copies.insert(sourcePath, Copy{source.size(), source.lastModified(), copy});
    return copy;
}

QString AccessConverter::targetPath()
{
    const QString incoming = m_cache.incomingPath();
    if (!incoming.isEmpty())
        return incoming;
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        return {};
    return m_folder->filePath(QStringLiteral("copy-%1.sqlite").arg(++m_converted));
}

void AccessConverter::runConverter(const QFileInfo& source, const QString& target,
                                   const QString& kind) const
{
    const QString damaged = damagedFileMessage(source.fileName(), kind);
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(m_toolPath, {QStringLiteral("convert"), source.absoluteFilePath(), target});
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
}

} // namespace quorvane

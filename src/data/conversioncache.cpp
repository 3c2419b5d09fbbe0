#include "conversioncache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quorvane {

namespace {
// Part of every key: raised whenever the converter starts writing its copies differently, so
// that copies made the old way are no longer found and simply age out.
const QString copyFormat = QStringLiteral("1");
const QString entrySuffix = QStringLiteral(".sqlite");
const QString incomingPrefix = QStringLiteral(".incoming-");
// A copy still unfinished after this long belongs to a run that ended before it was done.
constexpr qint64 abandonedAfterSeconds = qint64(60) * 60;

// BLAKE2b hashes several times faster than SHA-256, and every start hashes the week's files.
QString hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

// Enough of an entry's own hash to tell a damaged entry from a sound one.
QString digestOf(const QString& path)
{
    return hashOf(path).left(16);
}

// Marks an entry as just used, so that the entries in use are the last to go.
void touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}
} // namespace

ConversionCache::ConversionCache(QString folder) : m_folder(std::move(folder)) {}

QString ConversionCache::defaultFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("conversions"));
}

QString ConversionCache::keyOf(const QFileInfo& source)
{
    const QString content = hashOf(source.absoluteFilePath());
    if (content.isEmpty())
        return {};
    return QStringLiteral("%1-%2-%3-%4")
        .arg(copyFormat, content)
        .arg(source.size())
        .arg(source.lastModified().toMSecsSinceEpoch());
}

QString ConversionCache::find(const QString& key)
{
    if (m_folder.isEmpty() || key.isEmpty())
        return {};
    const QDir folder(m_folder);
    const QString prefix = key + QLatin1Char('.');
    // Matched by hand: a wildcard filter would build a regular expression on every start.
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (!name.startsWith(prefix) || !name.endsWith(entrySuffix))
            continue;
        QString path = folder.filePath(name);
        const QString digest =
            name.mid(prefix.size(), name.size() - prefix.size() - entrySuffix.size());
        if (digestOf(path) == digest) {
            touch(path);
            return path;
        }
        QFile::remove(path); // damaged since it was written: made afresh by the caller
    }
    return {};
}

QString ConversionCache::incomingPath()
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return {};
    const QDir folder(m_folder);
    QString path;
    do {
        path = folder.filePath(QStringLiteral("%1%2-%3")
                                   .arg(incomingPrefix)
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(++m_incoming));
    } while (QFileInfo::exists(path));
    return path;
}

QString ConversionCache::store(const QString& incomingPath, const QString& key)
{
    const QString digest = digestOf(incomingPath);
    if (m_folder.isEmpty() || key.isEmpty() || digest.isEmpty())
        return incomingPath;
    QString entry = QDir(m_folder).filePath(key + QLatin1Char('.') + digest + entrySuffix);
    if (QFileInfo::exists(entry)) {
        // Another run made the same copy meanwhile.
        QFile::remove(incomingPath);
        return entry;
    }
    if (!QFile::rename(incomingPath, entry))
        return incomingPath;
    removeOldEntries();
    return entry;
}

void ConversionCache::removeOldEntries() const
{
    const QDir folder(m_folder);
    qsizetype entries = 0; // newest first
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Time)) {
        if (file.fileName().endsWith(entrySuffix) && ++entries > keptEntries)
            QFile::remove(file.absoluteFilePath());
    }

    const QDateTime abandoned = QDateTime::currentDateTimeUtc().addSecs(-abandonedAfterSeconds);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!file.fileName().endsWith(entrySuffix) && file.lastModified() < abandoned)
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace quorvane

/*
 * Starts a converter process for each Access file without a current outcome in m_copies, and
 * records how it ended. convertAll tries the cache first, launches a child for each miss and only
 * then waits, so the children work side by side. convert runs it for a single path and turns the
 * recorded outcome into a path or a DataError. Failures are recorded too, so a file is tried again
 * only once its size or time changes.
 */
#include "accessconverter.h"

#include "dataerror.h"
#include "fileformat.h"
#include "installpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <vector>

namespace quorvane {

// One child at work on one file.
struct AccessConverter::Conversion {
    QFileInfo source;
    QString key; // in the conversion cache
    QString target;
    std::unique_ptr<QProcess> child;
};

AccessConverter::AccessConverter(QString converterPath, std::chrono::milliseconds timeLimit,
                                 QString cacheFolder)
    : m_converterPath(std::move(converterPath)), m_timeLimit(timeLimit),
      m_cache(std::move(cacheFolder))
{
}

AccessConverter::~AccessConverter() = default;

QString AccessConverter::defaultConverterPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromLatin1(installPaths::helpersFromPrograms) +
                  QStringLiteral("/quorvane-convert"));
}

void AccessConverter::convertAll(const QStringList& accessPaths)
{
    std::vector<Conversion> running;
    for (const QString& path : accessPaths) {
        const QFileInfo source(QFileInfo(path).absoluteFilePath());
        if (isKnown(source))
            continue;
        // An unreadable source gives an empty key, which find() never matches and store() never
        // files; the child still runs and its exit decides.
        const QString key = ConversionCache::keyOf(source);
        const QString kept = m_cache.find(key);
        if (!kept.isEmpty()) {
            remember(source, Outcome::Converted, kept);
            continue;
        }
        const QString target = targetPath();
        if (target.isEmpty()) {
            remember(source, Outcome::NoFolder);
            continue;
        }
        auto child = std::make_unique<QProcess>();
        child->setStandardOutputFile(QProcess::nullDevice());
        child->setStandardErrorFile(QProcess::nullDevice());
        child->start(m_converterPath, {source.absoluteFilePath(), target});
        running.push_back(Conversion{source, key, target, std::move(child)});
    }
    // One deadline for the whole batch: with 30 s, a first child that takes 20 s leaves the next
    // 10 s, not a fresh 30.
    const QDeadlineTimer deadline(m_timeLimit);
    for (Conversion& conversion : running)
        finish(conversion, deadline);
}

void AccessConverter::finish(Conversion& conversion, const QDeadlineTimer& deadline)
{
    QProcess& child = *conversion.child;
    if (!child.waitForStarted()) {
        remember(conversion.source, Outcome::NotStarted);
        return;
    }
    // A negative time would mean waiting without limit, hence the clamp to zero.
    if (!child.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 0)))) {
        child.kill();
        child.waitForFinished();
    }
    // waitForFinished() also returns false for a child that had already ended, so state and exit
    // status decide here. A killed child counts as Damaged.
    if (child.state() != QProcess::NotRunning || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        QFile::remove(conversion.target);
        remember(conversion.source, Outcome::Damaged);
        return;
    }
    // A file changed while it was being converted must not be kept under its old key.
    const QFileInfo after(conversion.source.absoluteFilePath());
    // QFileInfo caches what it has read, so only the fresh one can show a change.
    const bool unchanged = after.size() == conversion.source.size() &&
                           after.lastModified() == conversion.source.lastModified();
    // A changed file's copy serves under its incoming path; the old size and time recorded with it
    // make the next call convert again.
    remember(conversion.source, Outcome::Converted,
             unchanged ? m_cache.store(conversion.target, conversion.key) : conversion.target);
}

QString AccessConverter::convert(const QString& accessPath, const QString& kind)
{
    convertAll({accessPath});
    const QFileInfo source(accessPath);
    // convertAll has left an entry by now; a default Copy would pass for Converted with an empty
    // path.
    const Copy copy = m_copies.value(source.absoluteFilePath());
    const QString damaged = damagedFileMessage(source.fileName(), kind);
    switch (copy.outcome) {
    case Outcome::Converted:
        break;
    case Outcome::NoFolder:
        throw DataError(damaged + QStringLiteral(" (No temporary folder could be made.)"));
    case Outcome::NotStarted:
        throw DataError(QStringLiteral("%1 could not be read: the helper program %2 did not start.")
                            .arg(source.fileName(), m_converterPath));
    case Outcome::Damaged:
        throw DataError(damaged);
    }
    return copy.path;
}

bool AccessConverter::isKnown(const QFileInfo& source) const
{
    const auto known = m_copies.constFind(source.absoluteFilePath());
    return known != m_copies.constEnd() && known->size == source.size() &&
           known->modified == source.lastModified();
}

void AccessConverter::remember(const QFileInfo& source, Outcome outcome, const QString& path)
{
    m_copies.insert(source.absoluteFilePath(),
                    Copy{source.size(), source.lastModified(), outcome, path});
}

QString AccessConverter::targetPath()
{
    QString incoming = m_cache.incomingPath();
    if (!incoming.isEmpty())
        return incoming;
    // Made once: a folder that failed stays invalid and is not tried again.
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        return {};
    return m_folder->filePath(QStringLiteral("copy-%1.sqlite").arg(++m_converted));
}

} // namespace quorvane

/*
 * Tells a file's format from its first bytes and words the messages for files that cannot be used.
 * Missing files and folders are sorted out before opening, so a failure to open counts as Unknown.
 */
#include "fileformat.h"

#include <QFile>
#include <QFileInfo>

namespace quorvane {

FileFormat detectFileFormat(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileFormat::Missing;
    if (info.isDir())
        return FileFormat::Folder;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFormat::Unknown;
    // Enough for both signatures: 16 bytes for SQLite, its closing zero byte included, and 4 + 15
    // for Access. A shorter file simply matches neither.
    const QByteArray head = file.read(20);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileFormat::Sqlite;
    const QByteArray jetMagic = head.mid(4, 15);
    if (jetMagic == "Standard Jet DB" || jetMagic == "Standard ACE DB")
        return FileFormat::Jet;
    return FileFormat::Unknown;
}

QString damagedFileMessage(const QString& fileName, const QString& kind)
{
    return QStringLiteral("%1 is damaged or is not %2.").arg(fileName, kind);
}

QString folderInPlaceMessage(const QString& fileName, const QString& kind)
{
    return QStringLiteral("%1 is a folder, not %2.").arg(fileName, kind);
}

QString missingFileMessage(const QString& fileName, const QString& folder)
{
    return QStringLiteral("%1 was not found in the folder %2.").arg(fileName, folder);
}

} // namespace quorvane

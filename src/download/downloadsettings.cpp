/*
 * Puts the default folder for kept copies under Qt's cache location, or gives an empty path when
 * there is none.
 */
#include "downloadsettings.h"

#include <QDir>
#include <QStandardPaths>

namespace quorvane {

QString DownloadSettings::defaultCacheFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("downloads"));
}

} // namespace quorvane

#include "settingsstore.h"

#include "dataerror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace quorvane {

namespace {
QString settingName(const QString& section, const QString& key)
{
    // QSettings takes the part before the slash as the INI group: "Window" and "Width" give
    // "Window/Width".
    return section + QLatin1Char('/') + key;
}
} // namespace

QString ReadSetting(const QString& application, const QString& section, const QString& key)
{
    return openSettings(application)->value(settingName(section, key), QString()).toString();
}

void WriteSetting(const QString& application, const QString& section, const QString& key,
                  const QString& value)
{
    const std::unique_ptr<QSettings> settings = openSettings(application);
    settings->setValue(settingName(section, key), value);
    saveSettings(*settings);
}

std::unique_ptr<QSettings> openSettings(const QString& application)
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, application,
                                       application);
}

namespace {
// QSettings writes its file under a lock file beside it, which holds the writer's process id. A
// lock that holds none was left by a writer killed between making it and writing it: the next
// writers would wait out its age before they took it over. A live writer fills it at once.
void takeOverEmptyLock(const QString& settingsFile)
{
    const QFileInfo lock(settingsFile + QStringLiteral(".lock"));
    constexpr qint64 momentsAfterMaking = 1000; // milliseconds
    if (lock.isFile() && lock.size() == 0 &&
        lock.lastModified().msecsTo(QDateTime::currentDateTime()) > momentsAfterMaking)
        QFile::remove(lock.filePath());
}
} // namespace

void saveSettings(QSettings& settings)
{
    takeOverEmptyLock(settings.fileName());
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw DataError(QStringLiteral("The settings file %1 could not be written.")
                            .arg(QDir::toNativeSeparators(settings.fileName())));
    }
}

} // namespace quorvane

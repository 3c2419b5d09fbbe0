/*
 * Keeps text values in a per-user INI file, opening a QSettings for each read or write and holding
 * none between calls. A write runs openSettings, setValue and saveSettings in that order.
 */
#include "settingsstore.h"

#include "dataerror.h"

#include <QDir>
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

void saveSettings(QSettings& settings)
{
    // setValue changes only memory; status tells whether the file was written only once sync has
    // tried it.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw DataError(QStringLiteral("The settings file %1 could not be written.")
                            .arg(QDir::toNativeSeparators(settings.fileName())));
    }
}

} // namespace quorvane

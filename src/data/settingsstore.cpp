#include "settingsstore.h"

#include <QSettings>

namespace quorvane {

namespace {
QString settingName(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString ReadSetting(const QString& application, const QString& section, const QString& key)
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, application, application);
    return settings.value(settingName(section, key), QString()).toString();
}

void WriteSetting(const QString& application, const QString& section, const QString& key,
                  const QString& value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, application, application);
    settings.setValue(settingName(section, key), value);
    settings.sync();
}

} // namespace quorvane

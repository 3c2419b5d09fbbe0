#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace quorvane {

// The per-user settings: text values addressed by application, section and key, kept in an
// INI file in the user's configuration folder.
// A key that was never written reads as the empty string.
QString ReadSetting(const QString& application, const QString& section, const QString& key);
// Throws a DataError naming the settings file when the value could not be written.
void WriteSetting(const QString& application, const QString& section, const QString& key,
                  const QString& value);

// The settings file of application, for reading or writing several values together.
std::unique_ptr<QSettings> openSettings(const QString& application);
// Writes out what was changed in settings, all together; throws a DataError naming the file
// when it could not be written.
void saveSettings(QSettings& settings);

} // namespace quorvane

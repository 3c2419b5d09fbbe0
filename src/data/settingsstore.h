#pragma once

#include <QString>

namespace quorvane {

// The per-user settings: text values addressed by application, section and key, kept in an
// INI file in the user's configuration folder.
// A key that was never written reads as the empty string.
QString ReadSetting(const QString& application, const QString& section, const QString& key);
void WriteSetting(const QString& application, const QString& section, const QString& key,
                  const QString& value);

} // namespace quorvane

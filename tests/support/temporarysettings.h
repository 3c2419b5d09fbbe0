#pragma once

#include "data/settingsstore.h"
#include "savedgames/rememberedweeks.h"

#include <QSettings>
#include <QTemporaryDir>

// The user's settings in a temporary folder of their own, for as long as the object lives:
// no folder has been opened and no week remembered before.
class TemporarySettings {
public:
    TemporarySettings()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }

    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

// "CurWk", the week the program remembers, as the settings hold it.
inline QString rememberedWeek()
{
    using namespace quorvane;
    return ReadSetting(weekSetting::application, weekSetting::section, weekSetting::key);
}

inline void rememberWeek(const QString& week)
{
    using namespace quorvane;
    WriteSetting(weekSetting::application, weekSetting::section, weekSetting::key, week);
}

/*
 * Keeps the week of each opened folder in the application's settings, and the last folder's week
 * in a key of its own as well. The constructor loads both, weekOf tries the last folder before the
 * list, and remember moves a folder to the front and saves. RememberedResults uses the same
 * settings under other section names.
 */
#include "rememberedweeks.h"

#include "data/settingsstore.h"
#include "data/weekfolder.h"

#include <QFileInfo>
#include <QSettings>

namespace quorvane {

namespace {
const QString folderField = QStringLiteral("Folder");
const QString weekField = QStringLiteral("Week");

// QSettings reads the slash as group and key, so CurWk becomes "Settings/CurWk".
QString settingName(const QString& key)
{
    return weekSetting::section + QLatin1Char('/') + key;
}
} // namespace

RememberedWeeks::RememberedWeeks()
{
    const auto settings = openSettings(weekSetting::application);
    m_week = settings->value(settingName(weekSetting::key), QString()).toString();
    m_lastFolder = settings->value(settingName(weekSetting::folderKey), QString()).toString();
    const int count = settings->beginReadArray(weekSetting::foldersSection);
    for (int i = 0; i < count; ++i) {
        settings->setArrayIndex(i);
        const QString path = settings->value(folderField).toString();
        if (!path.isEmpty())
            m_folders << Folder{path, settings->value(weekField).toString()};
    }
    settings->endArray();
}

QString RememberedWeeks::weekOf(const QString& folder) const
{
    const QString name = folderIdentity(folder);
    // With no last folder stored, any folder asked about gets m_week, and the list is not looked
    // at.
    if (m_lastFolder.isEmpty() || m_lastFolder == name)
        return m_week;
    for (const Folder& known : m_folders) {
        if (known.path == name)
            return known.week;
    }
    return {};
}

void RememberedWeeks::remember(const QString& folder, const QString& week)
{
    const QString name = folderIdentity(folder);
    // A known folder moves to the front: remembering C in A, B, C gives C, A, B.
    QList<Folder> folders{Folder{name, week}};
    for (const Folder& known : m_folders) {
        if (known.path != name && folders.size() < keptFolders)
            folders << known;
    }
    // The lists compare in order, so going back to an older folder is written even if its week is
    // the same.
    if (week == m_week && name == m_lastFolder && folders == m_folders)
        return;

    const auto settings = openSettings(weekSetting::application);
    settings->setValue(settingName(weekSetting::key), week);
    settings->setValue(settingName(weekSetting::folderKey), name);
    settings->remove(weekSetting::foldersSection);
    settings->beginWriteArray(weekSetting::foldersSection, int(folders.size()));
    for (int i = 0; i < folders.size(); ++i) {
        settings->setArrayIndex(i);
        settings->setValue(folderField, folders[i].path);
        settings->setValue(weekField, folders[i].week);
    }
    settings->endArray();
    saveSettings(*settings);
    // Follows the save, so a DataError leaves the members unchanged.
    m_week = week;
    m_lastFolder = name;
    m_folders = folders;
}

QStringList RememberedWeeks::recentFolders(int count) const
{
    QStringList recent;
    for (const Folder& known : m_folders) {
        if (recent.size() == count)
            break;
        // A folder that is gone does not use up a place: with count 3 and the second one missing,
        // the fourth is taken. It stays in m_folders, so it is offered again once it is back.
        if (QFileInfo(known.path).isDir())
            recent << known.path;
    }
    return recent;
}

} // namespace quorvane

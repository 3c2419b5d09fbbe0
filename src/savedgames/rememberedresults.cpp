/*
 * Keeps in the application's settings which results source and season belong to a week folder, and
 * which sources were used lately. The constructor reads both arrays, sourceOf answers from memory
 * alone, and remember rebuilds both lists and writes them whole. Folders go through folderIdentity
 * before they are compared or stored, so lookups and entries use the same form of a path.
 */
#include "rememberedresults.h"

#include "data/settingsstore.h"
#include "data/weekfolder.h"
#include "rememberedweeks.h"

#include <QSettings>

namespace quorvane {

namespace {
const QString foldersSection = QStringLiteral("ResultsFolders");
const QString recentSection = QStringLiteral("RecentResults");
const QString folderField = QStringLiteral("Folder");
// Used in both arrays: next to a folder in the first, alone in the second.
const QString sourceField = QStringLiteral("Source");
const QString seasonField = QStringLiteral("Season");
} // namespace

RememberedResults::RememberedResults()
{
    const auto settings = openSettings(weekSetting::application);
    const int folders = settings->beginReadArray(foldersSection);
    for (int i = 0; i < folders; ++i) {
        settings->setArrayIndex(i);
        Folder folder{settings->value(folderField).toString(),
                      {settings->value(sourceField).toString(),
                       settings->value(seasonField).toString().toInt()}};
        // An entry lacking its folder or source is dropped, while a season that is not a number is
        // read as 0.
        if (!folder.path.isEmpty() && !folder.source.source.isEmpty())
            m_folders << folder;
    }
    settings->endArray();
    const int sources = settings->beginReadArray(recentSection);
    for (int i = 0; i < sources; ++i) {
        settings->setArrayIndex(i);
        const QString source = settings->value(sourceField).toString();
        if (!source.isEmpty() && !m_recent.contains(source))
            m_recent << source;
    }
    settings->endArray();
}

std::optional<RememberedResults::Source> RememberedResults::sourceOf(const QString& folder) const
{
    const QString name = folderIdentity(folder);
    for (const Folder& known : m_folders) {
        if (known.path == name)
            return known.source;
    }
    return std::nullopt;
}

void RememberedResults::remember(const QString& folder, const Source& source)
{
    const QString name = folderIdentity(folder);
    // The folder's new entry goes first and its old one is skipped below. With 30 folders kept, a
    // new one leaves room for 29 of them and the last drops out.
    QList<Folder> folders{Folder{name, source}};
    for (const Folder& known : std::as_const(m_folders)) {
        if (known.path != name && folders.size() < keptFolders)
            folders << known;
    }
    QStringList recent{source.source};
    for (const QString& used : std::as_const(m_recent)) {
        if (used != source.source && recent.size() < keptSources)
            recent << used;
    }

    const auto settings = openSettings(weekSetting::application);
    // Clears the old array first, as entries beyond a shorter new one would otherwise stay in the
    // settings.
    settings->remove(foldersSection);
    settings->beginWriteArray(foldersSection, int(folders.size()));
    for (int i = 0; i < folders.size(); ++i) {
        settings->setArrayIndex(i);
        settings->setValue(folderField, folders[i].path);
        settings->setValue(sourceField, folders[i].source.source);
        settings->setValue(seasonField, QString::number(folders[i].source.season));
    }
    settings->endArray();
    settings->remove(recentSection);
    settings->beginWriteArray(recentSection, int(recent.size()));
    for (int i = 0; i < recent.size(); ++i) {
        settings->setArrayIndex(i);
        settings->setValue(sourceField, recent[i]);
    }
    settings->endArray();
    saveSettings(*settings);
    // Taken over only after saveSettings, so a DataError thrown there leaves the lists in memory
    // as they were.
    m_folders = folders;
    m_recent = recent;
}

} // namespace quorvane

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane {

// Where the week of the last kept saved-games list is remembered.
namespace weekSetting {
inline const QString application = QStringLiteral("Orvexa");
inline const QString section = QStringLiteral("Settings");
inline const QString key = QStringLiteral("CurWk");
// The folder whose week "CurWk" holds.
inline const QString folderKey = QStringLiteral("CurWkFolder");
// Every week folder opened, the most recent first, each with its week.
inline const QString foldersSection = QStringLiteral("WeekFolders");
} // namespace weekSetting

// The weeks of the week folders the program opened, as the settings keep them. "CurWk" holds
// the week of the folder opened last and "CurWkFolder" names that folder; the list holds the
// week of every folder opened, the most recent first. A "CurWk" without a folder was written
// before folders were remembered: it belongs to whichever folder is opened next. Folders are
// known by their canonical path.
class RememberedWeeks {
public:
    // Reads what the settings hold now.
    RememberedWeeks();

    // The week remembered for folder, as it was written; empty when there is none.
    QString weekOf(const QString& folder) const;
    // Remembers week for folder, as the folder opened last. Writes only when something changes;
    // a DataError names the settings file when it cannot be written, and then nothing is
    // remembered.
    void remember(const QString& folder, const QString& week);

    // The folder opened last; empty when none is remembered.
    QString lastFolder() const { return m_lastFolder; }
    // The folders opened that are still there, the most recent first, at most count of them.
    QStringList recentFolders(int count) const;

    // How many folders the list keeps; the least recent goes first.
    static constexpr int keptFolders = 30;

private:
    struct Folder {
        QString path;
        QString week;
        bool operator==(const Folder&) const = default;
    };

    QString m_week;       // "CurWk"
    QString m_lastFolder; // "CurWkFolder"
    QList<Folder> m_folders;
};

} // namespace quorvane

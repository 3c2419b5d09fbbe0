#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane {

// Where the week folders made from results get them, as the settings keep it: each folder's
// results source and season, and the sources used lately, the most recent first. Folders are
// known as the remembered weeks know them.
class RememberedResults {
public:
    struct Source {
        QString source; // a results file's path or a web address
        int season = 0;
        bool operator==(const Source&) const = default;
    };

    // Reads what the settings hold now.
    RememberedResults();

    // The source remembered for folder, or nothing.
    std::optional<Source> sourceOf(const QString& folder) const;
    // The sources used, the most recent first.
    const QStringList& recentSources() const { return m_recent; }

    // Remembers the source for folder, and as the one used last. A DataError names the
    // settings file when it cannot be written, and then nothing is remembered.
    void remember(const QString& folder, const Source& source);

    // How many folders and how many recent sources are kept; the least recent go first.
    static constexpr int keptFolders = 30;
    static constexpr int keptSources = 8;

private:
    struct Folder {
        QString path;
        Source source;
    };

    QList<Folder> m_folders;
    QStringList m_recent;
};

} // namespace quorvane

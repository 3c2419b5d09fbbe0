#pragma once

#include <QFileInfo>
#include <QString>

namespace quorvane {

// Converted copies of Access files, kept between runs in the user's cache folder so that a
// week already converted opens at once. An entry is named by the key of the file it was made
// from (a hash of that file's content, its size and its modification time) and by a hash of
// its own content, so that a file that changed gets a new entry and an entry that was damaged
// since it was written is told apart, removed and made afresh. Entries are written under a
// temporary name and renamed when complete; only the most recently used few are kept.
class ConversionCache {
public:
    // An empty folder stands for no cache: nothing is found and nothing is kept.
    explicit ConversionCache(QString folder);

    // "conversions" in the user's cache folder.
    static QString defaultFolder();

    // The key of the file as it is now; empty when it cannot be read. Reads the file once.
    static QString keyOf(const QFileInfo& source);

    // The path of a sound entry for key, or an empty string when there is none.
    QString find(const QString& key);

    // A path in the cache folder nothing else uses, for a copy being made; empty when the
    // folder cannot be used.
    QString incomingPath();

    // Takes the complete copy at incomingPath in as the entry for key and returns the entry's
    // path, or incomingPath itself when it cannot be kept.
    QString store(const QString& incomingPath, const QString& key);

    // How many entries are kept; older ones are removed when a new one is stored.
    static constexpr int keptEntries = 16;

private:
    void removeOldEntries() const;

    QString m_folder;
    int m_incoming = 0;
};

} // namespace quorvane

#pragma once

#include <QString>
#include <chrono>

namespace quorvane {

// How a file is downloaded.
struct DownloadSettings {
    // How long the server may send nothing before the download is given up.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    // How long the whole download may take, however steadily the server sends.
    std::chrono::milliseconds deadline = defaultDeadline;
    // The most bytes a file may have; a larger one is refused.
    qint64 sizeLimit = qint64(64) * 1024 * 1024;
    // Where the last good copies are kept: "downloads" in the user's cache folder.
    QString cacheFolder = defaultCacheFolder();

    static QString defaultCacheFolder();
    static constexpr std::chrono::milliseconds defaultDeadline = std::chrono::minutes(2);
};

// How a download ended.
struct DownloadOutcome {
    enum class Kind {
        Running,
        Downloaded, // a new copy, now the last good one
        Unchanged,  // the server answered that the last good copy is still current
        Offline,    // the server could not be reached; the last good copy stands in
        Failed,     // nothing to read; the last good copy, if any, is kept as it was
        Cancelled,
    };
    Kind kind = Kind::Running;
    QString path;    // the copy to read, when there is one to read
    QString message; // why it failed; when Offline, what happened and how old the copy is

    bool readable() const
    {
        return kind == Kind::Downloaded || kind == Kind::Unchanged || kind == Kind::Offline;
    }
};

} // namespace quorvane

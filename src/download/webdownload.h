#pragma once

#include "downloadsettings.h"

#include <QUrl>
#include <functional>
#include <memory>

namespace quorvane {

// A download from the web, as ResultsFetch drives it. The downloading itself, with Qt Network,
// is CachedDownload in the program's own library quorvane-download, loaded the first time a
// web address is fetched (data/ownlibrary.h), so that neither program loads Qt Network at
// start. What the download tells comes back through the two functions it is given.
class WebDownload {
public:
    // Throws a DataError when the file at the path is not what was asked for.
    using Check = std::function<void(const QString& path)>;
    struct Listener {
        std::function<void(qint64 received, qint64 total)> progress;
        std::function<void()> finished;
    };

    virtual ~WebDownload() = default;
    // As CachedDownload's.
    virtual void start() = 0;
    virtual void cancel() = 0;
    virtual const DownloadOutcome& outcome() const = 0;
};

// The library makes its downloads through this function.
inline constexpr char webDownloadFunction[] = "quorvaneWebDownload";
using WebDownloadFunction = WebDownload* (*)(const QUrl& address, WebDownload::Check check,
                                             const DownloadSettings& settings,
                                             WebDownload::Listener listener);

// A new download of address; a DataError when the library cannot be loaded.
std::unique_ptr<WebDownload> newWebDownload(const QUrl& address, WebDownload::Check check,
                                            const DownloadSettings& settings,
                                            WebDownload::Listener listener);

} // namespace quorvane

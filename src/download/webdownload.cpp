/*
 * Makes downloads through a function found by name in the quorvane-download library and takes
 * ownership of the object it returns.
 */
#include "webdownload.h"

#include "data/ownlibrary.h"

namespace quorvane {

std::unique_ptr<WebDownload> newWebDownload(const QUrl& address, WebDownload::Check check,
                                            const DownloadSettings& settings,
                                            WebDownload::Listener listener)
{
    // The lookup knows only a name, so the cast supplies the signature; it must be the one the
    // library exports.
    const auto make = reinterpret_cast<WebDownloadFunction>(
        ownLibraryFunction(QStringLiteral("quorvane-download"), webDownloadFunction,
                           QStringLiteral("The downloader")));
    return std::unique_ptr<WebDownload>(
        make(address, std::move(check), settings, std::move(listener)));
}

} // namespace quorvane

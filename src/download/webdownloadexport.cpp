// The one function the quorvane-download library shows the programs, found by the name
// webDownloadFunction holds (webdownload.h).

#include "cacheddownload.h"
#include "webdownload.h"

#include <QObject>
#include <type_traits>

namespace {
// A CachedDownload telling its listener what its signals say.
class ListenedDownload final : public quorvane::WebDownload {
public:
    ListenedDownload(const QUrl& address, Check check, const quorvane::DownloadSettings& settings,
                     Listener listener)
        : m_download(address, std::move(check), settings), m_listener(std::move(listener))
    {
        // This class is no QObject, so m_download is both sender and context, and the connections
        // end with it.
        QObject::connect(&m_download, &quorvane::CachedDownload::progress, &m_download,
                         [this](qint64 received, qint64 total) {
                             // Either listener function may be left empty; calling an empty
                             // std::function would throw std::bad_function_call.
                             if (m_listener.progress)
                                 m_listener.progress(received, total);
                         });
        QObject::connect(&m_download, &quorvane::CachedDownload::finished, &m_download, [this] {
            if (m_listener.finished)
                m_listener.finished();
        });
    }

    void start() override { m_download.start(); }
    void cancel() override { m_download.cancel(); }
    const quorvane::DownloadOutcome& outcome() const override { return m_download.outcome(); }

private:
    quorvane::CachedDownload m_download;
    Listener m_listener;
};
} // namespace

// C linkage keeps the name unmangled, so that it equals the text in webDownloadFunction by which
// it is looked up. The caller owns the object returned.
extern "C" Q_DECL_EXPORT quorvane::WebDownload*
quorvaneWebDownload(const QUrl& address, quorvane::WebDownload::Check check,
                    const quorvane::DownloadSettings& settings,
                    quorvane::WebDownload::Listener listener)
{
    return new ListenedDownload(address, std::move(check), settings, std::move(listener));
}

// newWebDownload() casts the symbol it finds to this type, which the compiler cannot check there;
// a signature changed on one side only stops the build here.
static_assert(std::is_same_v<quorvane::WebDownloadFunction, decltype(&quorvaneWebDownload)>);

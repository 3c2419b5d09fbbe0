#include "resultssource.h"

#include "data/dataerror.h"
#include "season/resultsreader.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace quorvane {

bool resultsSource::isWebAddress(const QString& source)
{
    return source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

QString resultsSource::shown(const QString& source)
{
    return isWebAddress(source) ? source : QDir::toNativeSeparators(source);
}

ResultsFetch::ResultsFetch(QString source, DownloadSettings settings, QObject* parent)
    : QObject(parent), m_source(std::move(source))
{
    if (!resultsSource::isWebAddress(m_source))
        return;
    // A file downloaded is kept only when it reads as a results file to its end.
    m_download =
        std::make_unique<CachedDownload>(QUrl(m_source), readWholeResultsFile, std::move(settings));
    connect(m_download.get(), &CachedDownload::progress, this, &ResultsFetch::progress);
    connect(m_download.get(), &CachedDownload::finished, this, [this] {
        const DownloadOutcome& outcome = m_download->outcome();
        m_path = outcome.path;
        m_message = outcome.message;
        m_cancelled = outcome.kind == DownloadOutcome::Kind::Cancelled;
        emit finished();
    });
}

ResultsFetch::~ResultsFetch() = default;

void ResultsFetch::start()
{
    if (m_download) {
        const QUrl address(m_source, QUrl::StrictMode);
        if (!address.isValid() || address.host().isEmpty())
            m_message = QStringLiteral("%1 is not a web address.").arg(m_source);
        // The sources used are remembered in the settings, which keep no secrets.
        else if (!address.userInfo().isEmpty())
            m_message = QStringLiteral("%1 holds a user name or a password, which the program "
                                       "would keep in the clear: give the address without it.")
                            .arg(address.toDisplayString(QUrl::RemoveUserInfo));
        if (!m_message.isEmpty()) {
            QTimer::singleShot(0, this, &ResultsFetch::finished);
            return;
        }
        m_download->start();
        return;
    }
    m_path = m_source;
    QTimer::singleShot(0, this, &ResultsFetch::finished);
}

void ResultsFetch::cancel()
{
    if (m_download)
        m_download->cancel();
}

FetchedResults fetchResults(const QString& source, const DownloadSettings& settings)
{
    if (!resultsSource::isWebAddress(source))
        return {source, {}};
    ResultsFetch fetch(source, settings);
    QEventLoop waiting;
    QObject::connect(&fetch, &ResultsFetch::finished, &waiting, &QEventLoop::quit);
    fetch.start();
    waiting.exec();
    if (fetch.path().isEmpty())
        throw DataError(fetch.message());
    return {fetch.path(), fetch.message()};
}

} // namespace quorvane

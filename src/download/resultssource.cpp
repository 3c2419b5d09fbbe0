/*
 * Turns a results source as the user wrote it into a path to read. ResultsFetch::start() sorts the
 * source: a web address goes to download(), whose listener copies the outcome into m_path and
 * m_message; anything else shaped like an address is refused; the rest is taken as a file's path.
 * The end is told by finished(), after which an empty path means there is nothing to read.
 * fetchResults() wraps this in an event loop of its own for callers that wait.
 */
#include "resultssource.h"

#include "data/csv.h"
#include "data/dataerror.h"
#include "season/resultsreader.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace quorvane {

namespace {
// A reader's message begins with the name of the file it read: for a copy downloaded, a name
// of the cache the user never saw.
QString leadingCopyName(const QString& message, const QString& path)
{
    const QString name = CsvReader::displayName(path);
    const bool named = message.startsWith(name) &&
                       (message.size() == name.size() || message[name.size()] == QLatin1Char(',') ||
                        message[name.size()] == QLatin1Char(' '));
    return named ? name : QString();
}
} // namespace

bool resultsSource::looksLikeAddress(const QString& source)
{
    // At least two characters must stand before the colon, so "C:/games.csv" passes as a path with
    // a drive letter, while "ftp:/" counts as an address.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:/"));
    return scheme.match(source).hasMatch() && !QFileInfo::exists(source);
}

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
    : QObject(parent), m_source(std::move(source)), m_settings(std::move(settings)),
      m_isDownload(resultsSource::isWebAddress(m_source))
{
}

ResultsFetch::~ResultsFetch() = default;

QString ResultsFetch::download()
{
    // A file downloaded is kept only when it reads as a results file to its end.
    // Its message names no file: the copy checked has a name of the cache's.
    const auto checkResults = [](const QString& path) {
        try {
            readWholeResultsFile(path);
        } catch (const DataError& error) {
            const QString name = leadingCopyName(error.message(), path);
            // A message that does not begin with the copy's name has nothing to strip, so the same
            // error goes on unchanged.
            if (name.isEmpty())
                throw;
            // "games.csv, line 2: ..." loses the name, "games.csv holds ..." says "it".
            const QString rest = error.message().mid(name.size());
            throw DataError(rest.startsWith(QLatin1Char(',')) ? rest.mid(2)
                                                              : QStringLiteral("it") + rest);
        }
    };
    WebDownload::Listener listener{
        .progress = [this](qint64 received, qint64 total) { emit progress(received, total); },
        .finished =
            [this] {
                // The outcome is copied before finished() is emitted, because slots read path(),
                // message() and cancelled() from this object.
                const DownloadOutcome& outcome = m_download->outcome();
                m_path = outcome.path;
                m_message = outcome.message;
                m_cancelled = outcome.kind == DownloadOutcome::Kind::Cancelled;
                emit finished();
            }};
    try {
        // A DataError thrown here becomes the returned text, so start() reports it through
        // finished() like a bad address.
        m_download = newWebDownload(QUrl(m_source), checkResults, m_settings, std::move(listener));
    } catch (const DataError& error) {
        return error.message();
    }
    return {};
}

void ResultsFetch::start()
{
    if (m_isDownload) {
        const QUrl address(m_source, QUrl::StrictMode);
        if (!address.isValid() || address.host().isEmpty())
            m_message = QStringLiteral("%1 is not a web address.").arg(m_source);
        // The sources used are remembered in the settings, which keep no secrets.
        else if (!address.userInfo().isEmpty())
            m_message = QStringLiteral("%1 holds a user name or a password, which the program "
                                       "would keep in the clear: give the address without it.")
                            .arg(address.toDisplayString(QUrl::RemoveUserInfo));
        else
            m_message = download();
        if (!m_message.isEmpty()) {
            // Left to the event loop instead of emitted here: fetchResults() enters its loop only
            // after start() returns, and a quit() that came before exec() would be lost, leaving
            // it waiting.
            QTimer::singleShot(0, this, &ResultsFetch::finished);
            return;
        }
        m_download->start();
        return;
    }
    if (resultsSource::looksLikeAddress(m_source))
        m_message = QStringLiteral("%1 is neither a file nor a web address (one that begins "
                                   "with http:// or https://).")
                        .arg(m_source);
    else
        m_path = m_source;
    QTimer::singleShot(0, this, &ResultsFetch::finished);
}

QString ResultsFetch::namingTheSource(const QString& message) const
{
    // Without a path no copy was read, so there is no copy's name to replace.
    if (!m_isDownload || m_path.isEmpty())
        return message;
    const QString name = leadingCopyName(message, m_path);
    return name.isEmpty() ? message : m_source + message.mid(name.size());
}

void ResultsFetch::cancel()
{
    // For a plain file or a refused source there is no download, and the finished() already queued
    // by start() still comes.
    if (m_download)
        m_download->cancel();
}

FetchedResults fetchResults(const QString& source, const DownloadSettings& settings)
{
    // A path is handed back at once, without an event loop and without a look at whether the file
    // exists; that shows when it is read.
    if (!resultsSource::looksLikeAddress(source))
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

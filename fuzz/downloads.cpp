#include "downloads.h"

#include "data/dataerror.h"
#include "download/cacheddownload.h"
#include "season/resultsreader.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>

namespace quorvane::fuzz {

namespace {
// checkLastGoodCopy compares the kept copy with these bytes, so goodAnswer must carry exactly
// them.
const QByteArray goodResults = "season,week,home,visitor,home_score,visitor_score\n"
                               "2025,1,Buffalo Bills,Miami Dolphins,24,20\n";
// The length is counted from the body, so goodResults has to be defined above this.
const QByteArray goodAnswer = "HTTP/1.1 200 OK\r\n"
                              "ETag: \"good\"\r\n"
                              "Last-Modified: Sun, 14 Dec 2025 10:00:00 GMT\r\n"
                              "Content-Length: " +
                              QByteArray::number(goodResults.size()) + "\r\n\r\n" + goodResults;
const QByteArray notModified = "HTTP/1.1 304 Not Modified\r\n\r\n";

// The headers a download's request may carry, in lower case; any other is one that something
// kept or received has slipped in.
const QList<QByteArray> requestHeaders = {
    "host",          "connection",       "proxy-connection", "cache-control",
    "pragma",        "accept-encoding",  "accept-language",  "user-agent",
    "if-none-match", "if-modified-since"};

// A file that cannot be opened ends the target, so an empty result means an empty file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s cannot be read.", qPrintable(path));
    return file.readAll();
}

// A server on 127.0.0.1, and the proxy of every other address, answering each request with
// the same bytes and then closing the connection.
class AnsweringServer {
public:
    AnsweringServer()
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("The server cannot listen on 127.0.0.1.");
        // listen picks a free port, so the port is known only now. The application proxy is
        // process-wide: each new server puts its own port in place of the last one's.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(
            QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server.serverPort()));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // Several connections may be waiting at one signal; null marks the end of them.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                answer(socket);
        });
    }

    // The address downloaded: this server's own (which no proxy stands before).
    QUrl address() const
    {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1/data/games.csv").arg(m_server.serverPort()));
    }

    void answerWith(const QByteArray& answer) { m_answer = answer; }

    // Every request's header lines must be sound: one of each name, only those a download sends.
    void checkRequests() const
    {
        // Requests gather over the server's life, so those of earlier downloads are checked again.
        // The first line of each is the request line, not a header, and is skipped.
        for (const QByteArray& request : m_requests) {
            QList<QByteArray> seen;
            for (const QByteArray& line : request.split('\n').mid(1)) {
                // "Host: a" and "host: b" both give "host", so the second counts as a repeat.
                const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
                if (name.isEmpty())
                    continue;
                if (!requestHeaders.contains(name) || seen.contains(name))
                    qFatal("A request carries the header %s:\n%s", name.constData(),
                           request.constData());
                seen << name;
            }
        }
    }

private:
    void answer(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A request may arrive in pieces, which are gathered per socket until the blank line that
        // ends its headers.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& request = m_pending[socket];
            request += socket->readAll();
            const qsizetype end = request.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // request refers into m_pending, so it is copied out before its entry is removed.
            // Without the carriage returns the lines split at the newline alone.
            m_requests << request.left(end).replace("\r", "");
            m_pending.remove(socket);
            socket->write(m_answer);
            // The socket closes only after the bytes written have gone out, which also ends an
            // answer that states no length.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QByteArray m_answer;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<QByteArray> m_requests;
};

// Downloads the server's answer into the cache and holds the outcome to what a download
// promises.
DownloadOutcome download(AnsweringServer& server, const QString& cache)
{
    CachedDownload download(
        server.address(), readWholeResultsFile,
        {.timeout = std::chrono::seconds(2), .sizeLimit = 1024 * 1024, .cacheFolder = cache});
    QEventLoop waiting;
    QObject::connect(&download, &CachedDownload::finished, &waiting, &QEventLoop::quit);
    download.start();
    waiting.exec();
    server.checkRequests();

    const DownloadOutcome& outcome = download.outcome();
    if (outcome.kind == DownloadOutcome::Kind::Running)
        qFatal("The download finished still running.");
    if (outcome.readable() && !QFileInfo(outcome.path).isFile())
        qFatal("The download gave %s to read, which is not there.", qPrintable(outcome.path));
    if (outcome.readable() != !outcome.path.isEmpty())
        qFatal("The download gave a path to read with the outcome %d.", int(outcome.kind));
    QDirIterator left(cache, {QStringLiteral("incoming-*")}, QDir::AllEntries | QDir::Hidden,
                      QDirIterator::Subdirectories);
    if (left.hasNext())
        qFatal("A copy being received was left behind: %s", qPrintable(left.next()));
    return outcome;
}

// The cache with the good answer's copy in it, and the path of that copy.
QString keepGoodCopy(AnsweringServer& server, const QString& cache)
{
    server.answerWith(goodAnswer);
    const DownloadOutcome kept = download(server, cache);
    if (kept.kind != DownloadOutcome::Kind::Downloaded)
        qFatal("The good answer was not kept: %s", qPrintable(kept.message));
    return kept.path;
}

// Only an answer that was downloaded whole may change the last good copy.
void checkLastGoodCopy(const DownloadOutcome& outcome, const QString& copy)
{
    // Reading the copy also proves that it is still there, as contentOf ends the target otherwise.
    const QByteArray content = contentOf(copy);
    // A new download may replace the content, which then only has to open as a results file; after
    // any other outcome it must match byte for byte.
    if (outcome.kind == DownloadOutcome::Kind::Downloaded) {
        try {
            const ResultsReader header(copy);
        } catch (const DataError& error) {
            qFatal("A copy that is no results file was kept: %s", qPrintable(error.message()));
        }
    } else if (content != goodResults) {
        qFatal("The last good copy changed with the outcome %d.", int(outcome.kind));
    }
}
} // namespace

void downloadAnswer(const QString& path)
{
    AnsweringServer server;
    const QTemporaryDir cache;
    server.answerWith(contentOf(path));
    // The outcome is not needed here: with no earlier copy to compare, the checks inside
    // download() are all that apply.
    download(server, cache.path());

    const QTemporaryDir cacheWithCopy;
    const QString copy = keepGoodCopy(server, cacheWithCopy.path());
    // keepGoodCopy left the good answer set, so the input has to be set again.
    server.answerWith(contentOf(path));
    checkLastGoodCopy(download(server, cacheWithCopy.path()), copy);
}

void downloadWithValidators(const QString& path)
{
    AnsweringServer server;
    const QTemporaryDir cache;
    const QString copy = keepGoodCopy(server, cache.path());
    const QString validators = QFileInfo(copy).dir().filePath(QStringLiteral("validators.ini"));
    // The record keeps the copy's hash first, so that the rest of it is what is tried; a record
    // that gives another hash leaves the copy unused.
    QFile record(validators);
    if (!record.open(QIODevice::WriteOnly) ||
        record.write("[General]\nSha256=" +
                     QCryptographicHash::hash(goodResults, QCryptographicHash::Sha256).toHex() +
                     "\n" + contentOf(path)) < 0)
        qFatal("%s cannot be written.", qPrintable(validators));
    record.close();
    server.answerWith(notModified);
    const DownloadOutcome asked = download(server, cache.path());
    if (asked.kind == DownloadOutcome::Kind::Unchanged)
        checkLastGoodCopy(asked, copy);
    else if (asked.readable())
        qFatal("A copy not asked for conditionally was read: %s", qPrintable(asked.message));
}

} // namespace quorvane::fuzz

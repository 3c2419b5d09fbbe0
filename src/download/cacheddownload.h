#pragma once

#include "downloadsettings.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace quorvane {

// One file fetched from an http:// or https:// address, keeping the last good copy of each
// address in the cache folder with the validators the server gave it (ETag, Last-Modified),
// so that asking again (If-None-Match, If-Modified-Since) costs nothing when it has not
// changed. A copy is good when it came whole (as long as its Content-Length says), within the
// size limit and the deadline, and passed the check it is given; only then does it replace the
// last good one. The last good copy is used only while its bytes are those downloaded.
// Redirects are followed, but never from https to http. When the server cannot be reached (no
// connection, nothing sent within the timeout, not done by the deadline, or a redirect to where
// the program cannot follow) the last good copy is used, and the message says how old it is. The
// copy is named after the last part of the address's path (so that messages about its lines name
// the file as the address does); nothing the server sends chooses a name or a place.
class CachedDownload : public QObject {
    Q_OBJECT

public:
    // Throws a DataError when the file at the path is not what was asked for.
    using Check = std::function<void(const QString& path)>;

    CachedDownload(QUrl address, Check check, DownloadSettings settings = {},
                   QObject* parent = nullptr);
    ~CachedDownload() override;

    // Sends the request; finished() follows, the outcome then told by outcome().
    void start();
    // Gives the download up: finished() follows at once, with the outcome Cancelled.
    void cancel();

    const DownloadOutcome& outcome() const { return m_outcome; }
    const QUrl& address() const { return m_address; }

    // "less than a minute", "5 minutes", "3 hours", "2 days": how long ago a moment was, for
    // messages.
    static QString ageText(qint64 seconds);

signals:
    // Bytes received so far, of total (-1 when the server did not say).
    void progress(qint64 received, qint64 total);
    void finished();

private:
    class Copy;

    void takeHeaders();
    void takeBody();
    void takeEnd();
    void timeOut();
    void passDeadline();
    // Why an answer that sends the program on elsewhere was not followed; empty when it is not
    // such an answer.
    QString unfollowedRedirect() const;
    void keepNewCopy();
    void endUnreached(const QString& problem);
    // "the copy downloaded 3 hours ago is used": the last good copy standing in.
    QString copyUsed() const;
    void end(DownloadOutcome::Kind kind, const QString& message = {});
    QString shownAddress() const;

    QUrl m_address;
    Check m_check;
    DownloadSettings m_settings;
    std::unique_ptr<Copy> m_copy;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QNetworkReply* m_reply = nullptr;
    QTimer* m_silence = nullptr;
    QTimer* m_deadline = nullptr;
    qint64 m_received = 0;
    QString m_refusal; // why the body is being refused while it is still coming
    bool m_timedOut = false;
    bool m_pastDeadline = false;
    DownloadOutcome m_outcome;
};

} // namespace quorvane

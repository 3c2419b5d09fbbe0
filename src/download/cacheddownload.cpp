#include "cacheddownload.h"

#include "data/dataerror.h"
#include "version.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>

namespace quorvane {

namespace {
constexpr int mostRedirects = 8;
// The name of a copy whose address ends in no usable file name.
const QString unnamedCopy = QStringLiteral("download.csv");
const QString validatorsName = QStringLiteral("validators.ini");
const QString etagKey = QStringLiteral("ETag");
const QString lastModifiedKey = QStringLiteral("LastModified");
const QString checkedKey = QStringLiteral("Checked");
const QString addressKey = QStringLiteral("Address");
const QString hashKey = QStringLiteral("Sha256");
const QString lockName = QStringLiteral("lock");
// How long a download waits for another one of the same address to commit its copy.
constexpr int lockWaitMilliseconds = 10000;

QByteArray hashOfFile(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

// The copy's file name: the last part of the address's path when it is a plain file name.
QString copyNameOf(const QUrl& address)
{
    // The first character must be a letter or digit and at most 63 more may follow: games.csv is
    // kept, while .games.csv, a name with a space or an address ending in a slash gives
    // download.csv.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$"));
    const QString name = address.fileName();
    return plain.match(name).hasMatch() ? name : unnamedCopy;
}

// A validator as a request may send it back: printable ASCII of a sensible length, so that
// nothing a server or the cache folder holds can add a header or break the request.
QByteArray soundValidator(const QByteArray& value)
{
    // An empty result makes start() leave the header out, which costs at most a full download.
    if (value.isEmpty() || value.size() > 256)
        return {};
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned they fail the second.
        if (c < 0x20 || c > 0x7e)
            return {};
    }
    return value;
}

// The errors of a connection that never reached the server, or lost it before any answer:
// the network is down, the server is away.
bool isUnreached(QNetworkReply::NetworkError error)
{
    // Errors left to the default, a failed TLS handshake among them, end as Failed instead of
    // Offline, so the last good copy does not cover them up.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

// A server's reason phrase as a message may show it: letters, digits and spaces, briefly.
QString plainReason(const QString& reason)
{
    // The space in front lets the phrase follow the status directly: 404 with "Not Found" reads
    // "404 Not Found", and a phrase that does not match leaves just "404".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9 '-]{1,40}$"));
    return plain.match(reason).hasMatch() ? QLatin1Char(' ') + reason : QString();
}

QString byteCount(qint64 bytes)
{
    return QLocale(QLocale::English).toString(bytes);
}

// A header's value as a message shows it: printable ASCII, briefly, in quotes.
QString quotedHeader(const QByteArray& value)
{
    QString shown;
    for (const char c : value.left(40))
        shown += c >= 0x20 && c < 0x7f ? QLatin1Char(c) : QLatin1Char('?');
    return QLatin1Char('"') + shown +
           (value.size() > 40 ? QStringLiteral("…\"") : QStringLiteral("\""));
}

// "1 second", "30 seconds", "2 minutes", "90 seconds": a time of the settings, for messages.
QString durationText(std::chrono::milliseconds time)
{
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(time).count();
    if (seconds == 1)
        return QStringLiteral("1 second");
    if (seconds >= 60 && seconds % 60 == 0)
        return seconds == 60 ? QStringLiteral("1 minute")
                             : QStringLiteral("%1 minutes").arg(seconds / 60);
    return QStringLiteral("%1 seconds").arg(seconds);
}
} // namespace

// The last good copy of one address, in a folder of the cache named by a hash of the address,
// with its validators and the hash of its bytes beside it; and the new copy being received, in a
// temporary folder within, until it is found good and takes the last good one's place. The copy
// and its record change together, under the folder's lock, so that downloads of one address at
// once (by several processes) leave one answer's copy with that answer's validators; a copy whose
// bytes are not those recorded (cut short or changed on disk) is not used.
class CachedDownload::Copy {
public:
    Copy(const QString& cacheFolder, const QUrl& address)
        : m_address(address.toString(QUrl::FullyEncoded)),
          m_folder(QDir(cacheFolder)
                       .filePath(QString::fromLatin1(
                           QCryptographicHash::hash(address.toEncoded(), QCryptographicHash::Sha256)
                               .toHex()
                               .left(32)))),
          m_name(copyNameOf(address)), m_lock(QDir(m_folder).filePath(lockName))
    {
        if (!QFileInfo(path()).isFile())
            return;
        // A folder that cannot be locked (read-only) is read as it is: nothing changes it.
        const bool locked = m_lock.tryLock(lockWaitMilliseconds);
        readRecord();
        if (locked)
            m_lock.unlock();
    }

    QString path() const { return QDir(m_folder).filePath(m_name); }
    // Whether there is a last good copy, whole as it was downloaded.
    bool exists() const { return m_sound; }
    // Why the copy there is not used, when there is one that is not sound.
    const QString& damage() const { return m_damage; }
    const QByteArray& etag() const { return m_etag; }
    const QByteArray& lastModified() const { return m_lastModified; }
    // When the server last gave this copy or said it was current; invalid when unknown.
    const QDateTime& checked() const { return m_checked; }

    // Opens the file that receives the new copy; a message when it cannot.
    QString beginIncoming()
    {
        if (!QDir().mkpath(m_folder))
            return QStringLiteral("the folder %1 cannot be made.")
                .arg(QDir::toNativeSeparators(m_folder));
        m_incomingFolder =
            std::make_unique<QTemporaryDir>(QDir(m_folder).filePath(QStringLiteral("incoming-")));
        if (!m_incomingFolder->isValid())
            return QStringLiteral("a file cannot be made in %1: %2")
                .arg(QDir::toNativeSeparators(m_folder), m_incomingFolder->errorString());
        m_incoming.setFileName(QDir(m_incomingFolder->path()).filePath(m_name));
        if (!m_incoming.open(QIODevice::WriteOnly))
            return writeProblem();
        m_incomingHash.reset();
        return {};
    }
    bool write(const QByteArray& data)
    {
        m_incomingHash.addData(data);
        return m_incoming.write(data) == data.size();
    }
    // The new copy, complete; a message when it cannot be written out.
    QString endIncoming()
    {
        if (!m_incoming.flush())
            return writeProblem();
        m_incoming.close();
        return {};
    }
    QString incomingPath() const { return m_incoming.fileName(); }
    QString writeProblem() const
    {
        return QStringLiteral("%1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(m_incoming.fileName()), m_incoming.errorString());
    }
    // The new copy in place of the last good one, with its record; a message when it cannot
    // take its place.
    QString keepIncoming(const QByteArray& etag, const QByteArray& lastModified)
    {
        if (!m_lock.tryLock(lockWaitMilliseconds)) {
            m_incomingFolder.reset();
            return QStringLiteral("%1 is locked by another download of the same address.")
                .arg(QDir::toNativeSeparators(m_folder));
        }
        m_etag = soundValidator(etag);
        m_lastModified = soundValidator(lastModified);
        m_hash = m_incomingHash.result().toHex();
        // Without a record the copy is not used: the record goes first, and a kill between the
        // two leaves a record whose hash the old copy does not match.
        m_checked = QDateTime::currentDateTimeUtc();
        writeRecord();
        std::error_code error;
        std::filesystem::rename(m_incoming.fileName().toStdString(), path().toStdString(), error);
        m_lock.unlock();
        m_incomingFolder.reset();
        if (error) {
            return QStringLiteral("%1 cannot be replaced: %2")
                .arg(QDir::toNativeSeparators(path()), QString::fromStdString(error.message()));
        }
        m_sound = true;
        return {};
    }
    void dropIncoming()
    {
        m_incoming.close();
        m_incomingFolder.reset();
    }
    // The server has just said that this copy is current. When another download has meanwhile
    // put another copy in its place, the record is that copy's and stays. A record that cannot
    // be written only costs a whole download next time.
    void markChecked()
    {
        if (!m_lock.tryLock(lockWaitMilliseconds))
            return;
        const QByteArray hash = m_hash;
        readRecord();
        if (m_sound && m_hash == hash) {
            m_checked = QDateTime::currentDateTimeUtc();
            writeRecord();
        }
        m_lock.unlock();
    }

private:
    QString validatorsPath() const { return QDir(m_folder).filePath(validatorsName); }

    void readRecord()
    {
        const QSettings validators(validatorsPath(), QSettings::IniFormat);
        m_etag = soundValidator(validators.value(etagKey).toByteArray());
        m_lastModified = soundValidator(validators.value(lastModifiedKey).toByteArray());
        m_checked = QDateTime::fromString(validators.value(checkedKey).toString(), Qt::ISODate);
        m_hash = validators.value(hashKey).toByteArray();
        m_sound = !m_hash.isEmpty() && hashOfFile(path()) == m_hash;
        m_damage = m_sound ? QString()
                   : m_hash.isEmpty()
                       ? QStringLiteral("the copy kept has no record of its contents")
                       : QStringLiteral("the copy kept is not the file downloaded: it has been "
                                        "cut short or changed since");
    }
    void writeRecord()
    {
        QSettings validators(validatorsPath(), QSettings::IniFormat);
        validators.setValue(addressKey, m_address);
        validators.setValue(etagKey, m_etag);
        validators.setValue(lastModifiedKey, m_lastModified);
        validators.setValue(checkedKey, m_checked.toString(Qt::ISODate));
        validators.setValue(hashKey, m_hash);
        validators.sync();
    }

    QString m_address;
    QString m_folder;
    QString m_name;
    QLockFile m_lock;
    QByteArray m_etag;
    QByteArray m_lastModified;
    QDateTime m_checked;
    QByteArray m_hash;
    bool m_sound = false;
    QString m_damage;
    std::unique_ptr<QTemporaryDir> m_incomingFolder;
    QFile m_incoming;
    QCryptographicHash m_incomingHash{QCryptographicHash::Sha256};
};

CachedDownload::CachedDownload(QUrl address, Check check, DownloadSettings settings,
                               QObject* parent)
    : QObject(parent), m_address(std::move(address)), m_check(std::move(check)),
      m_settings(std::move(settings))
{
}

CachedDownload::~CachedDownload()
{
    // The reply goes with the network access manager, without a word to this object.
    if (m_reply)
        m_reply->disconnect(this);
}

QString CachedDownload::shownAddress() const
{
    return m_address.toDisplayString(QUrl::RemoveUserInfo);
}

void CachedDownload::start()
{
    m_copy = std::make_unique<Copy>(m_settings.cacheFolder, m_address);
    if (const QString problem = m_copy->beginIncoming(); !problem.isEmpty()) {
        // A new copy could not be kept (a cache folder that is read-only): the last good one
        // is read, as when the server cannot be reached.
        QTimer::singleShot(0, this, [this, problem] {
            if (m_copy->exists()) {
                end(DownloadOutcome::Kind::Offline,
                    QStringLiteral("%1 cannot be downloaded into the cache (%2); %3.")
                        .arg(shownAddress(),
                             problem.endsWith(QLatin1Char('.')) ? problem.chopped(1) : problem,
                             copyUsed()));
                return;
            }
            end(DownloadOutcome::Kind::Failed,
                QStringLiteral("%1 cannot be downloaded: %2").arg(shownAddress(), problem));
        });
        return;
    }

    QNetworkRequest request(m_address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(mostRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The bytes as they are: a Content-Length that counts them, and a size limit that holds.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Quorvane/%1").arg(version::text()));
    if (m_copy->exists()) {
        if (!m_copy->etag().isEmpty())
            request.setRawHeader("If-None-Match", m_copy->etag());
        if (!m_copy->lastModified().isEmpty())
            request.setRawHeader("If-Modified-Since", m_copy->lastModified());
    }

    m_network = std::make_unique<QNetworkAccessManager>();
    m_reply = m_network->get(request);
    // The network reads no further ahead than this, so that a body is refused at the size
    // limit with no more than this in memory.
    constexpr qint64 readAhead = qint64(256) * 1024;
    m_reply->setReadBufferSize(readAhead);
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(m_settings.deadline);
    connect(m_deadline, &QTimer::timeout, this, &CachedDownload::passDeadline);
    m_deadline->start();
    m_silence = new QTimer(this);
    m_silence->setSingleShot(true);
    m_silence->setInterval(m_settings.timeout);
    connect(m_silence, &QTimer::timeout, this, &CachedDownload::timeOut);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &CachedDownload::takeHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &CachedDownload::takeBody);
    connect(m_reply, &QNetworkReply::finished, this, &CachedDownload::takeEnd);
    m_silence->start();
}

void CachedDownload::cancel()
{
    // Once an outcome is set it stands, so cancelling after the end neither changes it nor emits
    // finished() a second time.
    if (m_outcome.kind != DownloadOutcome::Kind::Running)
        return;
    end(DownloadOutcome::Kind::Cancelled);
}

void CachedDownload::takeHeaders()
{
    m_silence->start();
    if (m_reply->hasRawHeader("Content-Length")) {
        const QByteArray given = m_reply->rawHeader("Content-Length").trimmed();
        bool number = false;
        const qint64 bytes = given.toLongLong(&number);
        if (!number || bytes < 0) {
            m_refusal = QStringLiteral("the server gives the file's length (Content-Length) as "
                                       "%1, which is no number of bytes.")
                            .arg(quotedHeader(given));
            m_reply->abort();
            return;
        }
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_settings.sizeLimit) {
        m_refusal = QStringLiteral("the file has %1 bytes, more than the %2 the program takes.")
                        .arg(byteCount(length.toLongLong()), byteCount(m_settings.sizeLimit));
        m_reply->abort();
    }
}

void CachedDownload::takeBody()
{
    m_silence->start();
    if (!m_reply->isReadable())
        return; // aborted
    // The bytes are read even when they are then discarded, which empties the reply's buffer.
    const QByteArray data = m_reply->readAll();
    if (!m_refusal.isEmpty())
        return;
    // Only a whole answer of 200 is a copy; other bodies are the server's own pages.
    if (data.isEmpty() ||
        m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return;
    m_received += data.size();
    // The total is tested before the write, so the temporary file never grows beyond the limit.
    if (m_received > m_settings.sizeLimit) {
        m_refusal = QStringLiteral("the file has more than the %1 bytes the program takes.")
                        .arg(byteCount(m_settings.sizeLimit));
        // takeEnd() and end() run inside this abort() while the reply is still going, and leave
        // m_reply null; hence the return straight after it.
        m_reply->abort();
        return;
    }
    if (!m_copy->write(data)) {
        m_refusal = m_copy->writeProblem();
        m_reply->abort();
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    emit progress(m_received, length.isValid() ? length.toLongLong() : -1);
}

void CachedDownload::timeOut()
{
    // Without this flag takeEnd() would see only a cancelled operation and report Failed, where a
    // silent server should let the last good copy stand in.
    m_timedOut = true;
    m_reply->abort();
}

void CachedDownload::passDeadline()
{
    m_pastDeadline = true;
    m_reply->abort();
}

void CachedDownload::takeEnd()
{
    if (m_outcome.kind != DownloadOutcome::Kind::Running)
        return;
    takeBody();
    m_silence->stop();
    const QString cannot = QStringLiteral("%1 cannot be downloaded: ").arg(shownAddress());
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_refusal.isEmpty()) {
        end(DownloadOutcome::Kind::Failed, cannot + m_refusal);
        return;
    }
    if (m_timedOut) {
        endUnreached(QStringLiteral("no answer within %1").arg(durationText(m_settings.timeout)));
        return;
    }
    if (m_pastDeadline) {
        endUnreached(
            QStringLiteral("not downloaded within %1").arg(durationText(m_settings.deadline)));
        return;
    }
    if (const QString redirect = unfollowedRedirect(); !redirect.isEmpty()) {
        endUnreached(redirect);
        return;
    }
    const QNetworkReply::NetworkError error = m_reply->error();
    if (status == 0 && isUnreached(error)) {
        endUnreached(m_reply->errorString());
        return;
    }
    if (error == QNetworkReply::InsecureRedirectError) {
        end(DownloadOutcome::Kind::Failed,
            cannot + QStringLiteral("it sends the program on from https to http, which the "
                                    "program does not follow."));
        return;
    }
    if (error == QNetworkReply::TooManyRedirectsError) {
        end(DownloadOutcome::Kind::Failed,
            cannot +
                QStringLiteral("it sends the program on more than %1 times.").arg(mostRedirects));
        return;
    }
    if (status == 304 && m_copy->exists()) {
        m_copy->markChecked();
        end(DownloadOutcome::Kind::Unchanged);
        return;
    }
    if (status != 200) {
        const QString reason =
            m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        end(DownloadOutcome::Kind::Failed,
            status == 0 ? cannot + m_reply->errorString() + QLatin1Char('.')
                        : cannot + QStringLiteral("the server answered %1%2.")
                                       .arg(QString::number(status), plainReason(reason)));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (error != QNetworkReply::NoError ||
        (length.isValid() && length.toLongLong() != m_received)) {
        end(DownloadOutcome::Kind::Failed,
            cannot + (length.isValid()
                          ? QStringLiteral("the file was cut short, %1 of its %2 bytes.")
                                .arg(byteCount(m_received), byteCount(length.toLongLong()))
                          : QStringLiteral("the file was cut short after %1 bytes (%2).")
                                .arg(byteCount(m_received), m_reply->errorString())));
        return;
    }
    keepNewCopy();
}

void CachedDownload::keepNewCopy()
{
    const QString cannot = QStringLiteral("%1 cannot be downloaded: ").arg(shownAddress());
    if (const QString problem = m_copy->endIncoming(); !problem.isEmpty()) {
        end(DownloadOutcome::Kind::Failed, cannot + problem);
        return;
    }
    try {
        // The check runs on the closed incoming file while the last good copy is still in place. A
        // DataError therefore costs only the new file, which end() removes.
        m_check(m_copy->incomingPath());
    } catch (const DataError& error) {
        end(DownloadOutcome::Kind::Failed,
            QStringLiteral("The file downloaded from %1 is refused: %2")
                .arg(shownAddress(), error.message()));
        return;
    }
    // The headers are read here because end() lets the reply go.
    const QString problem =
        m_copy->keepIncoming(m_reply->rawHeader("ETag"), m_reply->rawHeader("Last-Modified"));
    end(problem.isEmpty() ? DownloadOutcome::Kind::Downloaded : DownloadOutcome::Kind::Failed,
        problem.isEmpty() ? QString() : cannot + problem);
}

void CachedDownload::endUnreached(const QString& problem)
{
    const QString unreached =
        QStringLiteral("%1 cannot be reached (%2)").arg(shownAddress(), problem);
    if (!m_copy->exists()) {
        end(DownloadOutcome::Kind::Failed,
            m_copy->damage().isEmpty()
                ? unreached + QLatin1Char('.')
                : unreached + QStringLiteral(", and %1, so it is not used.").arg(m_copy->damage()));
        return;
    }
    end(DownloadOutcome::Kind::Offline, unreached + QStringLiteral("; ") + copyUsed() + '.');
}

QString CachedDownload::copyUsed() const
{
    const QDateTime checked = m_copy->checked();
    if (!checked.isValid())
        return QStringLiteral("the last copy downloaded is used");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A minute of the clocks' disagreement is no matter.
    constexpr qint64 slack = 60;
    if (now.secsTo(checked) > slack) {
        return QStringLiteral("the last copy downloaded is used, although its record dates it "
                              "%1, later than now: the clock may have been wrong")
            .arg(checked.toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")));
    }
    return QStringLiteral("the copy downloaded %1 ago is used")
        .arg(ageText(std::max<qint64>(0, checked.secsTo(now))));
}

QString CachedDownload::unfollowedRedirect() const
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt names no target for a redirect it cannot follow at all: the Location header does.
    QUrl location = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (location.isEmpty())
        location = QUrl::fromEncoded(m_reply->rawHeader("Location").trimmed());
    const QUrl target = m_reply->url().resolved(location);
    const bool sentOn = status >= 300 && status < 400 && status != 304;
    if (sentOn && target.isValid() && !target.isEmpty()) {
        const QString scheme = target.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            return QStringLiteral("it sends the program on to %1, which is not an http:// or "
                                  "https:// address")
                .arg(target.toDisplayString(QUrl::RemoveUserInfo));
        }
        return QStringLiteral("it sends the program on to %1, which does not answer: %2")
            .arg(target.toDisplayString(QUrl::RemoveUserInfo), m_reply->errorString());
    }
    // A redirect followed to a server that cannot be reached.
    if (m_reply->url() != m_address && isUnreached(m_reply->error())) {
        return QStringLiteral("it sends the program on to %1, which does not answer: %2")
            .arg(m_reply->url().toDisplayString(QUrl::RemoveUserInfo), m_reply->errorString());
    }
    return {};
}

void CachedDownload::end(DownloadOutcome::Kind kind, const QString& message)
{
    m_outcome.kind = kind;
    m_outcome.message = message;
    if (m_outcome.readable())
        m_outcome.path = m_copy->path();
    if (m_copy)
        m_copy->dropIncoming();
    if (m_silence)
        m_silence->stop();
    if (m_deadline)
        m_deadline->stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    emit finished();
}

QString CachedDownload::ageText(qint64 seconds)
{
    const auto count = [](qint64 number, const char* one, const char* many) {
        return number == 1 ? QString::fromLatin1(one)
                           : QStringLiteral("%1 %2").arg(number).arg(QString::fromLatin1(many));
    };
    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    // A negative age, from a clock set back, also lands here.
    if (seconds < minute)
        return QStringLiteral("less than a minute");
    if (seconds < hour)
        return count(seconds / minute, "1 minute", "minutes");
    // Divisions round down and hours run on to two days: 90 seconds give "1 minute", 100000
    // seconds "27 hours" and 172800 seconds "2 days".
    if (seconds < 2 * day)
        return count(seconds / hour, "1 hour", "hours");
    return count(seconds / day, "1 day", "days");
}

} // namespace quorvane

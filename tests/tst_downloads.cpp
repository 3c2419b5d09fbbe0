/*
 * Exercises the cached download of results files against a local HTTP server, from the download
 * object up to the command-line tool. A test tells the server how to answer a path, runs a
 * download, then checks the outcome, the files left in the cache folder and the requests the
 * server received. Tests of a failing answer first put a good copy in the cache, because what
 * happens to that copy is the main question. Later tests reach the same download through
 * fetchResults, through ResultsWork on its reading thread, and through the tool itself, which is
 * pointed at the test's cache folder by XDG_CACHE_HOME. The cache folder, the server and the
 * settings are shared by the tests and made afresh before each run.
 */
#include "data/dataerror.h"
#include "errormessage.h"
#include "localhttpserver.h"
#include "download/cacheddownload.h"
#include "season/resultsreader.h"
#include "download/resultssource.h"
#include "download/resultswork.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvane;
using Delivery = LocalHttpServer::Response::Delivery;
using Response = LocalHttpServer::Response;
using Kind = DownloadOutcome::Kind;

namespace {
// One header of 50 bytes and one game of 42, so 92 bytes in all. The tests rely on details of it:
// the damaged copy changes the 24, and the size limit of 1,000 has to let it through.
const QByteArray results = "season,week,home,visitor,home_score,visitor_score\n"
                           "2025,1,Buffalo Bills,Miami Dolphins,24,20\n";
// Begins with the whole of results and adds a second game of 42 bytes, which makes 134. Half of
// that, 67, is what the cut short answer is expected to report.
const QByteArray laterResults = results + "2025,2,Miami Dolphins,Buffalo Bills,17,21\n";
// The double quotes belong to an ETag's value, so they are sent and compared along with the
// letters.
const QByteArray firstTag = "\"v1\"";
// Kept as text because the program has to send the very same characters back as If-Modified-Since.
const QByteArray lastModified = "Sun, 14 Dec 2025 10:00:00 GMT";

// Ends the whole test program when the file cannot be read. QVERIFY is no use here: on failure it
// returns without a value, which a function returning a QByteArray cannot do.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// A file with its validators, answered 304 when asked again with its ETag.
LocalHttpServer::Handler withValidators(const QByteArray& body, const QByteArray& tag)
{
    // The body and the tag are captured by copy, since the server calls this handler long after
    // the arguments are gone.
    return [body, tag](const LocalHttpServer::Request& request) {
        // Header names are looked up in lower case. A request with another tag, or with none,
        // falls through to the whole file; If-Modified-Since is not looked at, so the ETag alone
        // decides between 304 and the body.
        if (request.headers.value("if-none-match") == tag)
            return Response{.status = 304, .headers = {{"ETag", tag}}};
        return Response{.headers = {{"ETag", tag}, {"Last-Modified", lastModified}}, .body = body};
    };
}

// So many lines that the file comes in many pieces.
QByteArray largeResults()
{
    // Repeats one row of 41 bytes until 3 MiB is reached: 76,723 rows after the first 92 bytes
    // give 3,145,735 bytes. That stays below the 16 MiB limit set in init, so size is no ground
    // for refusing it.
    QByteArray body = results;
    while (body.size() < qsizetype(3) * 1024 * 1024)
        body += "2025,3,Buffalo Bills,New York Jets,30,10\n";
    return body;
}

// The source folder comes from the build as a string literal, which the compiler joins to the rest
// of the path, so the tests find the file from whatever folder they are run in.
const QString demoGames = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/nflverse-games-2022.csv");

QByteArray demoGamesContent()
{
    QFile file(demoGames);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo games");
    return file.readAll();
}

// The check a results source makes of a file downloaded.
void checkResults(const QString& path)
{
    // Since nothing is returned, a file can be refused only by an exception that leaves
    // readWholeResultsFile. A file read to its end without one is accepted.
    readWholeResultsFile(path);
}

QByteArray inUtf16(const QByteArray& text)
{
    // The encoder is not const because encoding changes its state. It starts the text with a byte
    // order mark. Its result is converted to a QByteArray on return, while the encoder still
    // exists.
    auto encode = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encode(QString::fromUtf8(text));
}

// The record kept beside the copy of an address, as the cache folder holds it.
QString validatorsOf(const QString& copy)
{
    // The record has a fixed name and shares a folder with one copy, so the path of the copy is
    // enough to find it.
    return QFileInfo(copy).dir().filePath("validators.ini");
}
} // namespace

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot named before that ending, which then runs once for each row.
class DownloadsTest : public QObject {
    Q_OBJECT

private slots:
    // Called before each test, and in a test with a table before each of its rows, so the rows
    // share no cached copy and no server.
    void init();

    void aFileIsDownloadedAndKept();
    void askedAgainAnUnchangedFileIsNotSentAgain();
    void aChangedFileReplacesTheCopy();
    void aRedirectIsFollowed();
    void aLargeFileShowsItsProgress();
    void refusedAnswersKeepTheLastGoodCopy_data();
    void refusedAnswersKeepTheLastGoodCopy();
    void unreachedTheLastGoodCopyIsUsed_data();
    void unreachedTheLastGoodCopyIsUsed();
    void unreachedWithoutACopyNothingIsRead();
    void aDownloadCanBeCancelled();
    void aDownloadEndsByItsDeadline();
    void aDamagedCopyIsDownloadedAfresh();
    void aDamagedCopyIsNotReadOffline();
    void aReadOnlyCacheStillGivesItsCopy();
    void redirectsThatCannotBeFollowed_data();
    void redirectsThatCannotBeFollowed();
    void aCopyDatedLaterThanNowIsSaidSo();
    void downloadsAtOnceKeepACopyWithItsOwnValidators();
    void theCopyIsNamedByTheAddressAlone_data();
    void theCopyIsNamedByTheAddressAlone();
    void validatorsThatWouldBreakTheRequestAreNotSent();
    void ages_data();
    void ages();

    void aFileSourceIsReadWhereItIs();
    void aWebSourceIsDownloaded();
    void aWebSourceThatIsNoResultsFileIsRefused();
    void aWebSourceThatCannotBeReadIsAnError();
    void aFaultWhileReadingIsTold_data();
    void aFaultWhileReadingIsTold();

    void commandsReadResultsFromTheWeb_data();
    void commandsReadResultsFromTheWeb();
    void commandsUseTheLastGoodCopyOffline();
    void commandsNameAFailedDownload();
    void commandsEndByTheirDeadline_data();
    void commandsEndByTheirDeadline();
    void aCommandPastItsDeadlineWithoutACopyFails();
    void aDeadlineThatIsNoNumberOfSecondsIsRefused_data();
    void aDeadlineThatIsNoNumberOfSecondsIsRefused();

private:
    // Downloads a path of the test's server with the results check, and waits for the end.
    DownloadOutcome download(const QString& path,
                             std::optional<std::chrono::milliseconds> timeout = {});
    // The server's first answer for path kept as its last good copy.
    QString keepFirstCopy(const QString& path, const QByteArray& body = results);

    // Replacing the pointer deletes the former folder with everything in it, which is how one
    // test's copies are kept from the next.
    std::unique_ptr<QTemporaryDir> m_cache;
    std::unique_ptr<LocalHttpServer> m_server;
    // A test may change these, for example the size limit or the deadline. The change lasts until
    // init sets them again.
    DownloadSettings m_settings;
};

// Gives a test an empty cache and a server with no answers and no requests counted. Tests that
// compare the number of requests depend on that start from zero.
void DownloadsTest::init()
{
    m_cache = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<LocalHttpServer>();
    // The deadline keeps its default here; the test that needs a short one sets it. The timeout of
    // ten seconds is half of what download waits for the end.
    m_settings = DownloadSettings{.timeout = std::chrono::seconds(10),
                                  .sizeLimit = qint64(16) * 1024 * 1024,
                                  .cacheFolder = m_cache->path()};
}

// Each call builds a new CachedDownload, so whatever one call knows of an earlier one it has read
// from the cache folder. Tests also call this after the server has stopped, which needs url to go
// on giving the same address.
DownloadOutcome DownloadsTest::download(const QString& path,
                                        std::optional<std::chrono::milliseconds> timeout)
{
    // A copy is changed, so a short timeout holds for this one call and the next is back to ten
    // seconds.
    DownloadSettings settings = m_settings;
    settings.timeout = timeout.value_or(settings.timeout);
    CachedDownload download(m_server->url(path), checkResults, settings);
    // The spy is attached before start so that no signal is lost. Its wait counts only signals
    // that arrive while it is waiting, so finished has to come from the event loop after start has
    // returned.
    QSignalSpy finished(&download, &CachedDownload::finished);
    download.start();
    if (!finished.wait(20000))
        qFatal("the download did not end");
    // A second finished signal sent in the same turn of the event loop would go unnoticed by wait,
    // so the count is checked as well.
    if (finished.count() != 1)
        qFatal("the download ended %d times", int(finished.count()));
    return download.outcome();
}

// Brings the cache to the state most failure tests start from: a copy whose record holds firstTag
// and lastModified. The server goes on giving this answer until the test calls serve for the path
// again or stops it.
QString DownloadsTest::keepFirstCopy(const QString& path, const QByteArray& body)
{
    m_server->serve(path, withValidators(body, firstTag));
    const DownloadOutcome first = download(path);
    // Without a good first copy the later checks of the test would mean nothing, so the program
    // ends here with the download's own message.
    if (first.kind != Kind::Downloaded || contentOf(first.path) != body)
        qFatal("the first copy was not kept: %s", qPrintable(first.message));
    return first.path;
}

// The download into an empty cache, which the other tests build on: where the copy lands, what
// lies beside it and what the request says.
void DownloadsTest::aFileIsDownloadedAndKept()
{
    m_server->serve("/data/games.csv", withValidators(results, firstTag));
    const DownloadOutcome outcome = download("/data/games.csv");

    QCOMPARE(outcome.kind, Kind::Downloaded);
    QCOMPARE(outcome.message, QString());
    QCOMPARE(QFileInfo(outcome.path).fileName(), QStringLiteral("games.csv"));
    // The added slash makes sure the copy is inside the folder. Without it a neighbour whose name
    // merely begins with the same letters would pass too.
    QVERIFY(outcome.path.startsWith(m_cache->path() + '/'));
    QCOMPARE(contentOf(outcome.path), results);
    // Nothing but the copy and its validators stays behind.
    QCOMPARE(
        QDir(QFileInfo(outcome.path).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList{"games.csv", "validators.ini"}));

    const QList<LocalHttpServer::Request> requests = m_server->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    // Asking for no compression keeps the bytes on the wire equal to the bytes of the file, so
    // that the length announced and the length received can be compared.
    QCOMPARE(requests[0].headers.value("accept-encoding"), QByteArray("identity"));
    QVERIFY(requests[0].headers.value("user-agent").startsWith("Quorvane/"));
    // There is no copy yet, so nothing may make the request conditional: a 304 answer would leave
    // the program without a file.
    QVERIFY(!requests[0].headers.contains("if-none-match"));
    QVERIFY(!requests[0].headers.contains("if-modified-since"));
}

void DownloadsTest::askedAgainAnUnchangedFileIsNotSentAgain()
{
    const QString copy = keepFirstCopy("/games.csv");
    // The request now carries firstTag, the handler answers 304 without a body, and the outcome
    // points to the copy already there.
    const DownloadOutcome again = download("/games.csv");

    QCOMPARE(again.kind, Kind::Unchanged);
    QCOMPARE(again.path, copy);
    QCOMPARE(again.message, QString());
    QCOMPARE(contentOf(copy), results);
    const LocalHttpServer::Request asked = m_server->requests().last();
    // Both validators go out together, although this server decides by the ETag alone. A server
    // that knows only dates could still answer 304.
    QCOMPARE(asked.headers.value("if-none-match"), firstTag);
    QCOMPARE(asked.headers.value("if-modified-since"), lastModified);
}

void DownloadsTest::aChangedFileReplacesTheCopy()
{
    const QString copy = keepFirstCopy("/games.csv");
    // The request carries the first tag, which does not match the new one, so the whole new file
    // is sent and takes the place of the copy under the same path.
    m_server->serve("/games.csv", withValidators(laterResults, "\"v2\""));
    const DownloadOutcome changed = download("/games.csv");
    QCOMPARE(changed.kind, Kind::Downloaded);
    QCOMPARE(changed.path, copy);
    QCOMPARE(contentOf(copy), laterResults);

    // The new validators are the ones sent next.
    QCOMPARE(download("/games.csv").kind, Kind::Unchanged);
    QCOMPARE(m_server->requests().last().headers.value("if-none-match"), QByteArray("\"v2\""));
}

void DownloadsTest::aRedirectIsFollowed()
{
    // The Location is a path without a server, so it has to be resolved against the address that
    // was asked.
    m_server->serve("/latest/games.csv",
                    Response{.status = 302, .headers = {{"Location", "/2025/games.csv"}}});
    m_server->serve("/2025/games.csv", Response{.body = results});
    const DownloadOutcome outcome = download("/latest/games.csv");

    QCOMPARE(outcome.kind, Kind::Downloaded);
    QCOMPARE(contentOf(outcome.path), results);
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_server->requests()[1].path, QByteArray("/2025/games.csv"));
}

void DownloadsTest::aLargeFileShowsItsProgress()
{
    const QByteArray body = largeResults();
    m_server->serve("/games.csv", Response{.body = body, .delivery = Delivery::InPieces});
    CachedDownload download(m_server->url("/games.csv"), checkResults, m_settings);
    QSignalSpy progress(&download, &CachedDownload::progress);
    QSignalSpy finished(&download, &CachedDownload::finished);
    download.start();
    QVERIFY(finished.wait(20000));

    QCOMPARE(download.outcome().kind, Kind::Downloaded);
    QCOMPARE(contentOf(download.outcome().path), body);
    // A count above ten shows that progress is told while the pieces arrive and not just once at
    // the end.
    QVERIFY2(progress.count() > 10, qPrintable(QString::number(progress.count())));
    qint64 before = 0;
    // Each signal carries the bytes received and the total. The first may not fall from one step
    // to the next, and the second must be the full size from the first step on.
    for (const QList<QVariant>& step : progress) {
        QVERIFY(step[0].toLongLong() >= before);
        QCOMPARE(step[1].toLongLong(), qint64(body.size()));
        before = step[0].toLongLong();
    }
    // The last step has to reach the full size, or a progress bar would stop short on a finished
    // download.
    QCOMPARE(before, qint64(body.size()));
}

// Each row pairs an answer the program must refuse with the message it must give. The first group
// fails in the transfer and is worded "cannot be downloaded"; the files that arrive whole but fail
// the check are worded "is refused".
void DownloadsTest::refusedAnswersKeepTheLastGoodCopy_data()
{
    QTest::addColumn<Response>("response");
    QTest::addColumn<QString>("message"); // %1 for the address

    QTest::newRow("not found") << Response{.status = 404, .body = "Not Found"}
                               << "%1 cannot be downloaded: the server answered 404 Not Found.";
    QTest::newRow("server error")
        << Response{.status = 500, .body = "<html>oops</html>"}
        << "%1 cannot be downloaded: the server answered 500 Internal Server Error.";
    // CutShort announces the whole length and sends half of it, here 67 of 134 bytes.
    QTest::newRow("cut short") << Response{.body = laterResults, .delivery = Delivery::CutShort}
                               << "%1 cannot be downloaded: the file was cut short, " +
                                      QString::number(laterResults.size() / 2) + " of its " +
                                      QString::number(laterResults.size()) + " bytes.";
    // Its 2,000 bytes are twice the limit of 1,000 that the test sets. The message gives the size
    // from the length announced.
    QTest::newRow("too large by its length")
        << Response{.body = QByteArray(2000, 'x')}
        << "%1 cannot be downloaded: the file has 2,000 bytes, more than the 1,000 the program "
           "takes.";
    QTest::newRow("not a results file")
        << Response{.body = "name,value\nx,1\n"}
        << "The file downloaded from %1 is refused: games.csv, line 1: the header is not that "
           "of a results file (season,week,home,visitor,home_score,visitor_score; nflverse "
           "games.csv; spreadspoke_scores.csv).";
    QTest::newRow("empty") << Response{.body = ""}
                           << "The file downloaded from %1 is refused: games.csv, line 1: the "
                              "header row is missing.";
    // A body is read to its end as a results file before it takes the copy's place.
    QTest::newRow("a page after the header")
        << Response{.body = "season,week,home,visitor,home_score,visitor_score\n"
                            "<html><body>Too many requests</body></html>\n"}
        << "The file downloaded from %1 is refused: games.csv, line 2: the record has 1 fields "
           "where the header has 6.";
    QTest::newRow("rows of garbage")
        << Response{.body = results + "2025,2,%%,??,ab,cd\n"}
        << "The file downloaded from %1 is refused: games.csv, line 3: the home_score \"ab\" is "
           "not a whole number from 0 to 200.";
    // Dropping the last two characters turns the ending "17,21" and its line break into "17,2".
    // That is still a score in range and the length sent agrees with it, so the missing line break
    // is the one sign of the cut.
    QTest::newRow("cut inside a value, within its length")
        << Response{.body = laterResults.chopped(2)}
        << "The file downloaded from %1 is refused: games.csv, line 3: the last record has no "
           "line break after it: the file may have been cut short inside it. A file that is "
           "whole but only lacks its last line break is mended by adding one at its end.";
    // The length given by hand stands in the answer as it is written. A negative number must not
    // be taken for a small file, nor for a length that is unknown.
    QTest::newRow("a negative length")
        << Response{.headers = {{"Content-Length", "-5"}}, .body = laterResults}
        << "%1 cannot be downloaded: the server gives the file's length (Content-Length) as "
           "\"-5\", which is no number of bytes.";
    // The 134 characters become 270 bytes with the byte order mark, well under the limit, so it is
    // the encoding that gets the file refused and not its size.
    QTest::newRow("UTF-16")
        << Response{.body = inUtf16(laterResults)}
        << "The file downloaded from %1 is refused: games.csv, line 1: the file is in UTF-16, or "
           "another encoding of two or four bytes a character; results files are read in UTF-8: "
           "save it as UTF-8.";
}

// Whatever the server sends, a refused answer must leave both the copy and its record as they
// were, with no partly written file beside them.
void DownloadsTest::refusedAnswersKeepTheLastGoodCopy()
{
    QFETCH(Response, response);
    QFETCH(QString, message);
    // Lowered before the first copy is made, which the 92 bytes of results still pass.
    m_settings.sizeLimit = 1000;
    const QString copy = keepFirstCopy("/games.csv");
    m_server->serve("/games.csv", response);

    const DownloadOutcome outcome = download("/games.csv");
    QCOMPARE(outcome.kind, Kind::Failed);
    // An answer that was received and refused gives no path, although a good copy exists. The copy
    // stands in only when the outcome is Offline.
    QCOMPARE(outcome.path, QString());
    QCOMPARE(outcome.message, message.arg(m_server->url("/games.csv").toString()));
    QCOMPARE(contentOf(copy), results);
    QCOMPARE(QDir(QFileInfo(copy).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"games.csv", "validators.ini"}));
    // Still the last good copy: asked for with its validators.
    m_server->serve("/games.csv", withValidators(results, firstTag));
    // Unchanged proves that the record survived too: had firstTag been lost or replaced, the
    // server would have sent the file and the outcome would be Downloaded.
    QCOMPARE(download("/games.csv").kind, Kind::Unchanged);
}

void DownloadsTest::unreachedTheLastGoodCopyIsUsed_data()
{
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<QString>("problem");
    QTest::newRow("server down") << true << "Connection refused";
    // The test waits 300 milliseconds, and the message speaks of 1 second: a shorter time is not
    // told as 0 seconds.
    QTest::newRow("server silent") << false << "no answer within 1 second";
}

// Covers the two ways of not reaching a server, a refused connection and an answer that stops
// coming. Both must end as Offline with the path of the copy and a message that gives the reason
// and the copy's age.
void DownloadsTest::unreachedTheLastGoodCopyIsUsed()
{
    QFETCH(bool, serverDown);
    QFETCH(QString, problem);
    const QString copy = keepFirstCopy("/games.csv");
    const QUrl address = m_server->url("/games.csv");
    if (serverDown)
        m_server->stop();
    else
        m_server->serve("/games.csv", Response{.body = laterResults, .delivery = Delivery::Stall});

    // The short timeout applies to this download alone; the first copy was made with the usual ten
    // seconds.
    const DownloadOutcome outcome = download("/games.csv", std::chrono::milliseconds(300));
    QCOMPARE(outcome.kind, Kind::Offline);
    QCOMPARE(outcome.path, copy);
    QCOMPARE(outcome.message,
             QStringLiteral("%1 cannot be reached (%2); the copy downloaded less than a minute "
                            "ago is used.")
                 .arg(address.toString(), problem));
    QCOMPARE(contentOf(copy), results);
}

// The same two troubles with an empty cache: the outcome is Failed, and the message ends after the
// reason, with no word of a copy.
void DownloadsTest::unreachedWithoutACopyNothingIsRead()
{
    m_server->serve("/silent.csv", Response{.delivery = Delivery::NoAnswer});
    const DownloadOutcome silent = download("/silent.csv", std::chrono::milliseconds(300));
    QCOMPARE(silent.kind, Kind::Failed);
    QCOMPARE(silent.path, QString());
    QCOMPARE(silent.message, QStringLiteral("%1 cannot be reached (no answer within 1 second).")
                                 .arg(m_server->url("/silent.csv").toString()));

    const QUrl address = m_server->url("/games.csv");
    m_server->stop();
    // A refused connection is known at once, so the usual timeout does not slow the test.
    const DownloadOutcome down = download("/games.csv");
    QCOMPARE(down.kind, Kind::Failed);
    QCOMPARE(down.message,
             QStringLiteral("%1 cannot be reached (Connection refused).").arg(address.toString()));
}

// Cancelling is the user's wish and not an error, so the message is empty, and no path is given
// even though a good copy lies in the cache.
void DownloadsTest::aDownloadCanBeCancelled()
{
    const QString copy = keepFirstCopy("/games.csv");
    m_server->serve("/games.csv", Response{.body = largeResults(), .delivery = Delivery::InPieces});
    CachedDownload download(m_server->url("/games.csv"), checkResults, m_settings);
    QSignalSpy finished(&download, &CachedDownload::finished);
    // The first progress step cancels the download from inside its own signal, while data is still
    // arriving. It must bear that and still send finished exactly once.
    connect(&download, &CachedDownload::progress, &download, &CachedDownload::cancel);
    download.start();
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(download.outcome().kind, Kind::Cancelled);
    QCOMPARE(download.outcome().path, QString());
    QCOMPARE(download.outcome().message, QString());
    QCOMPARE(contentOf(copy), results);
    QCOMPARE(QDir(QFileInfo(copy).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"games.csv", "validators.ini"}));
}

// A server that never falls silent for long is still given up at the deadline, and the last
// good copy stands in.
void DownloadsTest::aDownloadEndsByItsDeadline()
{
    const QString copy = keepFirstCopy("/games.csv");
    m_server->serve("/games.csv", Response{.body = laterResults, .delivery = Delivery::Drip});
    // Set after the first copy is made. At a byte every 50 milliseconds the silences stay far
    // below the timeout of 500, while the 134 bytes would need 6.7 seconds, so the deadline alone
    // can end this download.
    m_settings.deadline = std::chrono::seconds(1);
    const DownloadOutcome outcome = download("/games.csv", std::chrono::milliseconds(500));
    QCOMPARE(outcome.kind, Kind::Offline);
    QCOMPARE(outcome.path, copy);
    QCOMPARE(outcome.message,
             QStringLiteral("%1 cannot be reached (not downloaded within 1 second); the copy "
                            "downloaded less than a minute ago is used.")
                 .arg(m_server->url("/games.csv").toString()));
    QCOMPARE(contentOf(copy), results);
}

// A copy changed on disk (a score of 24 become 94) is not taken as current: it is asked for
// whole, without its validators, and replaced.
void DownloadsTest::aDamagedCopyIsDownloadedAfresh()
{
    const QString copy = keepFirstCopy("/games.csv");
    QByteArray damaged = results;
    // The length stays at 92 bytes and the row still reads as a valid game, so neither the size
    // nor the results check could tell the change. The content itself has to be compared with the
    // record.
    damaged.replace(",24,", ",94,");
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    // Closing writes the bytes out before the download looks at the file.
    file.close();

    const DownloadOutcome outcome = download("/games.csv");
    QCOMPARE(outcome.kind, Kind::Downloaded);
    QCOMPARE(contentOf(outcome.path), results);
    // Had the tag been sent, the server would have answered 304 and the wrong score would have
    // stayed in the cache.
    QCOMPARE(m_server->requests().last().headers.value("if-none-match"), QByteArray());
    // Whole again, it is asked for with its validators.
    QCOMPARE(download("/games.csv").kind, Kind::Unchanged);
}

void DownloadsTest::aDamagedCopyIsNotReadOffline()
{
    const QString copy = keepFirstCopy("/games.csv");
    // Cuts 92 bytes to 87, which leaves the row ending in "Miami Dolphins,2".
    QVERIFY(QFile::resize(copy, results.size() - 5));
    const QUrl address = m_server->url("/games.csv");
    m_server->stop();
    const DownloadOutcome outcome = download("/games.csv");
    // Failed and not Offline: with no server to mend it, a copy that does not match its record is
    // worse than none, since its numbers may be wrong.
    QCOMPARE(outcome.kind, Kind::Failed);
    QCOMPARE(outcome.path, QString());
    QCOMPARE(outcome.message,
             QStringLiteral("%1 cannot be reached (Connection refused), and the copy kept is not "
                            "the file downloaded: it has been cut short or changed since, so it "
                            "is not used.")
                 .arg(address.toString()));
}

// A cache folder in which nothing can be written still has its last good copy to read.
void DownloadsTest::aReadOnlyCacheStillGivesItsCopy()
{
    const QString copy = keepFirstCopy("/games.csv");
    const QString folder = QFileInfo(copy).path();
    // Without the right to write, files in the folder can still be listed and opened, but none can
    // be made.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // The superuser writes in any folder that is not made immutable.
    const bool immutable = QFile(folder + "/probe").open(QIODevice::WriteOnly) &&
                           QFile::remove(folder + "/probe") &&
                           QProcess::execute("chattr", {"+i", folder}) == 0;
    // Placed before the checks because QSKIP and a failed QVERIFY or QCOMPARE return at once, and
    // the temporary folder could not be deleted afterwards. The immutable mark goes first, since
    // permissions cannot be changed while it is set.
    const auto restore = qScopeGuard([&] {
        if (immutable)
            QProcess::execute("chattr", {"-i", folder});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Tries the folder as it now is, rather than trusting the calls above. Where a file can still
    // be made, the test would prove nothing and is skipped.
    if (QFile(folder + "/probe").open(QIODevice::WriteOnly)) {
        QFile::remove(folder + "/probe");
        QSKIP("the cache folder cannot be made read-only here");
    }
    const QUrl address = m_server->url("/games.csv");
    m_server->stop();
    // The server is down as well, yet the message expected names the folder and not the refused
    // connection.
    const DownloadOutcome outcome = download("/games.csv");
    QCOMPARE(outcome.kind, Kind::Offline);
    QCOMPARE(outcome.path, copy);
    // The reason in the middle is the system's own wording and is left open. The address and the
    // folder are escaped because their dots would otherwise match other characters too.
    const QRegularExpression message(
        "^" + QRegularExpression::escape(address.toString()) +
        " cannot be downloaded into the cache \\(a file cannot be made in " +
        QRegularExpression::escape(QDir::toNativeSeparators(folder)) +
        ": [^()]+\\); the copy downloaded less than a minute ago is used\\.$");
    QVERIFY2(message.match(outcome.message).hasMatch(), qPrintable(outcome.message));
    QCOMPARE(contentOf(copy), results);
}

void DownloadsTest::redirectsThatCannotBeFollowed_data()
{
    QTest::addColumn<bool>("toAnotherScheme");
    QTest::newRow("to ftp://") << true;
    QTest::newRow("to a server that does not answer") << false;
}

// A redirect that leads nowhere the program can go is told as such, and the last good copy is
// read, as when the server cannot be reached.
void DownloadsTest::redirectsThatCannotBeFollowed()
{
    QFETCH(bool, toAnotherScheme);
    const QString copy = keepFirstCopy("/games.csv");
    QString target = "ftp://127.0.0.1/games.csv";
    QString problem = "which is not an http:// or https:// address";
    if (!toAnotherScheme) {
        // A second server is started just to get an address and is then stopped, so a connection
        // to that port is refused.
        LocalHttpServer away;
        target = away.url("/games.csv").toString();
        away.stop();
        problem = "which does not answer: Connection refused";
    }
    m_server->serve("/games.csv",
                    Response{.status = 302, .headers = {{"Location", target.toUtf8()}}});
    const DownloadOutcome outcome = download("/games.csv");
    QCOMPARE(outcome.kind, Kind::Offline);
    QCOMPARE(outcome.path, copy);
    // Giving the three values in one call replaces the places in a single pass, so a percent sign
    // in an address is not taken for another place.
    QCOMPARE(outcome.message,
             QStringLiteral("%1 cannot be reached (it sends the program on to %2, %3); the copy "
                            "downloaded less than a minute ago is used.")
                 .arg(m_server->url("/games.csv").toString(), target, problem));
}

void DownloadsTest::aCopyDatedLaterThanNowIsSaidSo()
{
    const QString copy = keepFirstCopy("/games.csv");
    {
        // The inner block ends the life of the QSettings object, which writes the change to disk
        // before the download reads the record.
        QSettings validators(validatorsOf(copy), QSettings::IniFormat);
        validators.setValue("Checked", "2099-01-01T10:00:00Z");
    }
    const QUrl address = m_server->url("/games.csv");
    m_server->stop();
    const DownloadOutcome outcome = download("/games.csv");
    // A date that cannot be right does not make the copy unusable: it is still read, but the
    // message gives the date in place of an age, which would be negative.
    QCOMPARE(outcome.kind, Kind::Offline);
    QCOMPARE(outcome.message,
             QStringLiteral("%1 cannot be reached (Connection refused); the last copy downloaded "
                            "is used, although its record dates it 2099-01-01 10:00 UTC, later "
                            "than now: the clock may have been wrong.")
                 .arg(address.toString()));
}

// Builds downloading one address at once, the server answering each with one of two files by
// turns: whichever copy is kept has its own answer's validators.
void DownloadsTest::downloadsAtOnceKeepACopyWithItsOwnValidators()
{
    const QByteArray first = demoGamesContent();
    // Adds the first game once more at the end, so the two files differ in length and content
    // while every row stays readable.
    const QByteArray second = first + first.split('\n').value(1) + '\n';
    // Counts on through all rounds. It is atomic because the server has to answer while this
    // thread is held up waiting for the processes.
    std::atomic<int> answered = 0;
    // The handler looks at no validators, so builds of the later rounds are sent whole files as
    // well and go on replacing the copy. It refers to variables of this test, which therefore has
    // to outlive the requests.
    m_server->serve("/games.csv", [&](const LocalHttpServer::Request&) {
        const bool even = answered++ % 2 == 0;
        return Response{.headers = {{"ETag", even ? "\"first\"" : "\"second\""}},
                        .body = even ? first : second,
                        .delivery = Delivery::InPieces};
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CACHE_HOME", m_cache->path());
    // The first round starts without a copy and the next two replace one that exists. Eight
    // processes at once give the writing of copy and record a chance to overlap.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> builds;
        for (int i = 0; i < 8; ++i) {
            auto& build = builds.emplace_back(std::make_unique<QProcess>());
            build->setProcessEnvironment(environment);
            build->start(
                quorvaneDataPath(),
                {"backtest", "--games", m_server->url("/games.csv").toString(), "--to-week", "2"});
        }
        for (const auto& build : builds)
            QVERIFY(build->waitForFinished(60000));
        const QStringList copies = QDir(m_cache->path() + "/quorvane-data/downloads")
                                       .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // One address has one folder, however many processes download it.
        QCOMPARE(copies.size(), 1);
        const QString copy =
            m_cache->path() + "/quorvane-data/downloads/" + copies[0] + "/games.csv";
        const QSettings validators(validatorsOf(copy), QSettings::IniFormat);
        // The content tells which answer the copy came from, and the tag must be from that same
        // answer. A copy of the first file with the tag of the second would later be taken as
        // unchanged when it is not.
        QCOMPARE(validators.value("ETag").toByteArray(),
                 contentOf(copy) == first ? QByteArray("\"first\"") : QByteArray("\"second\""));
    }
}

// The last part of the address's path is used when it is a plain file name. An empty name, one
// that begins with a dot and one with a space give download.csv, and a query is left out of the
// name.
void DownloadsTest::theCopyIsNamedByTheAddressAlone_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("a file name") << "/nfldata/raw/master/data/games.csv"
                                 << "games.csv";
    QTest::newRow("no file name") << "/results/"
                                  << "download.csv";
    QTest::newRow("a hidden name") << "/.profile"
                                   << "download.csv";
    QTest::newRow("spaces") << "/my%20games.csv"
                            << "download.csv";
    QTest::newRow("a query") << "/export?season=2025"
                             << "export";
}

void DownloadsTest::theCopyIsNamedByTheAddressAlone()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    // A name the server suggests plays no part.
    m_server->serve(
        path.section('?', 0, 0),
        Response{.headers = {{"Content-Disposition", "attachment; filename=\"../../evil.csv\""}},
                 .body = results});
    // The server was given the path up to the question mark, "/export" for "/export?season=2025",
    // while the download asks for the address with its query.
    const DownloadOutcome outcome = download(path);
    QCOMPARE(outcome.kind, Kind::Downloaded);
    QCOMPARE(QFileInfo(outcome.path).fileName(), name);
    // Dropping the last part of the folder's path must leave the cache folder itself, so the copy
    // lies exactly one level down, wherever the suggested "../../" would have led.
    QCOMPARE(QFileInfo(outcome.path).dir().absolutePath().section('/', 0, -2), m_cache->path());
}

// The record is a file on disk and may hold anything, so its values are checked before they go
// into a request.
void DownloadsTest::validatorsThatWouldBreakTheRequestAreNotSent()
{
    const QString copy = keepFirstCopy("/games.csv");
    {
        QSettings validators(QFileInfo(copy).dir().filePath("validators.ini"),
                             QSettings::IniFormat);
        // Sent as it stands, the line break would end the ETag's header and the rest would become
        // a header of its own.
        validators.setValue("ETag", QStringLiteral("\"v1\"\r\nX-Injected: yes"));
    }
    QCOMPARE(download("/games.csv").kind, Kind::Downloaded);
    const LocalHttpServer::Request asked = m_server->requests().last();
    // The tag is left out whole and not shortened to its first line. The date beside it is sound
    // and is still sent. Seeing no tag, the server sends the file, hence Downloaded above.
    QVERIFY(!asked.headers.contains("if-none-match"));
    QVERIFY(!asked.headers.contains("x-injected"));
    QCOMPARE(asked.headers.value("if-modified-since"), lastModified);
}

// Times are rounded down: 3,599 seconds are 59 minutes. Hours are counted up to two days, so 47
// hours stay hours and 172,800 seconds become 2 days, which also means that "1 day" is not
// expected here.
void DownloadsTest::ages_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("now") << qint64(0) << "less than a minute";
    QTest::newRow("a minute") << qint64(60) << "1 minute";
    QTest::newRow("minutes") << qint64(59 * 60 + 59) << "59 minutes";
    QTest::newRow("an hour") << qint64(3600) << "1 hour";
    QTest::newRow("hours") << qint64(47 * 3600) << "47 hours";
    QTest::newRow("days") << qint64(2 * 86400) << "2 days";
    // When the clock has gone back, the age comes out negative and is told like a fresh copy.
    QTest::newRow("a clock set back") << qint64(-30) << "less than a minute";
}

void DownloadsTest::ages()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(CachedDownload::ageText(seconds), text);
}

void DownloadsTest::aFileSourceIsReadWhereItIs()
{
    QVERIFY(!resultsSource::isWebAddress("/home/me/games.csv"));
    QVERIFY(!resultsSource::isWebAddress("ftp://example.org/games.csv"));
    // The scheme is recognised in capitals too, as the standard for web addresses has it.
    QVERIFY(resultsSource::isWebAddress("HTTPS://example.org/games.csv"));
    // A path is handed back just as it was given, with no note, and the server sees no request.
    const FetchedResults fetched = fetchResults("/home/me/games.csv", m_settings);
    QCOMPARE(fetched.path, QStringLiteral("/home/me/games.csv"));
    QCOMPARE(fetched.note, QString());
    QVERIFY(m_server->requests().isEmpty());
}

void DownloadsTest::aFaultWhileReadingIsTold_data()
{
    QTest::addColumn<std::function<void()>>("fault");
    QTest::addColumn<QString>("message");
    const QString path = QDir::toNativeSeparators(demoGames);
    // The program's own error already speaks to the user, so its text is passed on without
    // additions.
    QTest::newRow("the program's data error")
        << std::function<void()>([] { throw DataError(QStringLiteral("Week 3 is missing.")); })
        << "Week 3 is missing.";
    // Other exceptions know nothing of the file, so their text is put in brackets in a sentence
    // that names it.
    QTest::newRow("a standard exception")
        << std::function<void()>([] { throw std::length_error("vector too long"); })
        << QStringLiteral("The results in %1 could not be read (vector too long).").arg(path);
    // A thrown number is no std::exception, so only a handler for everything catches it, and there
    // is no text to quote.
    QTest::newRow("anything else")
        << std::function<void()>([] { throw 42; })
        << QStringLiteral("The results in %1 could not be read (an unknown fault).").arg(path);
}

// A fault of the reading thread comes back as the work's message, never thrown again in the
// slot that takes the reading's end.
void DownloadsTest::aFaultWhileReadingIsTold()
{
    QFETCH(std::function<void()>, fault);
    QFETCH(QString, message);
    // The reading function gets the path and ignores it, throwing the row's fault instead. The
    // source is a file, so nothing is downloaded first.
    ResultsWork work(
        demoGames, [fault](const QString&) { fault(); }, m_settings);
    QSignalSpy finished(&work, &ResultsWork::finished);
    work.start();
    QVERIFY(finished.wait());
    QVERIFY(!work.succeeded());
    // A failure and a cancelled run both count as not succeeded; this second answer is what tells
    // them apart.
    QVERIFY(!work.cancelled());
    QCOMPARE(work.message(), message);
}

// fetchResults hands the path back directly. Reading the old copy is not an error to it: the path
// is the same as before and the warning comes as a note, which is empty after a normal download.
void DownloadsTest::aWebSourceIsDownloaded()
{
    m_server->serve("/games.csv", withValidators(results, firstTag));
    const QString address = m_server->url("/games.csv").toString();
    const FetchedResults fetched = fetchResults(address, m_settings);
    QCOMPARE(contentOf(fetched.path), results);
    QCOMPARE(fetched.note, QString());

    m_server->stop();
    const FetchedResults offline = fetchResults(address, m_settings);
    QCOMPARE(offline.path, fetched.path);
    QCOMPARE(offline.note, QStringLiteral("%1 cannot be reached (Connection refused); the copy "
                                          "downloaded less than a minute ago is used.")
                               .arg(address));
}

void DownloadsTest::aWebSourceThatIsNoResultsFileIsRefused()
{
    m_server->serve("/page.html", Response{.body = "<html><body>Sign in</body></html>\n"});
    const QString address = m_server->url("/page.html").toString();
    // The refusal arrives as an exception, and errorMessageOf gives its text. The text starts at
    // the line number here, where the tests that pass checkResults expect the file's name before
    // it.
    QCOMPARE(errorMessageOf([&] { fetchResults(address, m_settings); }),
             QStringLiteral("The file downloaded from %1 is refused: line 1: the header "
                            "is not that of a results file "
                            "(season,week,home,visitor,home_score,visitor_score; nflverse "
                            "games.csv; spreadspoke_scores.csv).")
                 .arg(address));
}

void DownloadsTest::aWebSourceThatCannotBeReadIsAnError()
{
    // The beginning is right but no server follows, so it is turned down before anything is asked.
    QCOMPARE(errorMessageOf([&] { fetchResults("https://", m_settings); }),
             QStringLiteral("https:// is not a web address."));
    // Like an address, but of no kind the program downloads from, and no file either.
    QCOMPARE(errorMessageOf([&] { fetchResults("htp://example.org/games.csv", m_settings); }),
             QStringLiteral("htp://example.org/games.csv is neither a file nor a web address "
                            "(one that begins with http:// or https://)."));
    // Puts a user name and a password after the "//" of the address. The message expected shows
    // the address without them, so the password is not repeated on the screen.
    QCOMPARE(errorMessageOf([&] {
                 fetchResults(m_server->url("/games.csv").toString().replace("//", "//fan:secret@"),
                              m_settings);
             }),
             QStringLiteral("%1 holds a user name or a password, which the program would keep "
                            "in the clear: give the address without it.")
                 .arg(m_server->url("/games.csv").toString()));
    // Nothing was set for this path, and the server answers 404 of its own accord.
    const QString address = m_server->url("/missing.csv").toString();
    QCOMPARE(
        errorMessageOf([&] { fetchResults(address, m_settings); }),
        QStringLiteral("%1 cannot be downloaded: the server answered 404 Not Found.").arg(address));
}

void DownloadsTest::commandsReadResultsFromTheWeb_data()
{
    QTest::addColumn<QStringList>("arguments"); // GAMES for the results, OUT for a new folder
    QTest::newRow("build") << QStringList{"build", "--games",        "GAMES", "--season",
                                          "2022",  "--through-week", "13",    "--out",
                                          "OUT",   "--format",       "sqlite"};
    QTest::newRow("backtest") << QStringList{"backtest", "--games", "GAMES", "--to-week", "6"};
    // Here the results come as --schedule and not as --games, which is why the table holds whole
    // command lines.
    QTest::newRow("predict") << QStringList{"predict", "--schedule", "GAMES", "--csv"};
    QTest::newRow("seeds") << QStringList{"seeds", "--games", "GAMES", "--through-week", "13"};
    QTest::newRow("simulate") << QStringList{
        "simulate", "--games", "GAMES", "--through-week", "13", "--sims", "200", "--threads", "1"};
}

// Each command that reads results reads them from a web address as from the file.
void DownloadsTest::commandsReadResultsFromTheWeb()
{
    QFETCH(QStringList, arguments);
    // Holds a week built from the file, for the commands that work on one; it is the folder in
    // which they are run below.
    QTemporaryDir week;
    QCOMPARE(runQuorvaneData({"build", "--games", demoGames, "--through-week", "13", "--out",
                              week.path(), "--format", "sqlite"})
                 .exitCode,
             0);
    // The address ends in the demo file's own name. Messages name the results file, and the two
    // runs are compared to the letter.
    m_server->serve("/nfldata/nflverse-games-2022.csv", Response{.body = demoGamesContent()});
    const QString address = m_server->url("/nfldata/nflverse-games-2022.csv").toString();
    RunOptions options{.folder = week.path()};
    options.environment.insert("XDG_CACHE_HOME", m_cache->path());

    QHash<QString, ToolRun> runs;
    QHash<QString, QString> folders;
    // Runs the command twice, first with the file and then with the address, and keeps both runs
    // under what they were given.
    for (const QString& games : {demoGames, address}) {
        QTemporaryDir out;
        QStringList given = arguments;
        // The pattern is tied to both ends, so an argument is replaced only when it is the whole
        // word.
        given.replaceInStrings(QRegularExpression("^GAMES$"), games);
        given.replaceInStrings(QRegularExpression("^OUT$"), out.path());
        runs.insert(games, runQuorvaneData(given, options));
        if (given.contains("--out")) {
            // The folder object dies with this turn of the loop. Its files are compared after the
            // loop, so they must outlive it and are removed by hand at the end.
            out.setAutoRemove(false);
            folders.insert(games, out.path());
        }
    }
    const ToolRun& fromFile = runs[demoGames];
    const ToolRun& fromWeb = runs[address];
    QVERIFY2(fromFile.exitCode == 0, qPrintable(fromFile.err()));
    QCOMPARE(fromWeb.exitCode, 0);
    QCOMPARE(fromWeb.err(), fromFile.err());
    // The two builds wrote to different folders. Putting OUT for both paths leaves only real
    // differences in the text.
    QCOMPARE(QString(fromWeb.out()).replace(folders.value(address), "OUT"),
             QString(fromFile.out()).replace(folders.value(demoGames), "OUT"));
    // The run with the file asks nothing of the server, and the one with the address downloads
    // once.
    QCOMPARE(m_server->requests().size(), 1);
    // Commands without --out have been compared by their output already. It must not be empty, or
    // two silent runs would have passed as equal.
    if (folders.isEmpty()) {
        QVERIFY(!fromWeb.out().isEmpty());
        return;
    }
    QCOMPARE(exportedWeekFiles(folders[address]), exportedWeekFiles(folders[demoGames]));
    for (const QString& folder : std::as_const(folders))
        QDir(folder).removeRecursively();
}

void DownloadsTest::commandsUseTheLastGoodCopyOffline()
{
    m_server->serve("/games.csv", Response{.body = demoGamesContent()});
    const QString address = m_server->url("/games.csv").toString();
    QTemporaryDir out;
    RunOptions options;
    options.environment.insert("XDG_CACHE_HOME", m_cache->path());
    const QStringList build{"build", "--games", address,    "--season", "2022",  "--through-week",
                            "13",    "--out",   out.path(), "--format", "sqlite"};
    QCOMPARE(runQuorvaneData(build, options).exitCode, 0);
    // Taken before the second build writes into the same folder.
    const QStringList built = exportedWeekFiles(out.path());

    m_server->stop();
    // The first build's football.drb is taken away, so the one compared at the end is not left
    // over from it.
    QFile::remove(out.filePath("football.drb"));
    const ToolRun offline = runQuorvaneData(build, options);
    QCOMPARE(offline.exitCode, 0);
    // The warning about the copy comes first and the build's own note after it, both on the error
    // output, and the exit code stays 0.
    QCOMPARE(offline.err(),
             QStringLiteral("quorvane-data: warning: %1 cannot be reached (Connection refused); "
                            "the copy downloaded less than a minute ago is used.\n"
                            "quorvane-data: games.csv holds no 2021 season to learn from, so the "
                            "2022 ratings start from the zero prior: every club level.\n")
                 .arg(address));
    QCOMPARE(exportedWeekFiles(out.path()), built);
}

void DownloadsTest::commandsNameAFailedDownload()
{
    // The server holds the first 5,000 bytes and sends half of them, which gives the 2,500 of the
    // message.
    m_server->serve("/games.csv", Response{.body = demoGamesContent().left(5000),
                                           .delivery = Delivery::CutShort});
    const QString address = m_server->url("/games.csv").toString();
    QTemporaryDir out;
    RunOptions options;
    options.environment.insert("XDG_CACHE_HOME", m_cache->path());
    const ToolRun run = runQuorvaneData(
        {"build", "--games", address, "--through-week", "13", "--out", out.path()}, options);
    // A failed download ends with 1; a wrong use of the options ends with 2, as the --deadline
    // test at the end shows.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: %1 cannot be downloaded: the file was cut "
                                       "short, 2,500 of its 5,000 bytes.\n")
                            .arg(address));
    // The download comes before any output is written, so a failure leaves the folder as it was.
    QVERIFY(QDir(out.path()).isEmpty());
}

void DownloadsTest::commandsEndByTheirDeadline_data()
{
    QTest::addColumn<QStringList>("arguments"); // GAMES for the results, OUT for a new folder
    QTest::newRow("build") << QStringList{"build", "--games",        "GAMES", "--season",
                                          "2022",  "--through-week", "13",    "--out",
                                          "OUT",   "--format",       "sqlite"};
    QTest::newRow("backtest") << QStringList{"backtest", "--games", "GAMES", "--to-week", "6"};
    QTest::newRow("predict") << QStringList{"predict", "--schedule", "GAMES", "--csv"};
    QTest::newRow("seeds") << QStringList{"seeds", "--games", "GAMES", "--through-week", "13"};
    QTest::newRow("simulate") << QStringList{
        "simulate", "--games", "GAMES", "--through-week", "13", "--sims", "200", "--threads", "1"};
    QTest::newRow("clinch") << QStringList{"clinch", "--games", "GAMES", "--through-week", "17"};
    QTest::newRow("draft") << QStringList{"draft", "--games", "GAMES", "--through-week", "13"};
}

// A server that sends a byte at a time holds no command past its --deadline: the last good
// copy is read in its place, with the warning that says so, and the command does what it
// did with the copy fresh.
void DownloadsTest::commandsEndByTheirDeadline()
{
    // Not const, since the address and the output folder are put into the list below.
    QFETCH(QStringList, arguments);
    QTemporaryDir week;
    QCOMPARE(runQuorvaneData({"build", "--games", demoGames, "--through-week", "13", "--out",
                              week.path(), "--format", "sqlite"})
                 .exitCode,
             0);
    const QString path = "/nfldata/nflverse-games-2022.csv";
    m_server->serve(path, Response{.body = demoGamesContent()});
    const QString address = m_server->url(path).toString();
    QTemporaryDir out;
    arguments.replaceInStrings(QRegularExpression("^GAMES$"), address);
    arguments.replaceInStrings(QRegularExpression("^OUT$"), out.path());
    RunOptions options{.folder = week.path()};
    options.environment.insert("XDG_CACHE_HOME", m_cache->path());
    // Does two jobs: it puts the copy into the cache, and its output is the measure for the late
    // run.
    const ToolRun fresh = runQuorvaneData(arguments, options);
    QVERIFY2(fresh.exitCode == 0, qPrintable(fresh.err()));
    const QStringList built =
        arguments.contains("--out") ? exportedWeekFiles(out.path()) : QStringList();

    // At a byte every 50 ms the file would take more than an hour.
    m_server->serve(path, Response{.body = demoGamesContent(), .delivery = Delivery::Drip});
    // Far above the deadline of one second. A command that ignored its deadline would be stopped
    // here and show up as not finished, instead of holding the test for an hour.
    options.timeLimit = std::chrono::seconds(20);
    const ToolRun late = runQuorvaneData(arguments + QStringList{"--deadline", "1"}, options);
    QVERIFY2(late.finished, qPrintable(late.err()));
    QCOMPARE(late.exitCode, 0);
    // The late run says all that the fresh one said, with the warning in front.
    QCOMPARE(late.err(),
             QStringLiteral("quorvane-data: warning: %1 cannot be reached (not downloaded within "
                            "1 second); the copy downloaded less than a minute ago is used.\n")
                     .arg(address) +
                 fresh.err());
    QCOMPARE(late.out(), fresh.out());
    if (!built.isEmpty())
        QCOMPARE(exportedWeekFiles(out.path()), built);
    // One request for each run: after the deadline the download is not tried again.
    QCOMPARE(m_server->requests().size(), 2);
}

// Without a last good copy, a download past its deadline leaves the command nothing to read.
void DownloadsTest::aCommandPastItsDeadlineWithoutACopyFails()
{
    m_server->serve("/games.csv", Response{.body = demoGamesContent(), .delivery = Delivery::Drip});
    const QString address = m_server->url("/games.csv").toString();
    QTemporaryDir out;
    // Ten times the deadline given to the command, so that the command has to end by itself.
    RunOptions options{.timeLimit = std::chrono::seconds(20)};
    options.environment.insert("XDG_CACHE_HOME", m_cache->path());
    const ToolRun run = runQuorvaneData({"build", "--games", address, "--deadline", "2",
                                         "--through-week", "13", "--out", out.path()},
                                        options);
    QVERIFY2(run.finished, qPrintable(run.err()));
    QCOMPARE(run.exitCode, 1);
    // The reason is worded as in the warning, but the message ends there, and the command stops
    // with 1.
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: %1 cannot be reached (not downloaded "
                                       "within 2 seconds).\n")
                            .arg(address));
    QCOMPARE(run.out(), QString());
    QVERIFY(QDir(out.path()).isEmpty());
}

// The limits are tried from just outside, with 0 and 3601. "2m" shows that a number with a unit
// after it is not read as 2. The last two rows have a good number, but no results to download for
// it.
void DownloadsTest::aDeadlineThatIsNoNumberOfSecondsIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("build: none") << QStringList{"build", "--games",    "GAMES", "--out",
                                                "OUT",   "--deadline", "0"}
                                 << "--deadline \"0\" is not a number from 1 to 3600.";
    QTest::newRow("backtest: over an hour")
        << QStringList{"backtest", "--games", "GAMES", "--deadline", "3601"}
        << "--deadline \"3601\" is not a number from 1 to 3600.";
    QTest::newRow("predict: minutes")
        << QStringList{"predict", "--schedule", "GAMES", "--deadline", "2m"}
        << "--deadline \"2m\" is not a number from 1 to 3600.";
    QTest::newRow("seeds: below none")
        << QStringList{"seeds", "--games", "GAMES", "--deadline", "-5"}
        << "--deadline \"-5\" is not a number from 1 to 3600.";
    QTest::newRow("simulate: empty")
        << QStringList{"simulate", "--games", "GAMES", "--deadline", ""}
        << "--deadline \"\" is not a number from 1 to 3600.";
    QTest::newRow("draft: without results")
        << QStringList{"draft", "--deadline", "5"} << "--deadline goes with --games (see --help).";
    QTest::newRow("predict: without a schedule")
        << QStringList{"predict", "--deadline", "5", "Buffalo Bills", "Miami Dolphins"}
        << "predict needs --schedule with a web address for --deadline (see --help).";
}

// A wrong --deadline is a usage error, and nothing is downloaded.
void DownloadsTest::aDeadlineThatIsNoNumberOfSecondsIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir week;
    QCOMPARE(runQuorvaneData({"build", "--games", demoGames, "--through-week", "13", "--out",
                              week.path(), "--format", "sqlite"})
                 .exitCode,
             0);
    // A good answer stands ready, so the empty list of requests below shows that the command never
    // asked, not that asking failed.
    m_server->serve("/games.csv", Response{.body = demoGamesContent()});
    QTemporaryDir out;
    arguments.replaceInStrings(QRegularExpression("^GAMES$"),
                               m_server->url("/games.csv").toString());
    arguments.replaceInStrings(QRegularExpression("^OUT$"), out.path());
    RunOptions options{.folder = week.path()};
    options.environment.insert("XDG_CACHE_HOME", m_cache->path());
    const ToolRun run = runQuorvaneData(arguments, options);
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: ") + message + '\n');
    // Differs from the 1 of a failed download, so a script can tell a wrong command line from a
    // server in trouble.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out(), QString());
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(QDir(out.path()).isEmpty());
}

QTEST_GUILESS_MAIN(DownloadsTest)
#include "tst_downloads.moc"

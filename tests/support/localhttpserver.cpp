/*
 * Runs a small HTTP/1.1 server for tests in a thread of its own. The constructor starts that
 * thread, which makes the worker on its stack, listens and then releases a semaphore, so the port
 * is known when the constructor returns. A connection goes from take through read and parseRequest
 * to respond, which records the request and runs its handler, and answer then writes the response
 * as its delivery asks. The handlers and the recorded requests are shared with the test's thread
 * under one mutex.
 */
#include "localhttpserver.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {
// How the pieces of a body sent InPieces go out.
constexpr qsizetype pieceSize = qsizetype(64) * 1024;
constexpr int pauseBetweenPieces = 2; // milliseconds
constexpr int pauseBetweenDrops = 50; // milliseconds, between the bytes sent Drip

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The request whose head (up to the empty line) is in data; false while the head is not
// complete.
bool parseRequest(const QByteArray& data, LocalHttpServer::Request& request)
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off:
    // "GET /a?x=1 HTTP/1.1" gives the method GET and the path /a?x=1, query included.
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // A line without a name before its colon is passed over. Only the first colon splits, so
        // "Host: localhost:80" keeps its port in the value.
        if (colon > 0) {
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
    }
    return true;
}
} // namespace

// The server's side in its own thread: the listening socket and the connections.
class LocalHttpServer::Worker : public QObject {
public:
    explicit Worker(LocalHttpServer& owner) : m_owner(owner) {}

    quint16 listen()
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &Worker::take);
        if (!m_server->listen(QHostAddress::LocalHost))
            qFatal("the test's HTTP server cannot listen: %s", qPrintable(m_server->errorString()));
        return m_server->serverPort();
    }

    void stop()
    {
        if (m_server)
            m_server->close();
        // The server is closed first, so no connection can join while the open ones are dropped.
        // abort() discards unsent bytes, which also ends a stalled or dripping answer.
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->abort();
    }

private:
    void take()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    // Answers once the request's head is in; what comes after it is not read.
    void read(QTcpSocket* socket)
    {
        // More bytes may arrive after the head, such as a request's body; without this mark they
        // could set off a second answer.
        if (socket->property(answeredProperty).toBool())
            return;
        // readAll() empties the socket, so the part of a head that came earlier is kept in a
        // property and joined with the new bytes.
        QByteArray received = socket->property(receivedProperty).toByteArray() + socket->readAll();
        Request request;
        if (!parseRequest(received, request)) {
            socket->setProperty(receivedProperty, received);
            return;
        }
        socket->setProperty(answeredProperty, true);
        answer(socket, m_owner.respond(request));
    }

    static void answer(QTcpSocket* socket, const Response& response)
    {
        using Delivery = Response::Delivery;
        if (response.delivery == Delivery::NoAnswer)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                          reasonOf(response.status) + "\r\n";
        bool lengthGiven = false;
        for (const auto& [name, value] : response.headers) {
            head += name + ": " + value + "\r\n";
            lengthGiven = lengthGiven || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
        }
        // The length is that of the whole body even for CutShort and Stall, which is how a client
        // can tell that bytes are missing.
        if (response.status != 304 && !lengthGiven)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        switch (response.delivery) {
        case Delivery::Whole:
            socket->write(response.body);
            // disconnectFromHost() lets the bytes already written go out before it closes.
            socket->disconnectFromHost();
            break;
        case Delivery::CutShort:
            socket->write(response.body.left(response.body.size() / 2));
            socket->disconnectFromHost();
            break;
        case Delivery::InPieces:
            sendPieces(socket, response.body, 0, pieceSize, pauseBetweenPieces);
            break;
        case Delivery::Drip:
            sendPieces(socket, response.body, 0, 1, pauseBetweenDrops);
            break;
        case Delivery::Stall:
        case Delivery::NoAnswer:
            break;
        }
    }

    // Writes one piece and leaves the next to a timer, so the thread can serve other connections
    // in between. A body of 150000 bytes in pieces of 65536 goes out from 0, 65536 and 131072; the
    // call with 196608 closes. The socket is the timer's context, so deleting it ends the chain.
    static void sendPieces(QTcpSocket* socket, const QByteArray& body, qsizetype from,
                           qsizetype size, int pause)
    {
        if (from >= body.size()) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid(from, size));
        QTimer::singleShot(pause, socket, [socket, body, from, size, pause] {
            sendPieces(socket, body, from + size, size, pause);
        });
    }

    static constexpr const char* receivedProperty = "received";
    static constexpr const char* answeredProperty = "answered";

    LocalHttpServer& m_owner;
    QTcpServer* m_server = nullptr;
};

// The thread the server answers in, with the worker on its stack for as long as it runs.
class LocalHttpServer::Thread : public QThread {
public:
    explicit Thread(LocalHttpServer& owner) : m_owner(owner) {}

    // Starts the thread and waits until the server listens.
    void begin()
    {
        start();
        m_listening.acquire();
    }

private:
    void run() override
    {
        // Made here and not in the constructor, so that the worker and its sockets belong to this
        // thread and their slots run in it.
        Worker worker(m_owner);
        m_owner.m_worker = &worker;
        m_owner.m_port = worker.listen();
        // Released only after the worker and the port are set, since begin() lets the other thread
        // use both.
        m_listening.release();
        exec();
        m_owner.m_worker = nullptr;
    }

    LocalHttpServer& m_owner;
    QSemaphore m_listening;
};

LocalHttpServer::LocalHttpServer() : m_thread(std::make_unique<Thread>(*this))
{
    // Started in the body because m_worker and m_port are declared after m_thread: their initial
    // values must be in place before run() sets them.
    m_thread->begin();
}

LocalHttpServer::~LocalHttpServer()
{
    // stop() needs the thread's event loop, so it comes before quit(). Waiting then keeps the
    // members alive until the worker, which refers to them, is gone.
    stop();
    m_thread->quit();
    m_thread->wait();
}

QUrl LocalHttpServer::url(const QString& path) const
{
    // The path is filled in last, so an escape in it such as %20 is not taken for a place marker.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void LocalHttpServer::serve(const QString& path, const Handler& handler)
{
    const QMutexLocker lock(&m_mutex);
    m_handlers.insert(path.toUtf8(), handler);
}

void LocalHttpServer::serve(const QString& path, const Response& response)
{
    serve(path, [response](const Request&) { return response; });
}

QList<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    const QMutexLocker lock(&m_mutex);
    return m_requests;
}

void LocalHttpServer::stop()
{
    // The call runs in the server's thread and the caller waits for it, so it must not come from a
    // handler, which runs in that same thread.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->stop(); }, Qt::BlockingQueuedConnection);
}

LocalHttpServer::Response LocalHttpServer::respond(const Request& request)
{
    Handler handler;
    {
        const QMutexLocker lock(&m_mutex);
        m_requests << request;
        // The handler is copied under the lock and called after it is released, so it may itself
        // call serve() or requests() without a deadlock.
        handler = m_handlers.value(request.path.split('?').first());
    }
    if (!handler)
        return Response{.status = 404, .body = "Not Found"};
    return handler(request);
}

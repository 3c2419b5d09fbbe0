#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpServer;

// An HTTP server on 127.0.0.1, and no other address, for the tests of downloads. It answers
// in a thread of its own, so that a test may wait on a child process that downloads from it.
// Each answer closes its connection.
class LocalHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    struct Response {
        // How the body goes out.
        enum class Delivery {
            Whole,    // all at once
            InPieces, // in pieces with a pause between them, so that progress shows
            CutShort, // half of it, then the connection closes, below its Content-Length
            Stall,    // the status line and the headers (its Content-Length too), then nothing:
                      // the connection hangs
            NoAnswer, // not even a status line
            Drip,     // a byte at a time, with a pause between them, never silent for long
        };
        int status = 200;
        // A Content-Length given here goes out in place of the body's own.
        QList<std::pair<QByteArray, QByteArray>> headers = {};
        QByteArray body = {};
        Delivery delivery = Delivery::Whole;
    };

    using Handler = std::function<Response(const Request&)>;

    // Listens on a free port of 127.0.0.1.
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The address of a path on this server, such as "/games.csv".
    QUrl url(const QString& path) const;

    // Answers requests for path (a query after it makes no difference); paths not given get
    // 404.
    void serve(const QString& path, const Handler& handler);
    void serve(const QString& path, const Response& response);

    // Every request taken so far, in order.
    QList<Request> requests() const;

    // Stops answering and listening: later connections are refused, as by a server that is
    // down.
    void stop();

private:
    class Worker;
    class Thread;
    friend class Worker;

    Response respond(const Request& request);

    mutable QMutex m_mutex;
    QHash<QByteArray, Handler> m_handlers;
    QList<Request> m_requests;
    std::unique_ptr<Thread> m_thread;
    Worker* m_worker = nullptr; // lives in m_thread, while it runs
    quint16 m_port = 0;
};

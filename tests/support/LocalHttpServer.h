#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

// An HTTP/1.1 server on 127.0.0.1 for tests of HTTP clients: it records each request and answers
// it as the test's handler says, then closes the connection. It can also stay silent, or send its
// body slowly, for time-out tests. Loopback only.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    struct Response {
        enum class Delivery {
            whole,   // status, headers and body at once
            silent,  // nothing at all; the connection stays open
            trickle, // the headers (with the full length), then one body byte per trickleIntervalMs
        };

        int status = 200;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Without it the body ends with the connection.
        bool sendContentLength = true;
        Delivery delivery = Delivery::whole;
        int trickleIntervalMs = 50;
    };

    using Handler = std::function<Response(const Request&)>;

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    // False when no port could be had.
    bool listen();
    // "http://127.0.0.1:<port>".
    QUrl origin() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request>& requests() const { return m_requests; }

Q_SIGNALS:
    void requestReceived();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Response& response);

    QTcpServer* m_server;
    Handler m_handler;
    QList<Request> m_requests;
};

} // namespace testsupport

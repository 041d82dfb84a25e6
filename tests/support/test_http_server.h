#pragma once

#include <functional>
#include <utility>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// An HTTP/1.1 server on 127.0.0.1 for tests of network code. It records every
// request it receives and answers each through a handler, so one test can
// script a model listing, an answer per call, a redirect, a silent server or
// a dropped connection or an answer cut short; respond() sets one canned
// answer for every request.
// One response per connection.
class TestHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;                    // path and query exactly as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray raw; // everything received for this request

        [[nodiscard]] QJsonObject json() const;
    };
    struct Response {
        Response(int status = 200, QByteArray body = {}, QByteArray extraHeaders = {})
            : status(status), body(std::move(body)), extraHeaders(std::move(extraHeaders)) {}

        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // complete header lines, each ending in \r\n
        QByteArray contentType = QByteArrayLiteral("application/json");
        bool silent = false; // never answer
        bool drop = false;   // close the connection without an answer
        // Promise more body than is sent, send the body, then close: an
        // answer cut short after its headers, the same on every run.
        bool cutShort = false;
        int closeDelayMs = 0; // wait this long after the answer before closing
        QByteArray raw;       // when set, sent as it is instead of the fields above
    };
    using Handler = std::function<Response(const Request&)>;

    TestHttpServer();

    [[nodiscard]] QUrl baseUrl() const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Every later request gets this answer (the handler is dropped); a 401
    // also carries a challenge.
    void respond(int status, QByteArray body,
                 QByteArray contentType = QByteArrayLiteral("application/json"));
    // A header line sent with every later canned answer, e.g. a Location.
    void addHeader(const QByteArray& line);
    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }

    // A listing of one model and chat answers with `text` as content.
    [[nodiscard]] static Handler modelAnswering(QString text,
                                                QString model = QStringLiteral("tiny"));
    // The chat-completions answer with `text` as content.
    [[nodiscard]] static QByteArray chatBody(const QString& text);

private:
    void serve(QTcpSocket* socket);
    [[nodiscard]] Response canned() const;

    QList<Request> m_requests;
    Handler m_handler;
    Response m_canned{404};
    QByteArray m_cannedHeaders;
    // Last, so its sockets go before the state their slots use.
    QTcpServer m_server;
};

// A port on 127.0.0.1 where nothing listens.
[[nodiscard]] QUrl closedPortUrl();

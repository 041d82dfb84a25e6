#pragma once

#include <functional>
#include <utility>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QTcpServer>
#include <QUrl>

// An HTTP/1.1 server on 127.0.0.1 for the master's tests: it records every
// request and answers each through a handler, so one test can script a model
// listing, a chat answer per call, a redirect, a silent server or a dropped
// connection. One response per connection.
class ChatServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray body;

        [[nodiscard]] QJsonObject json() const;
    };
    struct Response {
        Response(int status = 200, QByteArray body = {}, QByteArray extraHeaders = {})
            : status(status), body(std::move(body)), extraHeaders(std::move(extraHeaders)) {}

        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // complete header lines, each ending in \r\n
        bool silent = false;     // never answer
        bool drop = false;       // close the connection without an answer
    };
    using Handler = std::function<Response(const Request&)>;

    ChatServer();

    [[nodiscard]] QUrl baseUrl() const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }

    // A listing of one model and chat answers with `text` as content.
    [[nodiscard]] static Handler modelAnswering(QString text,
                                                QString model = QStringLiteral("tiny"));
    // The OpenAI-shaped chat answer with `text` as content.
    [[nodiscard]] static QByteArray chatBody(const QString& text);

private:
    void serve(class QTcpSocket* socket);

    QTcpServer m_server;
    QList<Request> m_requests;
    Handler m_handler;
};

// A port on 127.0.0.1 where nothing listens.
[[nodiscard]] QUrl closedPortUrl();

/*
 * Runs a small HTTP server on a free loopback port, driven by the event loop of the test that owns
 * it. The bytes of a connection gather in a buffer until headers and body are whole. The request
 * is then recorded and handed to the handler, whose response is written, withheld or replaced by
 * an abort. The static helpers build handlers and JSON bodies for it.
 */
#include "chat_server.h"

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>

ChatServer::ChatServer() {
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // TCP may deliver a request in pieces, so the buffer has to outlive one readyRead
            // call; the slot's capture keeps it alive.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
                if (headerEnd < 0) {
                    return;
                }
                qsizetype length = 0;
                const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
                for (const QByteArray& line : lines) {
                    // Header names are case-insensitive. The 15 is the length of
                    // "content-length:"; without that header the length stays 0 and the request
                    // ends at the blank line.
                    if (line.toLower().startsWith("content-length:")) {
                        length = line.mid(15).trimmed().toLongLong();
                    }
                }
                // The 4 is the blank line's \r\n\r\n: headers of 100 bytes and a body of 20 need
                // 124 bytes before the request counts.
                if (buffer->size() < headerEnd + 4 + length) {
                    return;
                }
                const QList<QByteArray> start = lines.front().trimmed().split(' ');
                Request request{start.value(0), start.value(1), buffer->mid(headerEnd + 4, length)};
                buffer->clear();
                // Recorded before the handler runs, so a handler that looks at requests() already
                // finds its own request there.
                m_requests.append(request);
                const Response response = m_handler ? m_handler(request) : Response{404, {}};
                if (response.silent) {
                    return;
                }
                if (response.drop) {
                    socket->abort();
                    socket->deleteLater();
                    return;
                }
                socket->write("HTTP/1.1 " + QByteArray::number(response.status) +
                              " Status\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(response.body.size()) +
                              "\r\nConnection: close\r\n" + response.extraHeaders + "\r\n" +
                              response.body);
                // Closes only after the pending bytes are written, unlike abort(), which discards
                // them.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl ChatServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

QJsonObject ChatServer::Request::json() const {
    return QJsonDocument::fromJson(body).object();
}

QByteArray ChatServer::chatBody(const QString& text) {
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("assistant")},
                              {QStringLiteral("content"), text}};
    const QJsonObject choice{{QStringLiteral("message"), message}};
    return QJsonDocument(QJsonObject{{QStringLiteral("choices"), QJsonArray{choice}}})
        .toJson(QJsonDocument::Compact);
}

ChatServer::Handler ChatServer::modelAnswering(QString text, QString model) {
    return [text, model](const Request& request) -> Response {
        if (request.path.endsWith("/v1/models")) {
            const QJsonObject entry{{QStringLiteral("id"), model},
                                    {QStringLiteral("object"), QStringLiteral("model")}};
            return {200,
                    QJsonDocument(QJsonObject{{QStringLiteral("object"), QStringLiteral("list")},
                                              {QStringLiteral("data"), QJsonArray{entry}}})
                        .toJson(QJsonDocument::Compact)};
        }
        return {200, chatBody(text)};
    };
}

QUrl closedPortUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Read before close(), since a closed server reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

/*
 * Turns the bytes of each connection into a Request, records it and writes back one scripted
 * Response, driven by the event loop of the thread that made the server. For each socket serve()
 * gathers bytes until takeRequest() finds a whole request; the handler, or canned() when none is
 * set, picks the answer and encoded() turns it into bytes. The handler is looked up per request,
 * so a test can change the answer between two calls.
 */
#include "support/test_http_server.h"

#include <memory>
#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The request at the front of `buffer` once all of it has arrived.
std::optional<TestHttpServer::Request> takeRequest(QByteArray& buffer) {
    // A request may arrive in several reads. Until it is whole the buffer stays untouched, so each
    // call parses again from the first byte.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;

    TestHttpServer::Request request;
    // Splitting on \n leaves the \r of each line break, which trimmed() takes off.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // A line without a name before its colon is skipped. For a repeated header the last value
        // stays.
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // With the blank line at 100 and a Content-Length of 5, the request ends at 100 + 4 + 5 = 109.
    // Without that header it ends at the blank line.
    const qsizetype end = headerEnd + 4 + length;
    if (buffer.size() < end)
        return std::nullopt;
    request.body = buffer.mid(headerEnd + 4, length);
    request.raw = buffer.left(end);
    buffer.remove(0, end);
    return request;
}

// The length a cut-short answer promises beyond the body it sends.
constexpr qsizetype missingBytes = 64;

QByteArray encoded(const TestHttpServer::Response& response) {
    if (!response.raw.isEmpty())
        return response.raw;
    // A cut-short body of 10 bytes is announced as 74, so the client is still waiting for 64 when
    // the connection closes.
    const qsizetype length = response.body.size() + (response.cutShort ? missingBytes : 0);
    return "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n" + response.extraHeaders +
           "Content-Type: " + response.contentType +
           "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" +
           response.body;
}

} // namespace

TestHttpServer::TestHttpServer() {
    // No port is named, so the system picks a free one and servers can run side by side.
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

QUrl TestHttpServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void TestHttpServer::respond(int status, QByteArray body, QByteArray contentType) {
    // A fresh Response also resets flags such as silent; lines from addHeader() are kept apart and
    // stay.
    m_canned = Response(status, std::move(body));
    m_canned.contentType = std::move(contentType);
    m_handler = nullptr;
}

void TestHttpServer::addHeader(const QByteArray& line) {
    m_cannedHeaders += line + "\r\n";
}

TestHttpServer::Response TestHttpServer::canned() const {
    Response response = m_canned;
    response.extraHeaders = m_cannedHeaders;
    // Without a challenge the client takes a 401 for a broken answer.
    if (response.status == 401)
        response.extraHeaders += "WWW-Authenticate: Bearer\r\n";
    return response;
}

void TestHttpServer::serve(QTcpSocket* socket) {
    // The socket is a child of the server, so neither outlives the other.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const std::optional<Request> request = takeRequest(*buffer);
        if (!request)
            return;
        // Recorded before the handler runs, so a handler that counts requests() finds the current
        // one included.
        m_requests.append(*request);
        const Response response = m_handler ? m_handler(*request) : canned();
        if (response.silent)
            return;
        if (response.drop) {
            socket->abort();
            // abort() may already have led to a deleteLater() through the disconnected signal; a
            // second call does no harm.
            socket->deleteLater();
            return;
        }
        // disconnectFromHost() first sends what write() has queued, so the answer is not lost.
        socket->write(encoded(response));
        if (response.closeDelayMs > 0)
            QTimer::singleShot(response.closeDelayMs, socket,
                               [socket] { socket->disconnectFromHost(); });
        else
            socket->disconnectFromHost();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

QJsonObject TestHttpServer::Request::json() const {
    return QJsonDocument::fromJson(body).object();
}

QByteArray TestHttpServer::chatBody(const QString& text) {
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("assistant")},
                              {QStringLiteral("content"), text}};
    const QJsonObject choice{{QStringLiteral("message"), message}};
    return QJsonDocument(QJsonObject{{QStringLiteral("choices"), QJsonArray{choice}}})
        .toJson(QJsonDocument::Compact);
}

TestHttpServer::Handler TestHttpServer::modelAnswering(QString text, QString model) {
    // Both strings are captured by value, as the handler outlives this call.
    return [text, model](const Request& request) -> Response {
        if (request.target.endsWith("/v1/models")) {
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
    // Read before close(), since a server that does not listen reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

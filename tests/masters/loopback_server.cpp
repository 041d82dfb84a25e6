/*
 * Answers HTTP requests on a loopback port with whatever response was set last, and records each
 * complete request for the test to inspect. Bytes gather per socket until headers and body are in;
 * then the answer is written and the connection closes. It runs on socket signals, so its thread
 * needs a running event loop.
 */
#include "loopback_server.h"

#include <utility>

LoopbackServer::LoopbackServer() {
    // With no port given the system picks a free one, which baseUrl reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

QUrl LoopbackServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void LoopbackServer::respond(int status, QByteArray body, QByteArray contentType) {
    m_status = status;
    m_body = std::move(body);
    m_contentType = std::move(contentType);
}

void LoopbackServer::serve(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        // Buffers are keyed by pointer, so a later socket at the same address must not find old
        // bytes.
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        m_buffers[socket] += socket->readAll();
        answerIfComplete(socket);
    });
}

bool LoopbackServer::answerIfComplete(QTcpSocket* socket) {
    const QByteArray& raw = m_buffers[socket];
    const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;

    Request request;
    const QList<QByteArray> lines = raw.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // A missing length counts as 0. With headerEnd 100 and length 20, 124 bytes must have arrived;
    // until then the next readyRead tries again.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (raw.size() < headerEnd + 4 + length)
        return false;
    request.body = raw.mid(headerEnd + 4, length);
    request.raw = raw;
    m_requests.append(request);

    QByteArray response = "HTTP/1.1 " + QByteArray::number(m_status) + " Canned\r\n";
    if (m_status == 401)
        response += "WWW-Authenticate: Bearer\r\n";
    response += m_extraHeaders;
    response += "Content-Type: " + m_contentType +
                "\r\nContent-Length: " + QByteArray::number(m_body.size()) +
                "\r\nConnection: close\r\n\r\n" + m_body;
    socket->write(response);
    // Closes only after the pending response bytes have been written.
    socket->disconnectFromHost();
    return true;
}

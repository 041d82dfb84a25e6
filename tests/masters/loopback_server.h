#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A one-response-per-connection HTTP/1.1 server on 127.0.0.1 that records
// every request it receives and answers each with the same canned response.
class LoopbackServer : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray target;                    // path and query exactly as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray raw; // everything received
    };

    LoopbackServer();

    [[nodiscard]] QUrl baseUrl() const;
    void respond(int status, QByteArray body,
                 QByteArray contentType = QByteArrayLiteral("application/json"));
    // Sent with every later response, e.g. a Location for redirects.
    void addHeader(const QByteArray& line) { m_extraHeaders += line + "\r\n"; }
    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }

private:
    void serve(QTcpSocket* socket);
    bool answerIfComplete(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Request> m_requests;
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_contentType;
    QByteArray m_extraHeaders;
};

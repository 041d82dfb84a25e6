#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

namespace morvaint {

// The failures the cloud request layer reports itself, each with the text the
// user is shown. Thrown as an exception from Cloud::complete; what() holds the
// same user text as UTF-8, so callers that catch std::exception show it alike.
class CloudError : public std::exception {
public:
    enum class Kind { http, noKey, empty, refused };

    // `code` is the HTTP status, or 0 when the answer was not an HTTP response.
    [[nodiscard]] static CloudError http(int code, QString message);
    [[nodiscard]] static CloudError noKey();
    [[nodiscard]] static CloudError empty();
    [[nodiscard]] static CloudError refused();

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The status code of `http`; 0 for the other kinds.
    [[nodiscard]] int code() const { return m_code; }
    // The whole message of `http` (the description cuts it); empty otherwise.
    [[nodiscard]] const QString& message() const { return m_message; }

    // The user text: for `http` the message is cut to 200 user-perceived
    // characters.
    [[nodiscard]] QString errorDescription() const;
    [[nodiscard]] const char* what() const noexcept override;

    friend bool operator==(const CloudError& a, const CloudError& b) {
        return a.m_kind == b.m_kind && a.m_code == b.m_code && a.m_message == b.m_message;
    }

private:
    CloudError(Kind kind, int code, QString message);

    Kind m_kind;
    int m_code;
    QString m_message;
    QByteArray m_what;
};

// A transport failure of a cloud request (no connection, time-out, TLS
// failure, cancel), passed through with the network layer's own description.
class NetworkError : public std::exception {
public:
    // `code` is a QNetworkReply::NetworkError value.
    NetworkError(int code, QString description);

    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] const char* what() const noexcept override;

private:
    int m_code;
    QString m_description;
    QByteArray m_what;
};

// A successful answer whose body is not JSON, with the JSON reader's own
// description.
class JsonError : public std::exception {
public:
    explicit JsonError(QString description);

    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] const char* what() const noexcept override;

private:
    QString m_description;
    QByteArray m_what;
};

// The user-readable description of whatever a cloud request threw.
[[nodiscard]] QString errorDescription(const std::exception& error);

} // namespace morvaint

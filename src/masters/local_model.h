#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

namespace morvaint {

// The on-device model: a model server on this computer that speaks the common
// chat-completions protocol. It is a value (an address and an optional model
// id) so the master and the settings page can each hold one and tests can
// point it at a loopback server. Every call opens its own connection and
// remembers nothing, and nothing is sent anywhere but the configured address:
// no proxy, no redirect is followed.
class LocalModel {
public:
    enum class Availability {
        available,
        noServer, // nothing answered within a second
        noModel,  // a server answered but lists no model
        unavailable,
    };

    static constexpr const char* urlVariable = "MORVAINT_LOCAL_MODEL_URL";
    static constexpr const char* modelVariable = "MORVAINT_LOCAL_MODEL";
    static constexpr const char* defaultUrl = "http://127.0.0.1:11434";

    // An empty `model` means the first model the server lists.
    explicit LocalModel(QUrl baseUrl = QUrl(QString::fromLatin1(defaultUrl)), QString model = {});

    // The address and model from the environment, with the loopback default.
    [[nodiscard]] static LocalModel fromEnvironment();

    [[nodiscard]] const QUrl& baseUrl() const { return m_baseUrl; }
    [[nodiscard]] const QString& model() const { return m_model; }

    [[nodiscard]] QCoro::Task<Availability> availability() const;

    // One answer to `prompt` with `system` as the system message, or none on
    // any failure (also when the model is unavailable). The text is as sent.
    [[nodiscard]] QCoro::Task<std::optional<QString>> reply(QString system, QString prompt) const;

private:
    struct Listing {
        Availability availability = Availability::unavailable;
        QString firstModel;
    };

    [[nodiscard]] QCoro::Task<Listing> list() const;
    [[nodiscard]] QUrl endpoint(const QString& path) const;

    QUrl m_baseUrl;
    QString m_model;
};

} // namespace morvaint

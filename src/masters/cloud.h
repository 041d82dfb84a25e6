#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include "masters/key_store.h"
#include "masters/provider.h"

namespace morvaint {

// The only network code of the application: one chat completion request to a
// cloud service. Failures are thrown: CloudError for the layer's own cases,
// NetworkError for transport failures, JsonError for a 2xx body that is not
// JSON (all three derive from std::exception; see errorDescription()).
namespace Cloud {

// Sends one request for `provider` with the key from the Secret Service and
// returns the trimmed, non-empty answer. Runs on the calling thread's event
// loop and suspends while the key is read (by a background job) and while the
// network works; several may be in flight. A status that arrived decides the
// outcome even when the body was cut short; a successful answer cut short is
// a transport failure.
[[nodiscard]] QCoro::Task<QString> complete(Provider provider, QString model, QString system,
                                            QString prompt, int maxTokens);

// The message of an error body: "error"."message", else a top-level
// "message", else the first 300 bytes as UTF-8 with replacement characters.
[[nodiscard]] QString errorMessage(const QByteArray& body);

// The request with its key source and service address chosen by the caller.
// The default is what complete() above uses; tests construct one with an
// in-memory store and a loopback base URL that stands in for every service.
class Client {
public:
    Client();
    Client(std::shared_ptr<const KeyStore> keys, QUrl baseUrl);

    [[nodiscard]] QCoro::Task<QString> complete(Provider provider, QString model, QString system,
                                                QString prompt, int maxTokens) const;

private:
    std::shared_ptr<const KeyStore> m_keys;
    QUrl m_baseUrl; // empty: each service's own host
};

} // namespace Cloud
} // namespace morvaint

#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <QHash>
#include <QString>

#include <QCoro/QCoroTask>

#include "masters/provider.h"

namespace morvaint {

// Where the API keys of the cloud providers are kept: one entry per provider,
// found by provider, holding the key's UTF-8 bytes. An interface so the layers
// above can be tested with the in-memory store; the application uses the
// Secret Service one. Every operation is synchronous and never throws: a read
// failure is the same as no key, a failed write is a false result. A keyring
// call can block for as long as the user takes to answer a password prompt,
// so the main thread goes through the background jobs below.
class KeyStore {
public:
    virtual ~KeyStore() = default;

    // The stored key, or none when there is none, it is empty, or it cannot
    // be read. Invalid UTF-8 is decoded with replacement characters.
    [[nodiscard]] virtual std::optional<QString> load(Provider provider) const = 0;

    // Stores `key` over the provider's entry, or deletes the entry when `key`
    // is absent or empty. True when the provider now holds exactly what was
    // asked; a failed store leaves the old key in place.
    virtual bool save(const std::optional<QString>& key, Provider provider) = 0;

    // Deletes the provider's entry; a missing entry is no error.
    virtual void remove(Provider provider) = 0;
};

// The keys in the desktop's Secret Service (libsecret, over D-Bus). Each item
// has exactly the attributes of query(): the application's fixed service id
// and the provider's raw value as account. There is no plaintext fallback:
// without a Secret Service, load gives no key and save returns false.
class SecretKeyStore final : public KeyStore {
public:
    // The one service id of the application, the same for every provider.
    static constexpr const char* serviceId = "org.morvaint.Morvaint";

    // The attributes that find the provider's item: "service" and "account".
    [[nodiscard]] static QHash<QString, QString> query(Provider provider);

    [[nodiscard]] std::optional<QString> load(Provider provider) const override;
    bool save(const std::optional<QString>& key, Provider provider) override;
    void remove(Provider provider) override;
};

// Keys held in memory for the life of the object, for tests. Like a keyring
// it may be read on the keyring threads while the page that stores a key
// writes on the main thread, so each call holds the store's own mutex.
class MemoryKeyStore final : public KeyStore {
public:
    [[nodiscard]] std::optional<QString> load(Provider provider) const override;
    bool save(const std::optional<QString>& key, Provider provider) override;
    void remove(Provider provider) override;

private:
    mutable std::mutex m_mutex;
    std::map<Provider, QString> m_keys;
};

// The operations above as jobs on threads kept for keyring calls, awaited by
// the caller's coroutine. Each job holds the store until it ends, even when
// the awaiting coroutine is gone.
[[nodiscard]] QCoro::Task<std::optional<QString>>
loadInBackground(std::shared_ptr<const KeyStore> store, Provider provider);
[[nodiscard]] QCoro::Task<bool> saveInBackground(std::shared_ptr<KeyStore> store,
                                                 std::optional<QString> key, Provider provider);
[[nodiscard]] QCoro::Task<> removeInBackground(std::shared_ptr<KeyStore> store, Provider provider);

} // namespace morvaint

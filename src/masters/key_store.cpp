#include "masters/key_store.h"

#include <QByteArray>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

// glib uses `signals` as a field name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

namespace morvaint {

namespace {

// The schema name becomes libsecret's "xdg:schema" attribute; lookups match
// it, so items of other applications with the same attributes are never read.
const SecretSchema* keySchema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.morvaint.Morvaint.ApiKey";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

QByteArray accountOf(Provider provider) {
    return rawValue(provider).toUtf8();
}

// Keyring calls wait on D-Bus and on the user, not on the processor, so they
// get threads of their own instead of queueing behind engine searches. Never
// deleted: a call still waiting on a password prompt must not hold up the
// exit.
QThreadPool* keyringPool() {
    static QThreadPool* const pool = new QThreadPool;
    return pool;
}

} // namespace

QHash<QString, QString> SecretKeyStore::query(Provider provider) {
    return {{QStringLiteral("service"), QString::fromLatin1(serviceId)},
            {QStringLiteral("account"), rawValue(provider)}};
}

std::optional<QString> SecretKeyStore::load(Provider provider) const {
    const QByteArray account = accountOf(provider);
    GError* error = nullptr;
    SecretValue* value =
        secret_password_lookup_binary_sync(keySchema(), nullptr, &error, "service", serviceId,
                                           "account", account.constData(), nullptr);
    if (error != nullptr)
        g_error_free(error);
    if (value == nullptr)
        return std::nullopt;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    QString key = QString::fromUtf8(bytes, static_cast<qsizetype>(length));
    secret_value_unref(value);
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

// The new key is stored over the old item (libsecret replaces the item with
// the same attributes), so a store that fails leaves the working key alone.
bool SecretKeyStore::save(const std::optional<QString>& key, Provider provider) {
    if (!key || key->isEmpty()) {
        remove(provider);
        return true;
    }

    const QByteArray account = accountOf(provider);
    const QByteArray bytes = key->toUtf8();
    const QByteArray label = QByteArrayLiteral("Morvaint API key (") + account + ')';
    SecretValue* value = secret_value_new(bytes.constData(), bytes.size(), "text/plain");
    GError* error = nullptr;
    const gboolean stored = secret_password_store_binary_sync(
        keySchema(), SECRET_COLLECTION_DEFAULT, label.constData(), value, nullptr, &error,
        "service", serviceId, "account", account.constData(), nullptr);
    secret_value_unref(value);
    const bool succeeded = stored && error == nullptr;
    if (error != nullptr)
        g_error_free(error);
    return succeeded;
}

void SecretKeyStore::remove(Provider provider) {
    const QByteArray account = accountOf(provider);
    GError* error = nullptr;
    // A missing item or an unreachable service leaves nothing to delete.
    secret_password_clear_sync(keySchema(), nullptr, &error, "service", serviceId, "account",
                               account.constData(), nullptr);
    if (error != nullptr)
        g_error_free(error);
}

std::optional<QString> MemoryKeyStore::load(Provider provider) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_keys.find(provider);
    if (found == m_keys.end() || found->second.isEmpty())
        return std::nullopt;
    return found->second;
}

bool MemoryKeyStore::save(const std::optional<QString>& key, Provider provider) {
    const std::lock_guard lock(m_mutex);
    if (key && !key->isEmpty())
        m_keys[provider] = *key;
    else
        m_keys.erase(provider);
    return true;
}

void MemoryKeyStore::remove(Provider provider) {
    const std::lock_guard lock(m_mutex);
    m_keys.erase(provider);
}

// Each job's future is named before it is awaited: g++ 12 destroys a lambda
// that is a temporary of a co_await expression twice, and with it the store
// it holds.
QCoro::Task<std::optional<QString>> loadInBackground(std::shared_ptr<const KeyStore> store,
                                                     Provider provider) {
    QFuture<std::optional<QString>> job =
        QtConcurrent::run(keyringPool(), [store, provider] { return store->load(provider); });
    co_return co_await job;
}

QCoro::Task<bool> saveInBackground(std::shared_ptr<KeyStore> store, std::optional<QString> key,
                                   Provider provider) {
    QFuture<bool> job = QtConcurrent::run(
        keyringPool(), [store, key, provider] { return store->save(key, provider); });
    co_return co_await job;
}

QCoro::Task<> removeInBackground(std::shared_ptr<KeyStore> store, Provider provider) {
    QFuture<void> job =
        QtConcurrent::run(keyringPool(), [store, provider] { store->remove(provider); });
    co_await job;
}

} // namespace morvaint

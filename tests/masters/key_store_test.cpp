// The Secret Service key store against a real gnome-keyring in a private
// D-Bus session (started by the test command).

#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QTest>

#include <QCoro/QCoroTask>

#pragma push_macro("signals")
#undef signals
// The item-path calls below create no item objects (whose set-up leaks in gio).
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include "masters/key_store.h"

using namespace morvaint;

namespace {

// Matches items of any schema, to see everything stored under the attributes.
const SecretSchema* anySchema() {
    // Built once on first use and kept for the whole run, so the returned pointer stays valid for
    // libsecret.
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.morvaint.Morvaint.ApiKey";
        s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        // libsecret reads attributes until it meets a null name.
        s.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Same name and attributes, but with matching by schema name left on, for the items the tests
// write themselves.
const SecretSchema* storeSchema() {
    static const SecretSchema schema = [] {
        SecretSchema s = *anySchema();
        s.flags = SECRET_SCHEMA_NONE;
        return s;
    }();
    return &schema;
}

// Returns a temporary. Callers use its constData() inside the same call expression, which keeps
// the bytes alive until that call returns.
QByteArray account(Provider provider) {
    return rawValue(provider).toUtf8();
}

// The secrets of every item stored for the provider.
QList<QByteArray> storedSecrets(Provider provider) {
    QList<QByteArray> secrets;
    // With no service the list stays empty, the same result as no items. initTestCase has checked
    // beforehand that the service answers.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, nullptr);
    if (service == nullptr)
        return secrets;
    GHashTable* attributes =
        secret_attributes_build(anySchema(), "service", SecretKeyStore::serviceId, "account",
                                account(provider).constData(), nullptr);
    // Both stay null if the search fails. The loops test for that, and g_strfreev accepts null.
    gchar** unlocked = nullptr;
    gchar** locked = nullptr;
    secret_service_search_for_dbus_paths_sync(service, anySchema(), attributes, nullptr, &unlocked,
                                              &locked, nullptr);
    for (gchar** path = unlocked; path != nullptr && *path != nullptr; ++path) {
        SecretValue* value =
            secret_service_get_secret_for_dbus_path_sync(service, *path, nullptr, nullptr);
        gsize length = 0;
        // A secret that cannot be fetched still adds an empty entry, so the length of the list
        // equals the number of items found.
        const gchar* bytes = value != nullptr ? secret_value_get(value, &length) : "";
        // The explicit length keeps zero bytes inside a secret, and the constructor copies, so the
        // value can be released right after.
        secrets.append(QByteArray(bytes, static_cast<qsizetype>(length)));
        if (value != nullptr)
            secret_value_unref(value);
    }
    // The content of a locked item is not read. The placeholder keeps it in the count and differs
    // from the keys the tests save, so a comparison with them fails.
    for (gchar** path = locked; path != nullptr && *path != nullptr; ++path)
        secrets.append(QByteArrayLiteral("<locked>"));
    g_strfreev(unlocked);
    g_strfreev(locked);
    g_hash_table_unref(attributes);
    g_object_unref(service);
    return secrets;
}

// Writes an item as another program might have left it.
bool storeRaw(Provider provider, const QByteArray& bytes) {
    // The length is passed along, so empty or non-UTF-8 bytes go in unchanged, which
    // SecretKeyStore::save could not do from a QString.
    SecretValue* value = secret_value_new(bytes.constData(), bytes.size(), "text/plain");
    GError* error = nullptr;
    const gboolean stored = secret_password_store_binary_sync(
        storeSchema(), SECRET_COLLECTION_DEFAULT, "raw", value, nullptr, &error, "service",
        SecretKeyStore::serviceId, "account", account(provider).constData(), nullptr);
    secret_value_unref(value);
    if (error != nullptr)
        g_error_free(error);
    return stored;
}

// The collection the service's "default" alias names ("/" for none). With no
// default collection nothing can be stored, while the items of the other
// collections stay readable and deletable: a save fails after its delete
// would have worked.
QByteArray defaultCollection() {
    // GLib shares one session connection per process; the unref at the end gives back only the
    // reference taken here.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
        "org.freedesktop.Secret.Service", "ReadAlias", g_variant_new("(s)", "default"),
        G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    // Stays empty when the call fails, which differs from the "/" of a service that has no default
    // collection.
    QByteArray path;
    if (reply != nullptr) {
        const gchar* collection = nullptr;
        // The & in the format borrows a pointer into the reply, so the path must be copied before
        // the reply is released.
        g_variant_get(reply, "(&o)", &collection);
        path = collection;
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return path;
}

// Passing "/" clears the alias. SetAlias returns no values, so no reply type is given and success
// is judged by whether a reply arrived.
bool setDefaultCollection(const QByteArray& path) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GVariant* reply =
        g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                                    "org.freedesktop.Secret.Service", "SetAlias",
                                    g_variant_new("(so)", "default", path.constData()), nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply != nullptr)
        g_variant_unref(reply);
    g_object_unref(bus);
    return reply != nullptr;
}

} // namespace

// The tests share one store and one keyring. Many save through the store and then look with
// storedSecrets, so a mistake made alike in save and load, or a leftover second item, still shows.
class KeyStoreTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes QTest skip the tests and their cleanup, so nothing is saved or removed
    // outside the private keyring.
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("MORVAINT_PRIVATE_KEYRING"))
            QFAIL("run through ctest: it starts a private keyring; the user's is never touched");
        m_defaultCollection = defaultCollection();
        // Also rules out "/" and the empty path, either of which would leave cleanup without a
        // collection to restore.
        QVERIFY(m_defaultCollection.startsWith("/org/freedesktop/secrets/collection/"));
    }

    // Runs after each test and each data row, failed ones included, so neither a cleared alias nor
    // a stored key reaches the next one.
    void cleanup() {
        QVERIFY(setDefaultCollection(m_defaultCollection));
        for (const Provider provider : allProviders())
            m_store.remove(provider);
    }

    void queryNamesServiceAndAccount() {
        const auto query = SecretKeyStore::query(Provider::openai);
        QCOMPARE(query.size(), 2);
        QCOMPARE(query.value("service"), QString::fromLatin1(SecretKeyStore::serviceId));
        QCOMPARE(query.value("account"), QStringLiteral("openai"));
    }

    void keysAreKeptPerProviderAndReplaced() {
        QVERIFY(m_store.save(QStringLiteral("gm-key-1"), Provider::gemini));
        QCOMPARE(m_store.load(Provider::gemini), QStringLiteral("gm-key-1"));
        QCOMPARE(m_store.load(Provider::openai), std::nullopt);
        QCOMPARE(storedSecrets(Provider::gemini), QList<QByteArray>{"gm-key-1"});

        QVERIFY(m_store.save(QStringLiteral("sk-key-2"), Provider::openai));
        // Saving for gemini again while openai has an item shows that replacing goes by account as
        // well as service; matching on service alone would hit sk-key-2.
        QVERIFY(m_store.save(QStringLiteral("gm-key-3"), Provider::gemini));
        QCOMPARE(m_store.load(Provider::gemini), QStringLiteral("gm-key-3"));
        QCOMPARE(m_store.load(Provider::openai), QStringLiteral("sk-key-2"));
        // Replacing never leaves a second item behind.
        QCOMPARE(storedSecrets(Provider::gemini), QList<QByteArray>{"gm-key-3"});

        m_store.remove(Provider::gemini);
        QCOMPARE(m_store.load(Provider::gemini), std::nullopt);
        QCOMPARE(m_store.load(Provider::openai), QStringLiteral("sk-key-2"));
        m_store.remove(Provider::gemini); // a missing item is no error
    }

    void keyIsStoredAsItsUtf8Bytes() {
        // Mixes two-byte letters, a four-byte emoji, a tab and a trailing space: 14 UTF-16 units
        // become 20 bytes. Trimming or a Latin-1 conversion on the way would change them.
        const QString key = QStringLiteral("ключ-🔑-\t end ");
        QVERIFY(m_store.save(key, Provider::deepseek));
        QCOMPARE(storedSecrets(Provider::deepseek), QList<QByteArray>{key.toUtf8()});
        QCOMPARE(m_store.load(Provider::deepseek), key);
    }

    void failedSaveKeepsTheStoredKey() {
        QVERIFY(m_store.save(QStringLiteral("sk-working-1"), Provider::openai));
        QVERIFY(setDefaultCollection("/"));

        // A store that deleted the old item before writing the new one would lose sk-working-1
        // here, since deleting still works and writing does not.
        QVERIFY(!m_store.save(QStringLiteral("sk-never-stored-2"), Provider::openai));
        QCOMPARE(m_store.load(Provider::openai), QStringLiteral("sk-working-1"));
        QCOMPARE(storedSecrets(Provider::openai), QList<QByteArray>{"sk-working-1"});
    }

    void backgroundJobsReachTheService() {
        const auto store = std::make_shared<SecretKeyStore>();
        // waitFor runs an event loop until the task is done, so each job has finished before the
        // next one starts.
        QVERIFY(QCoro::waitFor(
            saveInBackground(store, QStringLiteral("ds-key-4"), Provider::deepseek)));
        QCOMPARE(QCoro::waitFor(loadInBackground(store, Provider::deepseek)),
                 QStringLiteral("ds-key-4"));
        QCoro::waitFor(removeInBackground(store, Provider::deepseek));
        QCOMPARE(QCoro::waitFor(loadInBackground(store, Provider::deepseek)), std::nullopt);
        QVERIFY(storedSecrets(Provider::deepseek).isEmpty());
    }

    void absentOrEmptyKeyRemoves_data() {
        QTest::addColumn<std::optional<QString>>("key");
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("absent") << std::optional<QString>();
    }

    void absentOrEmptyKeyRemoves() {
        QFETCH(std::optional<QString>, key);
        // Something must be stored first, or the checks below would pass without any removal.
        QVERIFY(m_store.save(QStringLiteral("old-key-1"), Provider::anthropic));
        // Removing counts as a successful save, for an empty string as for no value.
        QVERIFY(m_store.save(key, Provider::anthropic));
        QCOMPARE(m_store.load(Provider::anthropic), std::nullopt);
        QVERIFY(storedSecrets(Provider::anthropic).isEmpty());
    }

    void storedBytesAreDecoded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<QString>>("expected");
        // An item with no bytes reads as no key, not as an empty one.
        QTest::newRow("empty data") << QByteArray() << std::optional<QString>();
        // The literal is split because a hex escape takes in as many hex digits as follow:
        // unsplit, \xfe would swallow the c and d. Each of the two invalid bytes decodes to its
        // own U+FFFD, so six bytes give six characters.
        QTest::newRow("invalid utf-8")
            << QByteArray("ab\xff\xfe"
                          "cd")
            << std::optional<QString>(QStringLiteral("ab\uFFFD\uFFFDcd"));
    }

    void storedBytesAreDecoded() {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<QString>, expected);
        // Goes around the store's own save, so only load is tested here.
        QVERIFY(storeRaw(Provider::openai, bytes));
        QCOMPARE(m_store.load(Provider::openai), expected);
    }

private:
    SecretKeyStore m_store;
    QByteArray m_defaultCollection;
};

QTEST_GUILESS_MAIN(KeyStoreTest)
#include "key_store_test.moc"

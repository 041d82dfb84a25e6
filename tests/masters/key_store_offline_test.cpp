// The Secret Service key store when no Secret Service answers: nothing may be
// stored, and nothing may be written anywhere else instead.

#include <utility>

#include <QByteArray>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include "masters/key_store.h"

using namespace morvaint;

class KeyStoreOfflineTest : public QObject {
    Q_OBJECT

public:
    explicit KeyStoreOfflineTest(QString home) : m_home(std::move(home)) {}

private slots:
    void saveFailsAndLoadFindsNothing() {
        SecretKeyStore store;
        const QString key = QStringLiteral("sk-offline-5f3a9c");
        QVERIFY(!store.save(key, Provider::openai));
        QCOMPARE(store.load(Provider::openai), std::nullopt);
        // Removing a key needs no service.
        QVERIFY(store.save(QString(), Provider::openai));

        QDirIterator files(m_home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(key.toUtf8()), qPrintable(file.fileName()));
        }
    }

private:
    QString m_home;
};

int main(int argc, char** argv) {
    // Before anything reads the environment: a home of our own and a session
    // bus address where nothing listens.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toUtf8());
    for (const char* variable :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.filePath("no-bus")).toUtf8());
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");

    QCoreApplication app(argc, argv);
    KeyStoreOfflineTest test(home.path());
    return QTest::qExec(&test, argc, argv);
}

#include "key_store_offline_test.moc"

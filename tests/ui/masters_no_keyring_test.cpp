// The keys page on a desktop without a keyring service: the key is refused,
// the user is told why, and the typed key stays in the field.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_model.h"
#include "masters/key_store.h"
#include "support/click_through.h"
#include "support/screen_harness.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/text_label.h"
#include "ui/shell/masters_view.h"
#include "ui/shell/provider_key_section.h"

using namespace morvaint;

class MastersNoKeyringTest : public QObject {
    Q_OBJECT

private slots:
    void keyIsRefusedWithTheReason() {
        ScreenHarness h;
        h.app = std::make_unique<AppModel>(std::make_unique<MemoryStore>(&h.stored),
                                           std::make_shared<SecretKeyStore>(), QStringList{});
        h.environment.app = h.app.get();
        QTRY_VERIFY(h.app->providersLoaded());
        auto* page = new MastersView(h.environment);
        ShownPage shown(page);
        ProviderKeySection* section = page->section(Provider::gemini);
        QTRY_VERIFY(section->keyField()->isVisible());
        settle();
        section->keyField()->setText("AIza-no-keyring-0001");
        QVERIFY(clickThrough(section->saveButton()));
        QTRY_VERIFY(section->saveProblem()->isVisible());
        QVERIFY(section->saveProblem()->plainText().contains("no keyring service"));
        QVERIFY(!section->isSaved());
        QCOMPARE(section->keyField()->text(), QString("AIza-no-keyring-0001"));
        QCOMPARE(h.app->availableProviders(), QList<Provider>{Provider::apple});
    }
};

int main(int argc, char** argv) {
    // Before anything reads the environment: a home of our own and a session
    // bus address where nothing listens.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toUtf8());
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.filePath("no-bus")).toUtf8());
    QApplication app(argc, argv);
    MastersNoKeyringTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "masters_no_keyring_test.moc"

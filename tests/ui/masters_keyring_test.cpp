// The keys page against the real Secret Service: a gnome-keyring in a private
// D-Bus session started by the test command, so the user's keyring is never
// read or written.

#include <QScrollArea>
#include <QTest>

#include "app/app_model.h"
#include "masters/key_store.h"
#include "support/click_through.h"
#include "support/screen_harness.h"
#include "ui/kit/link_row.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/text_label.h"
#include "ui/shell/masters_view.h"
#include "ui/shell/provider_key_section.h"
#include "ui/shell/settings_view.h"

using namespace morvaint;

class MastersKeyringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("MORVAINT_PRIVATE_KEYRING"))
            QFAIL("run through ctest: it starts a private keyring; the user's is never touched");
    }

    void saveTestAndRemoveAKey() {
        ScreenHarness h;
        auto keyring = std::make_shared<SecretKeyStore>();
        for (const Provider provider : allProviders()) {
            keyring->remove(provider);
        }
        h.app = std::make_unique<AppModel>(std::make_unique<MemoryStore>(&h.stored), keyring,
                                           QStringList{});
        h.environment.app = h.app.get();
        QTRY_VERIFY(h.app->providersLoaded());
        // The connection test reads the key from the keyring, as the program does.
        Master master(Cloud::Client(keyring, h.chat.baseUrl()), LocalModel(closedPortUrl()));
        h.environment.master = &master;
        h.chat.respond(
            200,
            R"({"content":[{"type":"text","text":"The board is quiet. Begin."}],"stop_reason":"end_turn"})");

        auto* settings = new SettingsView(h.environment);
        ShownPage shown(settings);
        TextLabel* count = settings->mastersLink()->detailLabel();
        QCOMPARE(count->plainText(), QString("0 added"));
        QVERIFY(clickInView(settings->mastersLink()));
        auto* page = qobject_cast<MastersView*>(shown.top());
        QVERIFY(page != nullptr);
        ProviderKeySection* section = page->section(Provider::anthropic);
        QTRY_VERIFY(section->keyField()->isVisible());
        settle();

        section->keyField()->setText("  sk-ant-keyring-0001 \n");
        QVERIFY(clickInView(section->saveButton()));
        QTRY_VERIFY(section->isSaved());
        settle();
        QCOMPARE(count->plainText(), QString("1 added"));
        QCOMPARE(keyring->load(Provider::anthropic), std::optional<QString>("sk-ant-keyring-0001"));

        QVERIFY(clickInView(section->testButton()));
        QTRY_VERIFY(section->testResult().has_value());
        QCOMPARE(*section->testResult(), QString("\u2713 The board is quiet. Begin."));
        QCOMPARE(h.chat.requests().back().headers.value("x-api-key"),
                 QByteArray("sk-ant-keyring-0001"));

        // A new page reads the saved state back from the keyring.
        shown.stack().pop();
        settle();
        QVERIFY(clickInView(settings->mastersLink()));
        page = qobject_cast<MastersView*>(shown.top());
        section = page->section(Provider::anthropic);
        QTRY_VERIFY(section->isSaved());
        QVERIFY(!page->section(Provider::openai)->isSaved());
        settle();

        QVERIFY(clickInView(section->removeButton()));
        QTRY_VERIFY(!section->isSaved());
        QCOMPARE(count->plainText(), QString("0 added"));
        QCOMPARE(keyring->load(Provider::anthropic), std::nullopt);
    }
};

QTEST_MAIN(MastersKeyringTest)
#include "masters_keyring_test.moc"

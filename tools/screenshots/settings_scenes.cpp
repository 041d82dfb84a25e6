// The settings family: the settings page (wide and narrow, the engine
// measured) and its question before the progress is reset, the masters page
// with a saved key under test, a typed key and one the page refuses, and
// with what fails (a connection test, a key the keyring refuses), the
// library and the about page.

#include "tools/screenshots/scenes.h"

#include <QAbstractButton>

#include "tools/screenshots/capture.h"
#include "tools/screenshots/scene_window.h"
#include "tools/screenshots/scene_world.h"
#include "tools/screenshots/shots.h"
#include "ui/calm/about_view.h"
#include "ui/calm/library_view.h"
#include "ui/kit/confirmation_dialog.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/text_label.h"
#include "ui/shell/masters_view.h"
#include "ui/shell/provider_key_section.h"
#include "ui/shell/settings_view.h"

namespace morvaint {

namespace {

// Shown and painted once, so the page has asked the on-device model and laid
// out its answer; `asking` is what the page says before it is shown.
void showSettings(Capture& capture, SceneWindow& shot, SettingsView& page, const QString& asking,
                  const QString& scene) {
    shot.warmUp(capture);
    reach(capture, scene, QStringLiteral("the on-device model's answer"),
          [&] { return page.localModelCaption()->plainText() != asking; });
}

// Every key section has read the store.
void showKeys(Capture& capture, SceneWindow& shot, MastersView& page, const QString& scene) {
    shot.warmUp(capture);
    for (ProviderKeySection* section : page.sections()) {
        reach(capture, scene, QStringLiteral("the keyring's answer"), [section] {
            return section->keyField()->isVisible() || section->savedRow()->isVisible();
        });
    }
}

void settingsPageScenes(Capture& capture) {
    {
        SceneWorld world;
        world.device().setMeasurement(3456789);
        auto* page = new SettingsView(world.environment());
        const QString asking = page->localModelCaption()->plainText();
        SceneWindow shot(capture, world.environment(), page, pageSize);
        showSettings(capture, shot, *page, asking, QStringLiteral("settings"));
        capture.state(QStringLiteral("settings"), shot.window(),
                      windowAndWhole(QStringLiteral("settings"), page));

        if (auto* reset = qobject_cast<QAbstractButton*>(page->resetButton())) {
            reset->click();
        }
        auto* dialog = shot.window().findChild<ConfirmationDialog*>();
        if (dialog == nullptr) {
            capture.missed(QStringLiteral("settings-reset"), QStringLiteral("the question"));
            return;
        }
        capture.letRun(80);
        capture.state(QStringLiteral("settings-reset"), shot.window(),
                      {window(QStringLiteral("settings-reset")),
                       window(QStringLiteral("settings-reset-narrow"), {640, 700})});
        dialog->cancelButton()->click();
    }
    // Still measuring, with an unknown stored theme: no tile chosen.
    SceneWorld world;
    world.change([](Settings& s) { s.boardTheme = QStringLiteral("marble"); });
    auto* page = new SettingsView(world.environment());
    const QString asking = page->localModelCaption()->plainText();
    SceneWindow shot(capture, world.environment(), page, pageSize);
    showSettings(capture, shot, *page, asking, QStringLiteral("settings-measuring"));
    capture.state(QStringLiteral("settings-measuring"), shot.window(),
                  {window(QStringLiteral("settings-measuring"))});
}

void mastersScenes(Capture& capture) {
    {
        // A first visit: no key anywhere, every field showing its hint.
        SceneWorld world;
        auto* page = new MastersView(world.environment());
        SceneWindow shot(capture, world.environment(), page, pageSize);
        showKeys(capture, shot, *page, QStringLiteral("masters-empty"));
        capture.state(QStringLiteral("masters-empty"), shot.window(),
                      {window(QStringLiteral("masters-empty"))});
    }
    {
        SceneWorld world;
        world.addKey(Provider::openai, QStringLiteral("sk-shot-openai-0001"));
        world.addKey(Provider::gemini, QStringLiteral("AIza-shot-gemini-01"));
        world.change([](Settings& s) {
            s.models[QStringLiteral("gemini")] = QStringLiteral("gemini-3.5-pro");
        });
        SceneWindow shot(capture, world.environment(), new SettingsView(world.environment()),
                         pageSize);
        auto* page = new MastersView(world.environment());
        shot.stack().push(page);
        showKeys(capture, shot, *page, QStringLiteral("masters"));
        ProviderKeySection* openai = page->section(Provider::openai);
        openai->testConnection();
        page->section(Provider::anthropic)->keyField()->setText(QStringLiteral("sk-ant-typed-key"));
        ProviderKeySection* deepseek = page->section(Provider::deepseek);
        deepseek->keyField()->setText(QStringLiteral("sk-deep\tseek-key"));
        deepseek->save();
        reach(capture, QStringLiteral("masters"), QStringLiteral("the connection test's end"),
              [openai] { return openai->testResult().has_value(); });
        capture.letRun(80);
        capture.state(QStringLiteral("masters"), shot.window(),
                      windowAndWhole(QStringLiteral("masters"), page));
    }
    // A keyring that takes no key, and a saved key whose service does not
    // answer: both say what went wrong, in ember.
    SceneWorld world({}, std::make_shared<RefusingKeyStore>(std::map<Provider, QString>{
                             {Provider::openai, QStringLiteral("sk-shot-openai-0001")}}));
    auto* page = new MastersView(world.environment());
    SceneWindow shot(capture, world.environment(), page, pageSize);
    showKeys(capture, shot, *page, QStringLiteral("masters-failures"));
    ProviderKeySection* openai = page->section(Provider::openai);
    openai->testConnection();
    ProviderKeySection* anthropic = page->section(Provider::anthropic);
    anthropic->keyField()->setText(QStringLiteral("sk-ant-shot-refused-key"));
    anthropic->save();
    reach(capture, QStringLiteral("masters-failures"), QStringLiteral("the failed test"),
          [openai] { return openai->testResult().has_value(); });
    reach(capture, QStringLiteral("masters-failures"), QStringLiteral("the refused save"),
          [anthropic] { return anthropic->saveProblem()->isVisible(); });
    capture.letRun(80);
    capture.state(QStringLiteral("masters-failures"), shot.window(),
                  {window(QStringLiteral("masters-failures")),
                   whole(QStringLiteral("masters-failures-narrow"), 520, page)});
}

void calmPagesScenes(Capture& capture) {
    {
        SceneWorld world;
        auto* page = new LibraryView(world.environment());
        SceneWindow shot(capture, world.environment(), page, pageSize);
        capture.state(QStringLiteral("library"), shot.window(),
                      windowAndWhole(QStringLiteral("library"), page));
    }
    SceneWorld world;
    SceneWindow shot(capture, world.environment(), new AboutView(world.environment()), pageSize);
    capture.state(
        QStringLiteral("about"), shot.window(),
        {window(QStringLiteral("about")), window(QStringLiteral("about-narrow"), {520, 860})});
}

} // namespace

void settingsScenes(Capture& capture) {
    settingsPageScenes(capture);
    mastersScenes(capture);
    calmPagesScenes(capture);
}

} // namespace morvaint

// The settings family: the settings page (wide and narrow, the engine
// measured), the masters page with a saved key under test, a typed key and
// a refused one, the library and the about page.

#include "tools/screenshots/shots.h"

#include "tools/screenshots/shot_models.h"
#include "ui/calm/about_view.h"
#include "ui/calm/library_view.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/text_field.h"
#include "ui/shell/masters_view.h"
#include "ui/shell/provider_key_section.h"
#include "ui/shell/settings_view.h"

namespace morvaint {

void saveSettingsShots(const QString& outDir) {
    {
        ShotModels models;
        models.device.setMeasurement(3456789);
        auto* page = new SettingsView(models.environment);
        NavigationStack stack(page);
        settleFor(200);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("settings"));
        saveShot(shootWhole(stack, *page, 1100), outDir, QStringLiteral("settings-whole"));
        saveShot(shootWhole(stack, *page, 520), outDir, QStringLiteral("settings-narrow"));
    }
    {
        // Still measuring, with an unknown stored theme: no tile chosen.
        ShotModels models;
        Settings settings = models.app.settings();
        settings.boardTheme = QStringLiteral("marble");
        models.app.setSettings(settings);
        auto* page = new SettingsView(models.environment);
        NavigationStack stack(page);
        settleFor(200);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("settings-measuring"));
    }
    {
        // A first visit: no key anywhere, every field showing its hint.
        ShotModels models;
        auto* page = new MastersView(models.environment);
        NavigationStack stack(page);
        (void)shootWindow(stack, {1100, 860});
        settleFor(200);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("masters-empty"));
    }
    {
        ShotModels models;
        models.keys->save(QStringLiteral("sk-shot-openai-0001"), Provider::openai);
        models.keys->save(QStringLiteral("AIza-shot-gemini-01"), Provider::gemini);
        Settings settings = models.app.settings();
        settings.models[QStringLiteral("gemini")] = QStringLiteral("gemini-3.5-pro");
        models.app.setSettings(settings);
        auto* settingsPage = new SettingsView(models.environment);
        NavigationStack stack(settingsPage);
        auto* page = new MastersView(models.environment);
        stack.push(page);
        // Shown first, so each section reads its key.
        (void)shootWindow(stack, {1100, 860});
        settleFor(200);
        ProviderKeySection* openai = page->section(Provider::openai);
        openai->testConnection();
        page->section(Provider::anthropic)->keyField()->setText(QStringLiteral("sk-ant-typed-key"));
        ProviderKeySection* deepseek = page->section(Provider::deepseek);
        deepseek->keyField()->setText(QStringLiteral("sk-deep\tseek-key"));
        deepseek->save();
        settleFor(400);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("masters"));
        saveShot(shootWhole(stack, *page, 1100), outDir, QStringLiteral("masters-whole"));
        saveShot(shootWhole(stack, *page, 520), outDir, QStringLiteral("masters-narrow"));
    }
    {
        ShotModels models;
        auto* page = new LibraryView(models.environment);
        NavigationStack stack(page);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("library"));
        saveShot(shootWhole(stack, *page, 1100), outDir, QStringLiteral("library-whole"));
        saveShot(shootWhole(stack, *page, 520), outDir, QStringLiteral("library-narrow"));
    }
    {
        ShotModels models;
        auto* page = new AboutView(models.environment);
        NavigationStack stack(page);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("about"));
        saveShot(shootWindow(stack, {520, 860}), outDir, QStringLiteral("about-narrow"));
    }
}

} // namespace morvaint

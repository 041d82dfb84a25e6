// The settings family: the settings page (wide and narrow, the engine
// measured), the masters page with a saved key under test, a typed key and
// a refused one, the library and the about page.

#include "tools/screenshots/shots.h"

#include <QDir>
#include <QVBoxLayout>
#include <QtMath>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/app_model.h"
#include "app/settings_store.h"
#include "engine/device_profile.h"
#include "masters/master.h"
#include "ui/calm/about_view.h"
#include "ui/calm/library_view.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/text_field.h"
#include "ui/shell/masters_view.h"
#include "ui/shell/provider_key_section.h"
#include "ui/shell/settings_view.h"

namespace morvaint {

namespace {

// Pages over a throw-away settings file and keys in memory, with a master
// whose on-device model and cloud services are unreachable, so nothing of
// the user's is read or written and nothing leaves the machine.
struct ShotModels {
    ShotModels()
        : keys(std::make_shared<MemoryKeyStore>()),
          app(std::make_unique<QSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))), keys,
              QStringList{}),
          master(Cloud::Client(keys, QUrl(QStringLiteral("http://127.0.0.1:9"))),
                 LocalModel(QUrl(QStringLiteral("http://127.0.0.1:9")))) {
        environment.app = &app;
        environment.master = &master;
        environment.device = &device;
        environment.localModel = LocalModel(QUrl(QStringLiteral("http://127.0.0.1:9")));
    }

    QTemporaryDir dir;
    std::shared_ptr<MemoryKeyStore> keys;
    AppModel app;
    Master master;
    DeviceProfile device;
    Environment environment;
};

void save(const QPixmap& image, const QString& outDir, const QString& name) {
    image.save(outDir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The whole length of a scrolling page: shot in a window tall enough for
// all of it, then cut below its last item and the page's padding.
QPixmap shootWhole(NavigationStack& stack, ScrollPage& page, int width) {
    QPixmap image = shootWindow(stack, {width, 860});
    const int hidden = page.widget()->height() - page.viewport()->height();
    if (hidden <= 0) {
        return image;
    }
    image = shootWindow(stack, {width, 860 + hidden});
    int bottom = 0;
    for (QWidget* item : page.columnWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (item->isVisible()) {
            bottom = std::max(bottom, item->mapTo(&stack, QPoint(0, item->height())).y());
        }
    }
    const int height = std::min(stack.height(), bottom + page.column()->contentsMargins().bottom());
    const qreal ratio = image.devicePixelRatio();
    QPixmap cut = image.copy(0, 0, image.width(), qCeil(height * ratio));
    cut.setDevicePixelRatio(ratio);
    return cut;
}

} // namespace

void saveSettingsShots(const QString& outDir) {
    {
        ShotModels models;
        models.device.setMeasurement(3456789);
        auto* page = new SettingsView(models.environment);
        NavigationStack stack(page);
        settleFor(200);
        save(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("settings"));
        save(shootWhole(stack, *page, 1100), outDir, QStringLiteral("settings-whole"));
        save(shootWhole(stack, *page, 520), outDir, QStringLiteral("settings-narrow"));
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
        save(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("settings-measuring"));
    }
    {
        // A first visit: no key anywhere, every field showing its hint.
        ShotModels models;
        auto* page = new MastersView(models.environment);
        NavigationStack stack(page);
        (void)shootWindow(stack, {1100, 860});
        settleFor(200);
        save(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("masters-empty"));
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
        save(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("masters"));
        save(shootWhole(stack, *page, 1100), outDir, QStringLiteral("masters-whole"));
        save(shootWhole(stack, *page, 520), outDir, QStringLiteral("masters-narrow"));
    }
    {
        ShotModels models;
        auto* page = new LibraryView(models.environment);
        NavigationStack stack(page);
        save(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("library"));
        save(shootWhole(stack, *page, 1100), outDir, QStringLiteral("library-whole"));
        save(shootWhole(stack, *page, 520), outDir, QStringLiteral("library-narrow"));
    }
    {
        ShotModels models;
        auto* page = new AboutView(models.environment);
        NavigationStack stack(page);
        save(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("about"));
        save(shootWindow(stack, {520, 860}), outDir, QStringLiteral("about-narrow"));
    }
}

} // namespace morvaint

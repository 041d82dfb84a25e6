#include "tools/screenshots/shot_models.h"

#include <algorithm>

#include <QVBoxLayout>
#include <QtMath>

#include "app/settings_store.h"
#include "tools/screenshots/shots.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

namespace {
// Port 9 (discard) on this machine: nothing answers, so every ask fails fast.
const QUrl unreachable(QStringLiteral("http://127.0.0.1:9"));
} // namespace

ShotModels::ShotModels()
    : keys(std::make_shared<MemoryKeyStore>()),
      app(std::make_unique<QSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))), keys,
          QStringList{}),
      master(Cloud::Client(keys, unreachable), LocalModel(unreachable)) {
    environment.app = &app;
    environment.master = &master;
    environment.device = &device;
    environment.localModel = LocalModel(unreachable);
}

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

void saveShot(const QPixmap& image, const QString& outDir, const QString& name) {
    image.save(outDir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace morvaint

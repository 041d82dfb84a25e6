#include "tools/screenshots/image_capture.h"

#include <algorithm>

#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <QtMath>

#include "tools/screenshots/scene_world.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

namespace {

// The window as a user sees it: at `size`, settled (layouts done, posted
// events handled), then grabbed at the screen's density.
QPixmap shootWindow(QWidget& window, QSize size) {
    window.resize(size);
    window.show();
    settleFor(60);
    return window.grab();
}

// The whole length of a scrolling page shown in `window`: shot at `size`,
// then in a window tall enough for all of it, then cut below its last item
// and its padding (also when the page is shorter than the window).
QPixmap shootWhole(QWidget& window, ScrollPage& page, QSize size) {
    QPixmap image = shootWindow(window, size);
    const int hidden = page.widget()->height() - page.viewport()->height();
    if (hidden > 0) {
        image = shootWindow(window, {size.width(), size.height() + hidden});
    }
    int bottom = 0;
    for (QWidget* item : page.columnWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (item->isVisible()) {
            bottom = std::max(bottom, item->mapTo(&window, QPoint(0, item->height())).y());
        }
    }
    const int cut = std::min(window.height(), bottom + page.column()->contentsMargins().bottom());
    const qreal ratio = image.devicePixelRatio();
    QPixmap whole = image.copy(0, 0, image.width(), qCeil(cut * ratio));
    whole.setDevicePixelRatio(ratio);
    return whole;
}

} // namespace

ImageCapture::ImageCapture(QString outDir) : m_outDir(std::move(outDir)) {}

void ImageCapture::state(const QString&, QWidget& window, const QList<Shot>& shots) {
    const QSize size = window.size();
    for (const Shot& shot : shots) {
        const QPixmap image = shot.whole != nullptr ? shootWhole(window, *shot.whole, shot.size)
                                                    : shootWindow(window, shot.size);
        image.save(m_outDir + QLatin1Char('/') + shot.name + QStringLiteral(".png"));
    }
    if (window.size() != size) {
        window.resize(size);
        settleFor(30);
    }
}

void ImageCapture::letRun(int milliseconds) {
    settleFor(milliseconds);
}

void ImageCapture::missed(const QString& scene, const QString& what) {
    m_complete = false;
    qWarning("screenshots: %s never showed %s", qPrintable(scene), qPrintable(what));
}

} // namespace morvaint

#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include "tools/screenshots/capture.h"

class QWidget;

namespace morvaint {

// Writes each state's images as PNG files into one directory, at the
// screen's density, and waits as long as the scenes ask, so animations are
// caught where an image wants them.
class ImageCapture final : public Capture {
public:
    explicit ImageCapture(QString outDir);

    void state(const QString& name, QWidget& window, const QList<Shot>& shots) override;
    void letRun(int milliseconds) override;
    void missed(const QString& scene, const QString& what) override;

    // Whether every scene reached every state it waited for.
    [[nodiscard]] bool complete() const { return m_complete; }

private:
    QString m_outDir;
    bool m_complete = true;
};

// The boards in every theme, the shared widgets and the pieces.
void saveBoardShots(const QString& outDir);

// The window as a user sees it: at `size`, settled (layouts done, posted
// events handled), then grabbed at the screen's density.
[[nodiscard]] QPixmap shootWindow(QWidget& window, QSize size);
// The whole length of a scrolling page shown in `window`: shot in a window
// tall enough for all of it, then cut below its last item and its padding
// (also when the page is shorter than the window).
[[nodiscard]] QPixmap shootWhole(QWidget& window, ScrollPage& page, int width);

} // namespace morvaint

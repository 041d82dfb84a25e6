#pragma once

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

} // namespace morvaint

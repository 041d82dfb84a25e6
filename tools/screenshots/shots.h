#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace morvaint {

// Each family of screens writes its own images into the output directory.
void saveBoardShots(const QString& outDir);
void savePlayShots(const QString& outDir);
void saveJourneyShots(const QString& outDir);
void saveSettingsShots(const QString& outDir);
void saveCalmShots(const QString& outDir);

// A page as a user sees it: shown in a window of `size` with the program's
// look, settled (layouts done, posted events handled), then grabbed at the
// screen's density.
[[nodiscard]] QPixmap shootWindow(QWidget& page, QSize size);
// Waits while the event loop runs, for animations and timers to move on.
void settleFor(int milliseconds);

} // namespace morvaint

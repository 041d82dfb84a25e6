#include "tools/screenshots/shots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace morvaint {

void settleFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < milliseconds);
}

QPixmap shootWindow(QWidget& page, QSize size) {
    page.resize(size);
    page.show();
    settleFor(60);
    return page.grab();
}

} // namespace morvaint

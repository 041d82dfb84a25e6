/*
 * Gives tests keyboard focus and key presses in a live window, then reads the result from painted
 * pixels. A ring check focuses a control, grabs the area around it and searches that grab for the
 * ring's colour. Key presses and focus changes end by draining posted events, so a grab taken
 * afterwards shows their effect.
 */
#include "support/focus_checks.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "support/click_through.h"
#include "support/screen_harness.h"
#include "ui/kit/palette.h"

namespace morvaint {

bool activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

QWidget* focused() {
    return QApplication::focusWidget();
}

void press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = focused();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    QVERIFY(target != nullptr);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    settle();
}

QImage shotOf(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool focusByKeyboard(QWidget* control) {
    QWidget* window = control->window();
    if (!activate(*window)) {
        return false;
    }
    scrollIntoView(control);
    settle();
    // The window may have handed it the focus on showing, without a ring.
    control->clearFocus();
    // Qt sets this flag when a Tab key press moves the focus. Calling setFocus directly skips that
    // key handling, so a style that draws rings by the flag needs it set here.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::TabFocusReason);
    settle();
    return control->hasFocus();
}

QImage surroundingsOf(QWidget* widget) {
    QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->grab(area.adjusted(-6, -6, 6, 6)).toImage();
}

int colourDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

bool hasRingColour(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The tolerance takes in blended ring edges: channels off by 20, 24 and 3 still match,
            // while a single channel off by 25 does not.
            if (colourDistance(image.pixelColor(x, y), Color::mist()) <= 24) {
                return true;
            }
        }
    }
    return false;
}

} // namespace morvaint

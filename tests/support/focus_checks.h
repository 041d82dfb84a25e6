#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <Qt>

class QWidget;

// Keys and focus the way a keyboard user meets them: keys pressed on what
// has the focus, focus given as Tab gives it, the window as painted, and the
// ring's colour in it.
namespace morvaint {

// Makes `window` the active window, so it takes the keys, and waits until
// it is.
[[nodiscard]] bool activate(QWidget& window);

// The widget that has the keyboard focus, or null.
[[nodiscard]] QWidget* focused();

// Presses `key` as a person does: on the focused widget, else on the active
// window; then lets what it started settle.
void press(int key, Qt::KeyboardModifiers modifiers = {});

// The window as painted now, for looking at a focus ring.
[[nodiscard]] QImage shotOf(QWidget& window);

// Focus given the way Tab gives it, so the control draws its ring: its
// window made active and the control scrolled into view first.
[[nodiscard]] bool focusByKeyboard(QWidget* control);

// The window around `widget`, a few points past its edge: where a focus
// ring is drawn, also one that stands outside the control.
[[nodiscard]] QImage surroundingsOf(QWidget* widget);

// The largest difference of the two colours' red, green and blue.
[[nodiscard]] int colourDistance(const QColor& a, const QColor& b);

// Whether any pixel of `area` (the part inside `image`) is in the focus
// ring's mist.
[[nodiscard]] bool hasRingColour(const QImage& image, const QRect& area);

} // namespace morvaint

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

// Looking at focus the way a keyboard user sees it: focus given as Tab gives
// it, the window as painted, and the ring's colour in it.
namespace morvaint {

// The window as painted now, for looking at a focus ring.
[[nodiscard]] QImage shotOf(QWidget& window);

// Focus given the way Tab gives it, so the control draws its ring: its
// window made active and the control scrolled into view first.
[[nodiscard]] bool focusByKeyboard(QWidget* control);

// The largest difference of the two colours' red, green and blue.
[[nodiscard]] int colourDistance(const QColor& a, const QColor& b);

// Whether any pixel of `area` (the part inside `image`) is in the focus
// ring's mist.
[[nodiscard]] bool hasRingColour(const QImage& image, const QRect& area);

} // namespace morvaint

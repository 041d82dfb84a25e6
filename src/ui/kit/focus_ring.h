#pragma once

#include <QtGlobal>

class QPainter;
class QPainterPath;
class QPen;
class QWidget;

namespace morvaint {

// Whether a control should draw its focus ring: it has the focus and the
// user moved the focus with the keyboard, so a click never leaves a ring.
[[nodiscard]] bool showsFocusRing(const QWidget& widget);

// The one look of keyboard focus, shared by every control: a ring in mist,
// a colour no control uses for its own state (sage is "on", gold "chosen"),
// so focus is never mistaken for a selection.
[[nodiscard]] QPen focusRingPen();
// How far inside a control's edge the ring's centre line runs, so the whole
// stroke stays within the widget and is never clipped.
[[nodiscard]] qreal focusRingInset();
// Strokes `shape` with the focus ring's pen (antialiased).
void paintFocusRing(QPainter& painter, const QPainterPath& shape);

} // namespace morvaint

#include "ui/kit/focus_ring.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QWidget>

#include "ui/kit/palette.h"

namespace morvaint {

namespace {
constexpr qreal ringWidth = 2;
}

bool showsFocusRing(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QPen focusRingPen() {
    return QPen(Color::mist(), ringWidth);
}

qreal focusRingInset() {
    return ringWidth / 2;
}

void paintFocusRing(QPainter& painter, const QPainterPath& shape) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.strokePath(shape, focusRingPen());
    painter.restore();
}

} // namespace morvaint

#include "ui/board/hint_arrow.h"

#include <cmath>

#include <QPainter>
#include <QPainterPathStroker>

#include "ui/kit/palette.h"

namespace morvaint {

namespace {

qreal angleOf(const HintArrow& arrow) {
    return std::atan2(arrow.to.y() - arrow.from.y(), arrow.to.x() - arrow.from.x());
}

QPointF back(const QPointF& point, qreal angle, qreal distance) {
    return point - QPointF(std::cos(angle), std::sin(angle)) * distance;
}

} // namespace

QPointF HintArrow::shaftEnd() const {
    return back(to, angleOf(*this), 0.8 * headLength());
}

QPainterPath HintArrow::head() const {
    const qreal angle = angleOf(*this);
    QPainterPath path(to);
    path.lineTo(back(to, angle - 0.5, headLength()));
    path.lineTo(back(to, angle + 0.5, headLength()));
    path.closeSubpath();
    return path;
}

QPainterPath HintArrow::shape() const {
    QPainterPath shaft(from);
    shaft.lineTo(shaftEnd());
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    // One outline for shaft and head, so the translucent gold is laid once
    // and the overlap inside the head does not show darker.
    return stroker.createStroke(shaft).united(head()).simplified();
}

void HintArrow::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape(), Color::withOpacity(Color::gold(), 0.85));
    painter.restore();
}

} // namespace morvaint

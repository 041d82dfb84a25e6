#include "ui/board/hint_arrow.h"

#include <cmath>

#include <QPainter>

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

void HintArrow::paint(QPainter& painter) const {
    const QColor color = Color::withOpacity(Color::gold(), 0.85);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, shaftEnd());
    painter.setPen(Qt::NoPen);
    painter.fillPath(head(), color);
    painter.restore();
}

} // namespace morvaint

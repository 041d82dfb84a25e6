#pragma once

#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace morvaint {

// The suggested move drawn over the board: a gold shaft from `from` that
// stops inside a triangular head ending at `to`, in board coordinates.
struct HintArrow {
    QPointF from;
    QPointF to;
    qreal width = 0;

    [[nodiscard]] qreal headLength() const { return 2.2 * width; }
    // Where the shaft ends, a little inside the head so the two overlap.
    [[nodiscard]] QPointF shaftEnd() const;
    [[nodiscard]] QPainterPath head() const;
    // The whole arrow as one outline: the round-capped shaft and the head.
    [[nodiscard]] QPainterPath shape() const;
    void paint(QPainter& painter) const;
};

} // namespace morvaint

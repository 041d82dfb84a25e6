#pragma once

#include <QPainterPath>
#include <QRectF>

namespace morvaint {

// A rounded rectangle with continuous corners: each corner eases out of the
// straight edge over a longer run than a circular arc, the softer shape the
// cards, buttons and board use.
[[nodiscard]] QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);
// A rectangle whose short sides are half circles.
[[nodiscard]] QPainterPath capsule(const QRectF& rect);

} // namespace morvaint

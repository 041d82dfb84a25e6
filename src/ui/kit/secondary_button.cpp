/*
 * Gives CapsuleButton a fill, an edge and a label colour, all from the palette, and keeps no state
 * of its own.
 */
#include "ui/kit/secondary_button.h"

#include <QPainter>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_style.h"

namespace morvaint {

SecondaryButton::SecondaryButton(const QString& text, QWidget* parent)
    : CapsuleButton(text, textFont(TextStyle::subheadline, QFont::DemiBold), 12, parent) {}

void SecondaryButton::paintCapsule(QPainter& painter, const QRectF& shape) {
    const QPainterPath path = capsule(shape);
    painter.fillPath(path, Color::withOpacity(Color::inkRaised(), isDown() ? 0.6 : 1.0));
    // Stroked after the fill, which would otherwise cover the inner half of the line.
    painter.strokePath(path, QPen(Color::hairline(), 1));
}

QColor SecondaryButton::labelColor() const {
    return Color::paper();
}

} // namespace morvaint

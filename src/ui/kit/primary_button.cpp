/*
 * Supplies the fill and the label colour of a CapsuleButton through its two virtual hooks, and
 * repaints when the fill changes.
 */
#include "ui/kit/primary_button.h"

#include <QPainter>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_style.h"

namespace morvaint {

PrimaryButton::PrimaryButton(const QString& text, const QColor& color, QWidget* parent)
    : CapsuleButton(text, textFont(TextStyle::headline), 14, parent), m_color(color) {}

void PrimaryButton::setColor(const QColor& color) {
    // Setting the colour already held schedules no repaint, so callers may set it freely.
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void PrimaryButton::paintCapsule(QPainter& painter, const QRectF& shape) {
    painter.fillPath(capsule(shape), Color::withOpacity(m_color, isDown() ? 0.75 : 1.0));
}

QColor PrimaryButton::labelColor() const {
    return Color::ink();
}

} // namespace morvaint

/*
 * Fills the capsule outline its base class passes in with one settable colour, and supplies the
 * ink colour for the label.
 */
#include "ui/board/primary_button.h"

#include <QPainter>

#include "ui/board/palette.h"
#include "ui/board/shapes.h"
#include "ui/board/text_style.h"

namespace morvaint {

PrimaryButton::PrimaryButton(const QString& text, const QColor& color, QWidget* parent)
    : CapsuleButton(text, textFont(TextStyle::headline), 14, parent), m_color(color) {}

void PrimaryButton::setColor(const QColor& color) {
    // Setting the colour it already has schedules no repaint, so callers may repeat the call
    // freely.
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

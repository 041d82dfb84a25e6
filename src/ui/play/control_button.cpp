#include "ui/play/control_button.h"

#include <QPainter>

#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_style.h"

namespace morvaint {

namespace {
constexpr qreal symbolSize = 17;
constexpr int verticalPadding = 10;
constexpr int gap = 4;
constexpr int sidePadding = 6;
} // namespace

ControlButton::ControlButton(const QString& title, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbol) {
    setText(title);
    setAccessibleName(title);
    setFont(textFont(TextStyle::caption2));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize ControlButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int height = verticalPadding + static_cast<int>(Symbols::extent(symbolSize)) + gap +
                       metrics.height() + verticalPadding;
    return {metrics.horizontalAdvance(text()) + 2 * sidePadding, height};
}

QSize ControlButton::minimumSizeHint() const {
    return sizeHint();
}

void ControlButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = continuousRoundedRect(QRectF(rect()), 12);
    painter.fillPath(shape, Color::inkRaised());
    if (isDown()) {
        painter.fillPath(shape, QColor(255, 255, 255, 16));
    }
    if (showsFocusRing(*this)) {
        painter.strokePath(shape, QPen(Color::withOpacity(Color::sage(), 0.7), 1.5));
    }
    const QColor foreground =
        isEnabled() ? Color::paper() : Color::withOpacity(Color::paperDim(), 0.4);
    const qreal side = Symbols::extent(symbolSize);
    const QFontMetrics metrics(font());
    const qreal top = (height() - (side + gap + metrics.height())) / 2.0;
    Symbols::paint(painter, QRectF((width() - side) / 2.0, top, side, side), m_symbol, foreground,
                   symbolSize);
    painter.setFont(font());
    painter.setPen(foreground);
    painter.drawText(QRectF(0, top + side + gap, width(), metrics.height()), Qt::AlignHCenter,
                     text());
}

} // namespace morvaint

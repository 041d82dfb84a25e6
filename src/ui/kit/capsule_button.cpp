/*
 * Measures and paints a centred label over a capsule that the subclass draws. sizeHint() and
 * paintEvent() build the label's width from the same font, symbol extent and spacing, so a change
 * to one must be made in the other. Painting goes capsule first, then symbol, then text.
 */
#include "ui/kit/capsule_button.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ui/kit/focus_ring.h"
#include "ui/kit/symbols.h"

namespace morvaint {

namespace {
constexpr qreal symbolSpacing = 6;
constexpr int horizontalPadding = 16;
} // namespace

CapsuleButton::CapsuleButton(const QString& text, QFont labelFont, int verticalPadding,
                             QWidget* parent)
    : QAbstractButton(parent), m_font(std::move(labelFont)), m_verticalPadding(verticalPadding) {
    setText(text);
    setFont(m_font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The ring is a child of the button, and its outline reads rect() whenever it is placed, so it
    // follows a resize.
    new OuterFocusRing(this, [this] { return focusRingAroundCapsule(QRectF(rect())); });
}

void CapsuleButton::setSymbol(const QString& symbol) {
    if (symbol != m_symbol) {
        m_symbol = symbol;
        updateGeometry();
        update();
    }
}

QSize CapsuleButton::sizeHint() const {
    const QFontMetricsF metrics(m_font);
    qreal width = metrics.horizontalAdvance(text());
    if (!m_symbol.isEmpty()) {
        // QFont::pixelSize() is -1 for a font sized in points, so the label font must be given in
        // pixels.
        width += Symbols::extent(m_font.pixelSize()) + symbolSpacing;
    }
    // The symbol's extent counts even when there is none, so adding a symbol widens the button but
    // never makes it taller.
    const qreal height = std::max(metrics.height(), Symbols::extent(m_font.pixelSize()) * 0.9);
    return {qCeil(width) + 2 * horizontalPadding, qCeil(height) + 2 * m_verticalPadding};
}

QSize CapsuleButton::minimumSizeHint() const {
    return sizeHint();
}

void CapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity is set before anything is drawn, so capsule and label fade together.
    if (!isEnabled()) {
        painter.setOpacity(0.4);
    }
    // Half a pixel in, so an outline stroke stays inside the widget.
    paintCapsule(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    const QFontMetricsF metrics(m_font);
    const qreal textWidth = metrics.horizontalAdvance(text());
    const qreal symbolSide = m_symbol.isEmpty() ? 0 : Symbols::extent(m_font.pixelSize());
    const qreal labelWidth = textWidth + (m_symbol.isEmpty() ? 0 : symbolSide + symbolSpacing);
    // For a width of 200, text of 80 and a symbol of 20, the label is 106 wide: the symbol starts
    // at 47 and the text at 73.
    qreal x = (width() - labelWidth) / 2;
    const QColor color = labelColor();
    if (!m_symbol.isEmpty()) {
        Symbols::paint(painter, QRectF(x, (height() - symbolSide) / 2, symbolSide, symbolSide),
                       m_symbol, color, m_font.pixelSize());
        x += symbolSide + symbolSpacing;
    }
    painter.setFont(m_font);
    painter.setPen(color);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

} // namespace morvaint

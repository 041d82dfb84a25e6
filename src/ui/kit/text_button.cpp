/*
 * Draws a button as an optional symbol followed by its text, centred as one group. The size hint
 * and the painting add up the same parts, symbol, gap and text, so a change to one must be made in
 * the other. Setters that affect the size notify the layout, while colour and state changes only
 * repaint.
 */
#include "ui/kit/text_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_style.h"

namespace morvaint {

namespace {
constexpr qreal symbolSpacing = 5;
constexpr int verticalPadding = 4;
} // namespace

TextButton::TextButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent), m_color(Color::sage()) {
    setText(text);
    setFont(textFont(TextStyle::body));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    new OuterFocusRing(this, [this] {
        // Around the label's line, reaching past the button's sides.
        return focusRingAroundText(
            QRectF(rect()).adjusted(0, verticalPadding, 0, -verticalPadding));
    });
}

void TextButton::setSymbol(const QString& symbol, qreal pointSize) {
    m_symbol = symbol;
    m_symbolPointSize = pointSize;
    // A button without text is announced by its symbol's name, so that it is not left nameless.
    setAccessibleName(text().isEmpty() ? symbol : text());
    updateGeometry();
    update();
}

void TextButton::setColor(const QColor& color) {
    if (color != m_color) {
        m_color = color;
        update();
    }
}

// Use a font sized in pixels: a symbol without a size of its own follows the font's pixelSize,
// which is -1 for a font sized in points.
void TextButton::setLabelFont(const QFont& font) {
    setFont(font);
    updateGeometry();
}

qreal TextButton::symbolSide() const {
    if (m_symbol.isEmpty()) {
        return 0;
    }
    // Zero, the default point size, means the symbol follows the label's font.
    return Symbols::extent(m_symbolPointSize > 0 ? m_symbolPointSize : font().pixelSize());
}

QSize TextButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    const qreal textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const qreal side = symbolSide();
    qreal width = textWidth + side;
    if (side > 0 && textWidth > 0) {
        // The gap counts only when both parts are there. A text 40.3 wide with a symbol of size 17
        // makes 40.3 + 21 + 5 = 66.3, so the button is 67 wide.
        width += symbolSpacing;
    }
    const qreal height = std::max(text().isEmpty() ? 0.0 : metrics.height(), side);
    return {qCeil(width), qCeil(height) + 2 * verticalPadding};
}

QSize TextButton::minimumSizeHint() const {
    return sizeHint();
}

void TextButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}

void TextButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled is tested first, so it wins over pressed.
    const qreal opacity = !isEnabled() ? 0.4 : isDown() ? 0.6 : 1.0;
    const QColor color = Color::withOpacity(m_color, opacity);
    const QFontMetricsF metrics(font());
    const qreal textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const qreal side = symbolSide();
    const qreal labelWidth = textWidth + side + (side > 0 && textWidth > 0 ? symbolSpacing : 0);
    qreal x = (width() - labelWidth) / 2;
    if (side > 0) {
        Symbols::paint(painter, QRectF(x, (height() - side) / 2, side, side), m_symbol, color,
                       m_symbolPointSize > 0 ? m_symbolPointSize : font().pixelSize());
        x += side + symbolSpacing;
    }
    if (textWidth > 0) {
        painter.setFont(font());
        painter.setPen(color);
        // The rectangle is one unit wider than the measured text so that rounding does not clip
        // the last letter.
        painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text());
    }
}

} // namespace morvaint

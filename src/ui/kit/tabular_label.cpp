/*
 * Paints a line character by character, giving each digit a slot as wide as the font's widest
 * digit and other characters their own advance. Measuring and painting share that rule, so the
 * size hint fits what is drawn; change both together.
 */
#include "ui/kit/tabular_label.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace morvaint {

TabularLabel::TabularLabel(const QString& text, const TextLook& look, QWidget* parent)
    : QWidget(parent), m_text(text), m_look(look) {
    setFont(look.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(text);
}

void TabularLabel::setPlainText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(text);
    // A changed digit keeps the width, but a longer or shorter text does not, so the layout is
    // told as well.
    updateGeometry();
    update();
}

void TabularLabel::setColor(const QColor& color) {
    m_look = m_look.coloured(color);
    update();
}

qreal TabularLabel::digitWidth() const {
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    }
    return widest;
}

qreal TabularLabel::textWidth() const {
    const QFontMetricsF metrics(font());
    const qreal cell = digitWidth();
    qreal width = 0;
    for (const QChar c : m_text) {
        width += c.isDigit() ? cell : metrics.horizontalAdvance(c);
    }
    return width;
}

QSize TabularLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    // If digits take 8 and the colon 3, "2:59" measures 27 and the hint is 28 wide; the extra unit
    // gives slack for rounding.
    return {qCeil(textWidth()) + 1, qCeil(metrics.height())};
}

QSize TabularLabel::minimumSizeHint() const {
    return sizeHint();
}

void TabularLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_look.color());
    const QFontMetricsF metrics(font());
    const qreal cell = digitWidth();
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    // Right-aligned in the widget, the way a clock sits at a row's end.
    qreal x = width() - textWidth();
    for (const QChar c : m_text) {
        const qreal advance = metrics.horizontalAdvance(c);
        const qreal slot = c.isDigit() ? cell : advance;
        // Centres a narrow digit in its slot: one 5 wide in a slot of 8 moves right by 1.5. Other
        // characters fill their slot, so their shift is zero.
        painter.drawText(QPointF(x + (slot - advance) / 2, baseline), QString(c));
        x += slot;
    }
}

} // namespace morvaint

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
constexpr qreal cornerRadius = 12;
constexpr int verticalPadding = 10;
constexpr int gap = 4;
constexpr int titleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
} // namespace

ControlButton::ControlButton(const QString& title, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbol) {
    setText(title);
    setAccessibleName(title);
    setFont(textFont(TextStyle::caption2));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // As tall as the row, which is as tall as its tallest control.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TranslucentBackground);
}

QRect ControlButton::titleBounds(int width) const {
    return fontMetrics().boundingRect(QRect(0, 0, std::max(1, width), 10000), titleFlags, text());
}

int ControlButton::heightForWidth(int width) const {
    return verticalPadding + static_cast<int>(Symbols::extent(symbolSize)) + gap +
           titleBounds(width).height() + verticalPadding;
}

QSize ControlButton::sizeHint() const {
    // As narrow as the symbol and the title's longest word allow, so the
    // row is never held wider than its equal shares need: the titles are
    // short words, and every share is wider than them at the window's
    // smallest.
    int width = qCeil(Symbols::extent(symbolSize));
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        width = std::max(width, fontMetrics().horizontalAdvance(word) + 1);
    }
    // The height of a title on one line: the row's usual height.
    return {width, heightForWidth(fontMetrics().horizontalAdvance(text()) + 1)};
}

QSize ControlButton::minimumSizeHint() const {
    return sizeHint();
}

void ControlButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = continuousRoundedRect(QRectF(rect()), cornerRadius);
    painter.fillPath(shape, Color::inkRaised());
    if (isDown()) {
        painter.fillPath(shape, QColor(255, 255, 255, 16));
    }
    if (showsFocusRing(*this)) {
        paintFocusRing(painter, focusRingInside(QRectF(rect()), cornerRadius));
    }
    const QColor foreground =
        isEnabled() ? Color::paper() : Color::withOpacity(Color::paperDim(), 0.4);
    const qreal side = Symbols::extent(symbolSize);
    const QRect title = titleBounds(width());
    // The symbol and the title together, in the middle of a row taller
    // than this control needs.
    const qreal top = (height() - (side + gap + title.height())) / 2.0;
    Symbols::paint(painter, QRectF((width() - side) / 2.0, top, side, side), m_symbol, foreground,
                   symbolSize);
    painter.setFont(font());
    painter.setPen(foreground);
    painter.drawText(QRectF(0, top + side + gap, width(), title.height()), titleFlags, text());
}

} // namespace morvaint

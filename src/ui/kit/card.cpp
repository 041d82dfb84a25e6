#include "ui/kit/card.h"

#include <QPainter>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"

namespace morvaint {

namespace {
constexpr qreal cornerRadius = 18;
}

Card::Card(int padding, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_padding(padding) {
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the 1-pixel stroke lies inside the widget.
    const QPainterPath shape =
        continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    painter.fillPath(shape, Color::card());
    painter.strokePath(shape, QPen(Color::hairline(), 1));
}

} // namespace morvaint

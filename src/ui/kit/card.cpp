#include "ui/kit/card.h"

#include <QPainter>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"

namespace morvaint {

Card::Card(int padding, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout), m_padding(padding) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(padding, padding, padding, padding);
    frame->setSpacing(0);
    frame->addLayout(m_layout);
    // A card given more height than it needs keeps its content at the top.
    // (Aligning the column instead would hold it to its height at its
    // preferred width, cutting wrapped text once the card is narrower.)
    frame->addStretch(1);
    m_layout->setContentsMargins(0, 0, 0, 0);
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

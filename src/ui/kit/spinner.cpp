/*
 * Draws a ring with a bright arc that circles it once every 900 ms. The endless animation runs
 * only between the show and hide events; each value it reports becomes the arc's angle and asks
 * for a repaint.
 */
#include "ui/kit/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ui/kit/palette.h"

namespace morvaint {

Spinner::Spinner(int side, QWidget* parent)
    : QWidget(parent), m_side(side), m_turn(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(tr("In progress"));
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(900);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
}

QSize Spinner::sizeHint() const {
    return {m_side, m_side};
}

bool Spinner::isSpinning() const {
    return m_turn->state() == QAbstractAnimation::Running;
}

void Spinner::showEvent(QShowEvent*) {
    m_turn->start();
}

void Spinner::hideEvent(QHideEvent*) {
    // A hidden spinner costs nothing.
    m_turn->stop();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is a ninth of the side, 1.78 for the default 16, but at least 1.5 so small
    // spinners stay visible. Half of it falls outside the ring's path, so the ring is shrunk by a
    // whole stroke and one more unit.
    const qreal pen = std::max(1.5, m_side / 9.0);
    const qreal side = std::min(width(), height()) - pen - 1;
    const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(QPen(Color::withOpacity(Color::paperDim(), 0.35), pen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Color::paper(), pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign turns
    // the 100-degree arc clockwise.
    painter.drawArc(ring, qRound(-m_angle * 16), 100 * 16);
}

} // namespace morvaint

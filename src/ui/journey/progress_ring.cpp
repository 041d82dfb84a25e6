#include "ui/journey/progress_ring.h"

#include <cmath>

#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/text_label.h"

namespace morvaint {

void paintProgressArc(QPainter& painter, const QRectF& box, double fraction, qreal lineWidth,
                      const QColor& color, Qt::PenCapStyle cap) {
    if (fraction <= 0) {
        return;
    }
    painter.save();
    painter.setPen(QPen(color, lineWidth, Qt::SolidLine, cap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles anticlockwise from three o'clock in sixteenths of a
    // degree: start at twelve and run clockwise.
    const int span = -qRound(std::min(fraction, 1.0) * 360 * 16);
    painter.drawArc(box, 90 * 16, span);
    painter.restore();
}

ProgressRing::ProgressRing(QWidget* parent)
    : QWidget(parent),
      m_percentage(new TextLabel(percentageText(0), TextLook(TextStyle::caption).bold(), this)) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    m_percentage->setWordWrap(false);
    m_percentage->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_percentage, 0, Qt::AlignCenter);
}

QString ProgressRing::percentageText(double fraction) {
    // The shares are small fractions (a lesson of a stage of the eight); a
    // share that is a whole percentage must not read one less because its
    // binary form falls a hair short, so a margin far below any real step is
    // added before truncating.
    const double percent = fraction * 100 + 1e-9;
    return QString::number(static_cast<long>(std::trunc(percent))) + QLatin1Char('%');
}

void ProgressRing::setFraction(double fraction) {
    if (fraction == m_fraction) {
        return;
    }
    m_fraction = fraction;
    m_percentage->setPlainText(percentageText(fraction));
    update();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = lineWidth / 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(Color::hairline(), lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    paintProgressArc(painter, circle, m_fraction, lineWidth, Color::gold());
}

} // namespace morvaint

/*
 * Paints a breathing circle whose size follows an animation. The animation writes each step into
 * the shown scale and asks for a repaint, and paintEvent draws only from that value and the phase.
 * The target scale changes at once, so the two differ while a breath is under way.
 */
#include "ui/calm/breathing_circle.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>

#include "ui/kit/palette.h"
#include "ui/kit/text_label.h"

namespace morvaint {

BreathingCircle::BreathingCircle(QWidget* parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this)) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    // The word is drawn by the widget's own painter, which starts with this font.
    setFont(TextLook(TextStyle::title3).serif().font());
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toReal();
        update();
    });
}

void BreathingCircle::setPhase(const QString& phase) {
    m_phase = phase;
    setAccessibleName(phase);
    update();
}

QString BreathingCircle::phase() const {
    return m_phase;
}

void BreathingCircle::animateScale(qreal scale, double seconds) {
    m_target = scale;
    // Stopping leaves the shown scale where it is, and the next breath starts from there without a
    // jump. Going from 0.45 to 1 over 4 seconds, a call at 2 seconds starts from 0.725.
    m_animation->stop();
    if (seconds <= 0) {
        m_shown = scale;
        update();
        return;
    }
    m_animation->setStartValue(m_shown);
    m_animation->setEndValue(scale);
    m_animation->setDuration(qRound(seconds * 1000));
    m_animation->start();
}

void BreathingCircle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const qreal radius = side / 2.0;

    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::withOpacity(Color::mist(), 0.1));
    painter.drawEllipse(centre, radius, radius);

    // The glow and the ring grow about the centre; the gradient scales with them.
    painter.save();
    painter.translate(centre);
    painter.scale(m_shown, m_shown);
    QRadialGradient glow(QPointF(0, 0), radius);
    glow.setColorAt(0, Color::withOpacity(Color::paper(), 0.35));
    glow.setColorAt(1, Color::withOpacity(Color::mist(), 0.08));
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    painter.setBrush(Qt::NoBrush);
    // The ring scales with its stroke, inside the disc's edge at full size.
    painter.setPen(QPen(Color::withOpacity(Color::paper(), 0.5), 1.5));
    // The pen straddles its path, so the radius gives up half the stroke: 139.25 + 0.75 is the
    // disc's 140.
    painter.drawEllipse(QPointF(0, 0), radius - 0.75, radius - 0.75);
    painter.restore();

    // The restore brought back the empty pen set for the discs, and text needs a pen to show.
    painter.setPen(Color::paper());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_phase);
}

} // namespace morvaint

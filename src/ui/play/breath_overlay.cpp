/*
 * Paints a dimmed layer with a circle and a short text in its middle, taking both through two
 * phases. The first showEvent starts the phase towards largeDiameter and a coroutine that waits on
 * the given sleep, then starts the phase towards smallDiameter. The animation writes m_diameter,
 * which paintEvent reads, and m_started keeps a later show from beginning again.
 */
#include "ui/play/breath_overlay.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ui/kit/palette.h"
#include "ui/kit/text_label.h"

namespace morvaint {

BreathOverlay::BreathOverlay(GameTiming::Sleep sleep, QWidget* parent)
    : QWidget(parent), m_sleep(std::move(sleep)), m_circle(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_circle->setDuration(phaseMilliseconds);
    m_circle->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_circle, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_diameter = value.toReal();
        update();
    });
}

QString BreathOverlay::text() const {
    return m_expanded ? QStringLiteral("breathe out") : QStringLiteral("breathe in");
}

void BreathOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_started) {
        return;
    }
    m_started = true;
    setExpanded(true);
    breatheInLater(QPointer<BreathOverlay>(this), m_sleep);
}

QCoro::Task<> BreathOverlay::breatheInLater(QPointer<BreathOverlay> overlay,
                                            GameTiming::Sleep sleep) {
    co_await sleep(GameTiming::Duration(phaseMilliseconds));
    // The overlay may have been destroyed during the sleep; the QPointer is then null and the
    // second phase is skipped.
    if (overlay) {
        overlay->setExpanded(false);
    }
}

void BreathOverlay::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_circle->stop();
    // Starts from the diameter now on screen. The sleep and the animation are timed separately, so
    // the first phase may not be quite finished when the second begins, and the circle must not
    // jump.
    m_circle->setStartValue(m_diameter);
    m_circle->setEndValue(qreal(expanded ? largeDiameter : smallDiameter));
    m_circle->start();
    update();
}

void BreathOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 64));
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(QPen(Color::withOpacity(Color::paper(), 0.7), 2));
    painter.setBrush(Qt::NoBrush);
    // drawEllipse takes radii here, hence the halves.
    painter.drawEllipse(centre, m_diameter / 2, m_diameter / 2);
    painter.setFont(TextLook(TextStyle::headline).weighted(QFont::Normal).serif().font());
    painter.setPen(Color::paper());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace morvaint

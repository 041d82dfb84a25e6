/*
 * Reduces a score in centipawns and an orientation to one number, the dark part of the bar's
 * height, and eases the drawn value towards it. A changed score or orientation gives moveTo a new
 * target, and each step of the animation stores its value in m_shown and asks for a repaint.
 * Painting reads only m_shown, so it needs neither the score nor the orientation.
 */
#include "ui/play/eval_bar.h"

#include <algorithm>

#include <QPainter>
#include <QVariantAnimation>

#include "ui/kit/shapes.h"

namespace morvaint {

namespace {
constexpr int easeMilliseconds = 350;
constexpr int clampCentipawns = 800;
} // namespace

EvalBar::EvalBar(QWidget* parent) : QWidget(parent), m_ease(new QVariantAnimation(this)) {
    setFixedWidth(barWidth);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ease->setDuration(easeMilliseconds);
    m_ease->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_ease, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        update();
    });
}

// A score of 200 gives 200 / 1600 + 0.5 = 0.625; −800 and below give 0, 800 and above give 1.
double EvalBar::share(int centipawns) {
    const int clamped = std::clamp(centipawns, -clampCentipawns, clampCentipawns);
    return static_cast<double>(clamped) / (2.0 * clampCentipawns) + 0.5;
}

double EvalBar::darkFraction(int centipawns, bool flipped) {
    const double white = share(centipawns);
    return flipped ? white : 1.0 - white;
}

void EvalBar::setScore(int centipawns) {
    if (centipawns != m_score) {
        m_score = centipawns;
        moveTo(darkFraction(m_score, m_flipped));
    }
}

void EvalBar::setFlipped(bool flipped) {
    if (flipped != m_flipped) {
        m_flipped = flipped;
        moveTo(darkFraction(m_score, m_flipped));
    }
}

void EvalBar::moveTo(double fraction) {
    m_ease->stop();
    // A hidden bar takes its new value at once, so it does not start from an old score when it
    // appears.
    if (!isVisible()) {
        m_shown = fraction;
        update();
        return;
    }
    // Starting from the drawn value, not the last target, keeps a change in mid-ease from making
    // the bar jump.
    m_ease->setStartValue(m_shown);
    m_ease->setEndValue(fraction);
    m_ease->start();
}

QSize EvalBar::sizeHint() const {
    return {barWidth, 120};
}

void EvalBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(rect());
    painter.setClipPath(capsule(bar));
    const qreal dark = m_shown * bar.height();
    painter.fillRect(QRectF(bar.left(), bar.top(), bar.width(), dark),
                     QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    painter.fillRect(QRectF(bar.left(), bar.top() + dark, bar.width(), bar.height() - dark),
                     QColor::fromRgbF(0.92f, 0.92f, 0.92f));
}

} // namespace morvaint

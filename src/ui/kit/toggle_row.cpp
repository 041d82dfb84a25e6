/*
 * Paints a switch beside two text labels and slides its knob when the row is clicked. What
 * paintEvent draws follows m_knobPosition, which runs from 0 to 1. A click goes through
 * nextCheckState, which animates the position towards the new state; showChecked sets it at once.
 * The labels live in a layout whose right margin is kept free for the painted track, and the size
 * methods give the row at least the track's height.
 */
#include "ui/kit/toggle_row.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {
constexpr QSizeF trackSize(36, 21);
constexpr qreal knobInset = 2;
constexpr int switchSpace = 48; // the track plus its gap to the label
} // namespace

ToggleRow::ToggleRow(const QString& title, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), m_title(new TextLabel(title, TextLook(), this)),
      m_caption(new TextLabel(caption, TextLook(TextStyle::caption, Color::paperDim()), this)),
      m_knob(new QVariantAnimation(this)) {
    setCheckable(true);
    // paintEvent doesn't draw the button's own text; the title label shows it. setTitle keeps the
    // label, this text and the accessible name in step.
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    // The Tab key reaches the row, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    // Of the 48 pixels at the right, the track takes 36 and its inset from the edge 1, which
    // leaves 11 between text and track.
    column->setContentsMargins(0, 2, switchSpace, 2);
    column->setSpacing(2);
    column->addWidget(m_title);
    column->addWidget(m_caption);
    m_caption->setVisible(!caption.isEmpty());
    new OuterFocusRing(this, [this] { return focusRingAroundCapsule(trackRect()); });
    m_knob->setDuration(150);
    m_knob->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_knob, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_knobPosition = value.toReal();
        update();
    });
}

void ToggleRow::setTitle(const QString& title) {
    m_title->setPlainText(title);
    setText(title);
    setAccessibleName(title);
}

void ToggleRow::setCaption(const QString& caption) {
    m_caption->setPlainText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

void ToggleRow::showChecked(bool checked) {
    const QSignalBlocker blocker(this);
    setChecked(checked);
    // A slide still running would go on writing m_knobPosition and undo the value set below.
    // checkStateSet leaves the position alone during a slide, so it is set here as well.
    m_knob->stop();
    m_knobPosition = checked ? 1 : 0;
    update();
}

QSize ToggleRow::sizeHint() const {
    QSize hint = layout()->totalSizeHint();
    // The track needs 21 pixels plus 2 above and below, so a row is never given a hint lower than
    // 25.
    hint.setHeight(std::max(hint.height(), qCeil(trackSize.height()) + 4));
    return hint;
}

QSize ToggleRow::minimumSizeHint() const {
    QSize hint = layout()->totalMinimumSize();
    hint.setHeight(std::max(hint.height(), qCeil(trackSize.height()) + 4));
    return hint;
}

bool ToggleRow::hasHeightForWidth() const {
    return true;
}

int ToggleRow::heightForWidth(int width) const {
    return std::max(layout()->totalHeightForWidth(width), qCeil(trackSize.height()) + 4);
}

// Lets mouse presses on the labels fall through to the row. The event can arrive while the child
// is still being constructed, so only its QWidget part may be used here.
void ToggleRow::childEvent(QChildEvent* event) {
    if (event->added() && event->child()->isWidgetType()) {
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QAbstractButton::childEvent(event);
}

void ToggleRow::checkStateSet() {
    QAbstractButton::checkStateSet();
    if (m_knob->state() != QAbstractAnimation::Running) {
        m_knobPosition = isChecked() ? 1 : 0;
        update();
    }
}

void ToggleRow::nextCheckState() {
    QAbstractButton::nextCheckState();
    m_knob->stop();
    // The base class has already flipped the state, so isChecked() is the new one. Starting from
    // the current position avoids a jump on a quick second click: a knob at 0.4 on its way to 1
    // turns back from 0.4 to 0.
    m_knob->setStartValue(m_knobPosition);
    m_knob->setEndValue(isChecked() ? 1.0 : 0.0);
    m_knob->start();
}

QRectF ToggleRow::trackRect() const {
    return {width() - trackSize.width() - 1, (height() - trackSize.height()) / 2, trackSize.width(),
            trackSize.height()};
}

void ToggleRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.4);
    }
    const QRectF track = trackRect();
    const QColor off = Color::withOpacity(Color::paper(), 0.16);
    const QColor on = Color::sage();
    const qreal t = m_knobPosition;
    const QColor mixed =
        QColor::fromRgbF(static_cast<float>(off.redF() * (1 - t) + on.redF() * t),
                         static_cast<float>(off.greenF() * (1 - t) + on.greenF() * t),
                         static_cast<float>(off.blueF() * (1 - t) + on.blueF() * t),
                         static_cast<float>(off.alphaF() * (1 - t) + on.alphaF() * t));
    painter.fillPath(capsule(track), mixed);
    const qreal knob = track.height() - 2 * knobInset;
    // The knob is 21 - 4 = 17 wide and travels 36 - 17 - 4 = 15, so its left edge goes from 2 to
    // 17 inside the track, with the same inset at both ends.
    const qreal x = track.left() + knobInset + (track.width() - knob - 2 * knobInset) * t;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::paper());
    painter.drawEllipse(QRectF(x, track.top() + knobInset, knob, knob));
}

} // namespace morvaint

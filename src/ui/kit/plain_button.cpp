#include "ui/kit/plain_button.h"

#include <QChildEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPainter>

#include "ui/kit/focus_ring.h"
#include "ui/kit/shapes.h"

namespace morvaint {

namespace {
constexpr qreal pressedOpacity = 0.6;
// The ring's corners when the button has no rounded shape of its own.
constexpr qreal plainRingRadius = 8;
} // namespace

// What a plain button shows over its content, drawn after the label's
// widgets so a card filling the button neither hides the ring nor escapes
// the press: the whole content at reduced opacity while pressed, and the
// focus ring over it. Off (drawn straight through) the rest of the time.
class PlainButtonLook : public QGraphicsOpacityEffect {
public:
    explicit PlainButtonLook(QObject* parent) : QGraphicsOpacityEffect(parent) {}

    void setRing(const QPainterPath& ring) {
        if (ring != m_ring) {
            m_ring = ring;
            update();
        }
    }

protected:
    void draw(QPainter* painter) override {
        if (m_ring.isEmpty()) {
            QGraphicsOpacityEffect::draw(painter);
            return;
        }
        // Through a pixmap even when opaque: painting after the widgets
        // drew themselves straight onto the device would be clipped away.
        QPoint offset;
        const QPixmap content = sourcePixmap(Qt::DeviceCoordinates, &offset, NoPad);
        painter->save();
        const QTransform world = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->setOpacity(opacity());
        painter->drawPixmap(offset, content);
        painter->setOpacity(1);
        painter->setWorldTransform(world);
        paintFocusRing(*painter, m_ring);
        painter->restore();
    }

private:
    QPainterPath m_ring;
};

PlainButton::PlainButton(QWidget* parent)
    : QAbstractButton(parent), m_look(new PlainButtonLook(this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_look->setEnabled(false);
    setGraphicsEffect(m_look);
    connect(this, &QAbstractButton::pressed, this, &PlainButton::showLook);
    connect(this, &QAbstractButton::released, this, &PlainButton::showLook);
}

void PlainButton::setBackground(const QColor& fill, qreal radius, const QColor& stroke,
                                qreal strokeWidth) {
    m_fill = fill;
    m_radius = radius;
    m_stroke = stroke;
    m_strokeWidth = strokeWidth;
    showLook();
    if (m_outerRing != nullptr) {
        m_outerRing->refresh();
    }
    update();
}

void PlainButton::setFocusRingPlace(FocusRingPlace place) {
    if (place == FocusRingPlace::around && m_outerRing == nullptr) {
        m_outerRing = new OuterFocusRing(this, [this] {
            return m_ringOutline ? m_ringOutline() : focusRingAround(rect(), focusRingRadius());
        });
        m_outerRing->refresh();
    } else if (place == FocusRingPlace::inside && m_outerRing != nullptr) {
        delete m_outerRing;
        m_outerRing = nullptr;
        m_ringOutline = nullptr;
    }
    showLook();
}

void PlainButton::setFocusRingOutline(std::function<QPainterPath()> outline) {
    m_ringOutline = std::move(outline);
    setFocusRingPlace(FocusRingPlace::around);
    updateFocusRing();
}

void PlainButton::updateFocusRing() {
    if (m_outerRing != nullptr) {
        m_outerRing->refresh();
    }
    showLook();
}

QSize PlainButton::sizeHint() const {
    return layout() ? layout()->totalSizeHint() : QAbstractButton::sizeHint();
}

QSize PlainButton::minimumSizeHint() const {
    return layout() ? layout()->totalMinimumSize() : QAbstractButton::minimumSizeHint();
}

void PlainButton::childEvent(QChildEvent* event) {
    if (event->added() && event->child()->isWidgetType()) {
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QAbstractButton::childEvent(event);
}

void PlainButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Inert, but drawn as its label is: no pointer that promises a click.
        if (isEnabled()) {
            setCursor(Qt::PointingHandCursor);
        } else {
            unsetCursor();
        }
        showLook();
    }
    QAbstractButton::changeEvent(event);
}

bool PlainButton::event(QEvent* event) {
    const bool handled = QAbstractButton::event(event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
        // A focus lost while pressed also ends the press, without a signal.
        showLook();
        break;
    default:
        break;
    }
    return handled;
}

qreal PlainButton::focusRingRadius() const {
    return m_radius > 0 ? m_radius : plainRingRadius;
}

void PlainButton::showLook() {
    const bool pressed = isDown();
    const bool ring = m_outerRing == nullptr && showsFocusRing(*this);
    m_look->setOpacity(pressed ? pressedOpacity : 1.0);
    m_look->setRing(ring ? focusRingInside(rect(), focusRingRadius()) : QPainterPath());
    m_look->setEnabled(pressed || ring);
}

void PlainButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_fill.isValid()) {
        painter.fillPath(
            continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius), m_fill);
    }
    if (m_strokeWidth > 0 && m_stroke.isValid()) {
        const qreal inset = m_strokeWidth / 2;
        painter.strokePath(
            continuousRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_radius),
            QPen(m_stroke, m_strokeWidth));
    }
}

} // namespace morvaint

#include "ui/kit/plain_button.h"

#include <QChildEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPainter>

#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"

namespace morvaint {

PlainButton::PlainButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PlainButton::setBackground(const QColor& fill, qreal radius, const QColor& stroke,
                                qreal strokeWidth) {
    m_fill = fill;
    m_radius = radius;
    m_stroke = stroke;
    m_strokeWidth = strokeWidth;
    update();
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
        // Dimmed and inert, like every disabled control.
        if (isEnabled()) {
            setGraphicsEffect(nullptr);
        } else {
            auto* dim = new QGraphicsOpacityEffect(this);
            dim->setOpacity(0.4);
            setGraphicsEffect(dim);
        }
    }
    QAbstractButton::changeEvent(event);
}

bool PlainButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
        m_hovered = true;
        update();
        break;
    case QEvent::HoverLeave:
        m_hovered = false;
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void PlainButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius);
    if (m_fill.isValid()) {
        painter.fillPath(shape, m_fill);
    }
    if (isEnabled() && (isDown() || m_hovered)) {
        painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 16 : 7));
    }
    if (m_strokeWidth > 0 && m_stroke.isValid()) {
        const qreal inset = m_strokeWidth / 2;
        painter.strokePath(
            continuousRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_radius),
            QPen(m_stroke, m_strokeWidth));
    }
    if (showsFocusRing(*this)) {
        painter.strokePath(shape, QPen(Color::withOpacity(Color::sage(), 0.7), 1.5));
    }
}

} // namespace morvaint

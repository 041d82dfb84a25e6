#include "ui/kit/focus_ring.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"

namespace morvaint {

namespace {
constexpr qreal ringWidth = 2;
// The page's gap between a control and the ring around it.
constexpr qreal ringGap = 2;
// The corners of a ring around a line of text.
constexpr qreal textRingRadius = 6;

QRectF grown(const QRectF& rect, qreal by) {
    return rect.adjusted(-by, -by, by, by);
}

bool isViewport(const QWidget& widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
    return area != nullptr && area->viewport() == &widget;
}

// The ancestor of `control` that holds all of `ring` (in the control's
// coordinates), or the closest one that clips it anyway: a scroll view's
// viewport, past which the ring would stand over what is scrolled away, or
// the window.
QWidget* roomFor(QWidget& control, const QRect& ring) {
    QWidget* ancestor = control.parentWidget();
    while (ancestor != nullptr) {
        const QRect mapped(control.mapTo(ancestor, ring.topLeft()), ring.size());
        if (ancestor->rect().contains(mapped) || ancestor->isWindow() || isViewport(*ancestor)) {
            return ancestor;
        }
        ancestor = ancestor->parentWidget();
    }
    return nullptr;
}

} // namespace

// A focus frame is Qt's own widget for drawing focus outside a control:
// it never takes the mouse or the focus, and assistive technology leaves it
// out of the tree.
class FocusRingFrame : public QFocusFrame {
public:
    explicit FocusRingFrame(QWidget* parent) : QFocusFrame(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
    }

    void setRing(const QPainterPath& ring) {
        m_ring = ring;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintFocusRing(painter, m_ring);
    }

private:
    QPainterPath m_ring;
};

bool showsFocusRing(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QPen focusRingPen() {
    return QPen(Color::mist(), ringWidth);
}

qreal focusRingInset() {
    return ringWidth / 2;
}

qreal focusRingOutset() {
    return ringGap + ringWidth / 2;
}

void paintFocusRing(QPainter& painter, const QPainterPath& shape) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.strokePath(shape, focusRingPen());
    painter.restore();
}

QPainterPath focusRingInside(const QRectF& edge, qreal radius) {
    const qreal inset = focusRingInset();
    return continuousRoundedRect(grown(edge, -inset), std::max(radius - inset, 0.0));
}

QPainterPath focusRingAround(const QRectF& edge, qreal radius) {
    const qreal outset = focusRingOutset();
    return continuousRoundedRect(grown(edge, outset), radius + outset);
}

QPainterPath focusRingAroundCapsule(const QRectF& edge) {
    return capsule(grown(edge, focusRingOutset()));
}

QPainterPath focusRingAroundText(const QRectF& line) {
    return continuousRoundedRect(grown(line, focusRingOutset()), textRingRadius);
}

OuterFocusRing::OuterFocusRing(QWidget* control, std::function<QPainterPath()> outline, Shown shown)
    : QObject(control), m_control(control), m_outline(std::move(outline)), m_shown(shown) {
    control->installEventFilter(this);
}

OuterFocusRing::~OuterFocusRing() {
    unwatchAncestors();
    delete m_frame;
}

bool OuterFocusRing::isShown() const {
    return m_frame != nullptr && m_frame->isVisible();
}

void OuterFocusRing::refresh() {
    const bool focused =
        m_shown == Shown::wheneverFocused ? m_control->hasFocus() : showsFocusRing(*m_control);
    if (focused && m_control->isVisible()) {
        show();
    } else {
        hide();
    }
}

void OuterFocusRing::show() {
    const QPainterPath ring = m_outline();
    const QRect bounds =
        ring.boundingRect().adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth).toAlignedRect();
    QWidget* parent = roomFor(*m_control, bounds);
    if (parent == nullptr) {
        hide();
        return;
    }
    if (m_frame == nullptr || m_frame->parentWidget() != parent) {
        delete m_frame;
        m_frame = new FocusRingFrame(parent);
        watchAncestors(parent);
    }
    m_frame->setRing(ring.translated(-bounds.topLeft()));
    m_frame->setGeometry(QRect(m_control->mapTo(parent, bounds.topLeft()), bounds.size()));
    m_frame->show();
    m_frame->raise();
}

void OuterFocusRing::hide() {
    if (m_frame != nullptr) {
        m_frame->hide();
    }
}

void OuterFocusRing::place() {
    if (isShown()) {
        show();
    }
}

void OuterFocusRing::watchAncestors(QWidget* frameParent) {
    // Layouts and scrolling move the control by moving any widget between
    // it and the frame's parent; each of those moves the ring too.
    unwatchAncestors();
    for (QWidget* ancestor = m_control->parentWidget(); ancestor != nullptr;
         ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_ancestors.append(ancestor);
        if (ancestor == frameParent) {
            break;
        }
    }
}

void OuterFocusRing::unwatchAncestors() {
    for (const QPointer<QWidget>& ancestor : std::as_const(m_ancestors)) {
        if (ancestor != nullptr) {
            ancestor->removeEventFilter(this);
        }
    }
    m_ancestors.clear();
}

bool OuterFocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == m_control) {
            refresh();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        place();
        break;
    case QEvent::ParentChange:
        // Another ancestor may have room now; the frame is chosen afresh.
        unwatchAncestors();
        delete m_frame;
        refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace morvaint

#include "ui/kit/segmented_picker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_style.h"

namespace morvaint {

namespace {
constexpr int segmentPadding = 18;
constexpr int pickerHeight = 28;
constexpr qreal inset = 2;
} // namespace

SegmentedPicker::SegmentedPicker(const QStringList& segments, QWidget* parent)
    : QWidget(parent), m_segments(segments) {
    setFont(textFont(TextStyle::callout, QFont::Medium));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

void SegmentedPicker::setCurrentIndex(int index) {
    if (index < -1 || index >= count()) {
        index = -1;
    }
    if (index != m_current) {
        m_current = index;
        update();
    }
}

QSize SegmentedPicker::sizeHint() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& segment : m_segments) {
        widest = std::max(widest, metrics.horizontalAdvance(segment));
    }
    return {count() * (widest + 2 * segmentPadding), pickerHeight};
}

QSize SegmentedPicker::minimumSizeHint() const {
    return sizeHint();
}

QRect SegmentedPicker::segmentRect(int index) const {
    if (count() == 0) {
        return {};
    }
    const int left = index * width() / count();
    const int right = (index + 1) * width() / count();
    return {left, 0, right - left, QWidget::height()};
}

int SegmentedPicker::segmentAt(QPoint point) const {
    for (int i = 0; i < count(); ++i) {
        if (segmentRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

void SegmentedPicker::choose(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    setCurrentIndex(index);
    emit activated(index);
}

void SegmentedPicker::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? segmentAt(event->position().toPoint()) : -1;
    update();
}

void SegmentedPicker::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = std::exchange(m_pressed, -1);
    if (event->button() == Qt::LeftButton && pressed >= 0 &&
        pressed == segmentAt(event->position().toPoint())) {
        choose(pressed);
    }
    update();
}

void SegmentedPicker::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        choose(std::max(0, m_current - 1));
        break;
    case Qt::Key_Right:
        choose(std::min(count() - 1, m_current + 1));
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SegmentedPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(capsule(outer), Color::inkRaised());
    painter.strokePath(capsule(outer), QPen(Color::hairline(), 1));
    painter.setFont(font());
    for (int i = 0; i < count(); ++i) {
        const QRectF segment = QRectF(segmentRect(i)).adjusted(inset, inset, -inset, -inset);
        if (i == m_current) {
            painter.fillPath(capsule(segment), Color::withOpacity(Color::paper(), 0.16));
        } else if (i == m_pressed) {
            painter.fillPath(capsule(segment), Color::withOpacity(Color::paper(), 0.06));
        }
        painter.setPen(i == m_current ? Color::paper() : Color::paperDim());
        painter.drawText(segment, Qt::AlignCenter, m_segments[i]);
    }
    if (showsFocusRing(*this)) {
        painter.strokePath(capsule(outer), QPen(Color::withOpacity(Color::sage(), 0.7), 1.5));
    }
}

} // namespace morvaint

/*
 * Draws a row of equal segments and keeps one chosen index, which the mouse, the arrow keys and
 * assistive technology change by the same route. Their input ends in choose, which checks the
 * index, hands it to setCurrentIndex and then emits activated; setCurrentIndex called directly
 * changes the choice without that signal. Painting, hit testing and the accessible elements all
 * take their geometry from segmentRect. The accessible elements are made on demand and read the
 * picker's state afresh at each query.
 */
#include "ui/kit/segmented_picker.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// One segment as assistive technology meets it: a radio button with the
// segment's name, checked while chosen, that its press action chooses.
class SegmentAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SegmentAccessible(SegmentedPicker* picker, int index) : m_picker(picker), m_index(index) {}

    [[nodiscard]] bool isValid() const override {
        return m_picker != nullptr && m_index < m_picker->count();
    }
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override {
        return m_picker != nullptr ? m_picker->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_picker);
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    [[nodiscard]] QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name && isValid() ? m_picker->segment(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    [[nodiscard]] QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect segment = m_picker->segmentRect(m_index);
        // Accessible rectangles are in screen coordinates, so the corner is mapped from the
        // widget; the size needs no mapping.
        return {m_picker->mapToGlobal(segment.topLeft()), segment.size()};
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::RadioButton; }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = m_picker->currentIndex() == m_index;
        state.disabled = !m_picker->isEnabled();
        state.invisible = !m_picker->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // With two base classes the action part lies at another address than the object's start,
        // so the cast must come before the pointer turns into void*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override {
        return {pressAction(), toggleAction()};
    }
    void doAction(const QString& name) override {
        // Choosing is all a segment does: toggling a chosen one keeps it.
        if (isValid() && m_picker->isEnabled() &&
            (name == pressAction() || name == toggleAction())) {
            m_picker->choose(m_index);
        }
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null by itself when the picker is destroyed, so isValid can test it before the
    // picker is read.
    QPointer<SegmentedPicker> m_picker;
    int m_index;
};

// The picker as a group of its segments, its value the chosen one's name.
class PickerAccessible : public QAccessibleWidget {
public:
    explicit PickerAccessible(SegmentedPicker* picker)
        : QAccessibleWidget(picker, QAccessible::Grouping) {}

    ~PickerAccessible() override {
        // The registry owns the segment elements, and only their ids are kept here, so they have
        // to be removed by id when the group goes.
        for (const QAccessible::Id id : std::as_const(m_segments)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    [[nodiscard]] int childCount() const override { return picker()->count(); }
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (!m_segments.contains(index)) {
            // Made once and kept by the registry, so every query of a segment
            // answers with the same element.
            m_segments.insert(index, QAccessible::registerAccessibleInterface(
                                         new SegmentAccessible(picker(), index)));
        }
        return QAccessible::accessibleInterface(m_segments.value(index));
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        // Searches only the segments that child has already handed out; an element it never made
        // is not in the map and gives -1.
        for (auto it = m_segments.cbegin(); it != m_segments.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child) {
                return it.key();
            }
        }
        return -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in screen coordinates, while segmentRect answers in the picker's own.
        const QPoint point = picker()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            if (picker()->segmentRect(i).contains(point)) {
                return child(i);
            }
        }
        return nullptr;
    }
    [[nodiscard]] QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            // With nothing chosen the index is -1, for which segment returns an empty string, so
            // the group then has an empty value.
            return picker()->segment(picker()->currentIndex());
        }
        return QAccessibleWidget::text(type);
    }

private:
    [[nodiscard]] SegmentedPicker* picker() const {
        return static_cast<SegmentedPicker*>(widget());
    }

    // Segment index to registry id, filled in by child as segments are asked for; mutable because
    // child is const.
    mutable QHash<int, QAccessible::Id> m_segments;
};

QAccessibleInterface* pickerAccessible(const QString& className, QObject* object) {
    // Qt offers each factory objects of many classes; a null answer leaves the object to the other
    // factories.
    if (className == QLatin1String(SegmentedPicker::staticMetaObject.className())) {
        if (auto* picker = qobject_cast<SegmentedPicker*>(object)) {
            return new PickerAccessible(picker);
        }
    }
    return nullptr;
}

} // namespace

SegmentedPicker::SegmentedPicker(const QStringList& segments, QWidget* parent)
    : QWidget(parent), m_segments(segments) {
    // A function-local static runs its initialiser once, so the factory is installed with the
    // first picker and not again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(pickerAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setFont(textFont(TextStyle::callout, QFont::Medium));
    // Tab reaches the picker, but a click chooses without taking the focus from where it is.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    new OuterFocusRing(this, [this] { return focusRingAroundCapsule(QRectF(rect())); });
}

void SegmentedPicker::setCurrentIndex(int index) {
    // An index outside the list clears the choice: with three segments, 3 and -5 both become -1.
    // This differs from choose, which ignores such an index and keeps the choice.
    if (index < -1 || index >= count()) {
        index = -1;
    }
    if (index != m_current) {
        // The new index must be in place before the announcement, since a listener may ask for
        // state and value at once, and both are read from m_current.
        const int previous = std::exchange(m_current, index);
        update();
        announceChoice(previous);
    }
}

void SegmentedPicker::announceChoice(int previous) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(this);
    // Both the segment losing the mark and the one gaining it are reported. An index of -1 has no
    // child, so a first choice or a cleared one reports a single segment.
    for (const int index : {previous, m_current}) {
        if (QAccessibleInterface* option = group->child(index)) {
            QAccessible::State changed;
            // Names the flag that changed and not its new value, so it is set for both segments;
            // the value comes from the element's state.
            changed.checked = true;
            QAccessibleStateChangeEvent event(option, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    QAccessibleValueChangeEvent event(this, segment(m_current));
    QAccessible::updateAccessibility(&event);
}

QSize SegmentedPicker::sizeHint() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& segment : m_segments) {
        widest = std::max(widest, metrics.horizontalAdvance(segment));
    }
    // Every segment gets the width of the widest text plus padding on both sides: three segments
    // whose widest text is 40 pixels ask for 3 * (40 + 36) = 228.
    return {count() * (widest + 2 * segmentPadding), pickerHeight};
}

QSize SegmentedPicker::minimumSizeHint() const {
    return sizeHint();
}

QRect SegmentedPicker::segmentRect(int index) const {
    if (count() == 0) {
        return {};
    }
    // Both edges come from the same formula, so each segment starts where the one before it ends
    // and rounding leaves no gap. A width of 100 in three gives edges 0, 33, 66 and 100, the last
    // segment being one pixel wider.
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
    // Emitted even if the index was already chosen, and after the change, so a receiver reads the
    // new currentIndex.
    emit activated(index);
}

void SegmentedPicker::mousePressEvent(QMouseEvent* event) {
    // Another button pressed during a left press sets this to -1 and so cancels the pending click.
    m_pressed = event->button() == Qt::LeftButton ? segmentAt(event->position().toPoint()) : -1;
    update();
}

void SegmentedPicker::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before choose emits its signal, so no press is pending while receivers run. A
    // release on a different segment, or outside them all, chooses nothing.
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
        // Stops at the first segment without wrapping round. From -1 the maximum of 0 and -2 is 0,
        // so the first press chooses the first segment.
        choose(std::max(0, m_current - 1));
        break;
    case Qt::Key_Right:
        // From -1 this too chooses segment 0. An empty picker yields -1, which choose ignores.
        choose(std::min(count() - 1, m_current + 1));
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SegmentedPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, the one-pixel outline falls on whole pixels and stays inside
    // the widget.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(capsule(outer), Color::inkRaised());
    painter.strokePath(capsule(outer), QPen(Color::hairline(), 1));
    painter.setFont(font());
    for (int i = 0; i < count(); ++i) {
        const QRectF segment = QRectF(segmentRect(i)).adjusted(inset, inset, -inset, -inset);
        // The chosen look comes first, so pressing the segment already chosen shows no pressed
        // tint.
        if (i == m_current) {
            painter.fillPath(capsule(segment), Color::withOpacity(Color::paper(), 0.16));
        } else if (i == m_pressed) {
            painter.fillPath(capsule(segment), Color::withOpacity(Color::paper(), 0.06));
        }
        painter.setPen(i == m_current ? Color::paper() : Color::paperDim());
        painter.drawText(segment, Qt::AlignCenter, m_segments[i]);
    }
}

} // namespace morvaint

#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QtGlobal>

class QPainter;
class QPen;
class QRectF;
class QWidget;

namespace morvaint {

class FocusRingFrame;

// Whether a control should draw its focus ring: it has the focus and the
// user moved the focus with the keyboard, so a click never leaves a ring.
[[nodiscard]] bool showsFocusRing(const QWidget& widget);

// The one look of keyboard focus, shared by every control: a ring in mist,
// a colour no control uses for its own state (sage is "on", gold "chosen"),
// so focus is never mistaken for a selection.
[[nodiscard]] QPen focusRingPen();
// How far inside a control's edge the ring's centre line runs, so the whole
// stroke stays within the widget and is never clipped.
[[nodiscard]] qreal focusRingInset();
// How far outside a control's outline the ring's centre line runs when the
// ring stands around the control, a thin gap of the page between the two.
[[nodiscard]] qreal focusRingOutset();
// Strokes `shape` with the focus ring's pen (antialiased).
void paintFocusRing(QPainter& painter, const QPainterPath& shape);
// The centre line of a ring drawn by the control itself along the inside of
// its rounded edge `edge`, whose corners have `radius`.
[[nodiscard]] QPainterPath focusRingInside(const QRectF& edge, qreal radius);
// The centre line of a ring around a control's rounded edge `edge`, whose
// corners have `radius`, with the page's gap between the two.
[[nodiscard]] QPainterPath focusRingAround(const QRectF& edge, qreal radius);
// The same around a capsule.
[[nodiscard]] QPainterPath focusRingAroundCapsule(const QRectF& edge);
// The centre line of a ring around a line of text (the text's own
// rectangle), as text buttons have it.
[[nodiscard]] QPainterPath focusRingAroundText(const QRectF& line);

// A focus ring drawn around a control, outside its own rectangle, for the
// controls whose drawing runs to their edges (a capsule, a text lined up
// with its row) and so leave no room for a ring of their own. A widget can
// only paint inside itself, so the ring is painted by a thin frame laid over
// the nearest ancestor with room for it, never beyond a scroll view's
// viewport; it follows the control while shown and hides with its focus.
class OuterFocusRing : public QObject {
    Q_OBJECT

public:
    // When the ring shows: after the focus moved by keyboard, as for most
    // controls, or whenever the control has the focus, as for a text field,
    // where a click also says where the typing goes.
    enum class Shown { afterKeyboardFocus, wheneverFocused };

    // `outline` gives the ring's centre line in the control's coordinates,
    // usually the control's shape grown by focusRingOutset().
    OuterFocusRing(QWidget* control, std::function<QPainterPath()> outline,
                   Shown shown = Shown::afterKeyboardFocus);
    ~OuterFocusRing() override;

    // Shows, moves or hides the ring after a change the ring cannot see
    // (the outline changed while the control kept its geometry).
    void refresh();
    // Whether the ring is on screen now.
    [[nodiscard]] bool isShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void hide();
    void place();
    void watchAncestors(QWidget* frameParent);
    void unwatchAncestors();

    QWidget* m_control;
    std::function<QPainterPath()> m_outline;
    Shown m_shown;
    QPointer<FocusRingFrame> m_frame;
    QList<QPointer<QWidget>> m_ancestors;
};

} // namespace morvaint

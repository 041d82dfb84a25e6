#pragma once

#include <QPoint>
#include <Qt>
#include <QString>

class QWidget;

namespace morvaint {

// Clicks the way a person does: at the control's centre, through its window,
// so whatever is drawn over that point (a cover, a neighbour, the edge of a
// scroll view) takes the click instead. Each returns false, with a warning
// naming what lies there, when the widget under the centre is neither the
// control nor inside it; nothing is clicked then.

// The widget a click at `point` of `target` (in its coordinates) would
// reach, or null when the point is outside its window.
[[nodiscard]] QWidget* widgetAt(const QWidget& target, QPoint point);
// Whether a click at `point` of `target` reaches it or a widget inside it.
[[nodiscard]] bool reachableAt(const QWidget& target, QPoint point);
// The same at the centre of `target`.
[[nodiscard]] QWidget* widgetAtCentre(const QWidget& target);
[[nodiscard]] bool reachableAtCentre(const QWidget& target);

[[nodiscard]] bool clickThrough(QWidget* target, Qt::MouseButton button = Qt::LeftButton);
// Two clicks within the double-click interval, as one double-click.
[[nodiscard]] bool doubleClickThrough(QWidget* target);

// Scrolls every scroll view around `widget`, innermost first, until all of it
// is in sight when it fits, as a person scrolls to a control before clicking
// it. Runs no events, so a check may scroll in the middle of a look.
void scrollIntoView(QWidget* widget);
// clickThrough and doubleClickThrough once the control is scrolled into sight.
[[nodiscard]] bool clickInView(QWidget* target);
[[nodiscard]] bool doubleClickInView(QWidget* target);

// "QPushButton 'Resign'": the class and the name or text a person would read.
[[nodiscard]] QString describe(const QWidget* widget);

} // namespace morvaint

#pragma once

#include <QLabel>
#include <QStringList>

class QWidget;

namespace morvaint {

// What a person would find wrong with a window as it is shown, one line per
// fault, each naming the widget (describe() and where it sits):
// - a visible, enabled control (a button of any kind, a text field, a
//   picker, a slider, the board) that a click at its centre does not reach,
//   once the scroll views around it show it; while a sheet is open only the
//   controls in the sheet are meant to be reached, and the window's menus;
// - a text cut short: a wrapping label lower than its height for its width,
//   a label on one line smaller than its size hint, or a label or control
//   cut by a widget around it;
// - a widget reaching past the window, or past the sides of a scroll view
//   along a direction it does not scroll.
// Scroll positions are left as they were.
[[nodiscard]] QStringList screenFaults(QWidget& window);

// Whether `label` is too small for its text: lower than its height for its
// width when it wraps, else smaller than its line.
[[nodiscard]] inline bool textCut(const QLabel& label) {
    if (label.wordWrap()) {
        return label.height() < label.heightForWidth(label.width());
    }
    const QSize needed = label.sizeHint();
    return label.width() < needed.width() || label.height() < needed.height();
}

// "TextLabel 'Resign th' (in ConfirmationDialog < Sheet)": describe() and
// the nearest named widgets around it.
[[nodiscard]] QString describeWithPlace(const QWidget* widget);

} // namespace morvaint

/*
 * Gives a widget the ink background and paper text through its palette, and does nothing for null.
 * Scroll areas also lose their frame and have the same colours set on their viewport.
 */
#include "ui/kit/ink_background.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QPalette>
#include <QScrollArea>
#include <QWidget>

#include "ui/kit/palette.h"

namespace morvaint::InkBackground {

void apply(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Color::ink());
    palette.setColor(QPalette::Base, Color::ink());
    palette.setColor(QPalette::WindowText, Color::paper());
    palette.setColor(QPalette::Text, Color::paper());
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    // The viewport is a separate widget covering the area's inside, so filling the area alone
    // would leave its own background showing there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->setFrameShape(QFrame::NoFrame);
        area->viewport()->setPalette(palette);
        area->viewport()->setAutoFillBackground(true);
        if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget()) {
            // The scrolled content shows the viewport's ink, not its own.
            scroll->widget()->setAutoFillBackground(false);
        }
    }
}

} // namespace morvaint::InkBackground

#pragma once

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include "support/click_through.h"
#include "support/screen_checks.h"

namespace morvaint {

// What a person would see as cut or spilt in the shown part of `root`: a
// wrapped text lower than it needs at its width, a one-line text narrower
// or lower than its line, scrolled content wider than a view that never
// scrolls sideways, a widget reaching past its parent. One line per fault,
// none when all is well. Content inside a scroll view may run past the
// view's bottom: it scrolls.
[[nodiscard]] inline QStringList layoutFaults(const QWidget& root) {
    QStringList faults;
    const auto place = [](const QWidget* w) {
        return QStringLiteral("%1 %2×%3 at %4,%5")
            .arg(describe(w))
            .arg(w->width())
            .arg(w->height())
            .arg(w->x())
            .arg(w->y());
    };
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisible()) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(w);
            label && !label->text().isEmpty() && textCut(*label)) {
            faults << QStringLiteral("cut text: ") + place(label);
        }
        if (const auto* area = qobject_cast<const QScrollArea*>(w);
            area != nullptr && area->widget() != nullptr &&
            area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
            area->widget()->width() > area->viewport()->width()) {
            faults << QStringLiteral("wider than its view: ") + place(area->widget());
        }
        const QWidget* parent = w->parentWidget();
        if (parent == nullptr || w->isWindow() ||
            qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) != nullptr) {
            continue; // a window of its own, or the content of a scroll view
        }
        if (!parent->rect().contains(w->geometry())) {
            faults << QStringLiteral("past its parent: ") + place(w) + QStringLiteral(" in ") +
                          place(parent);
        }
    }
    return faults;
}

} // namespace morvaint

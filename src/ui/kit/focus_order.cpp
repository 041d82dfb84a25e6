#include "ui/kit/focus_order.h"

#include <QWidget>

namespace morvaint {

QList<QWidget*> focusChain(const QWidget* area) {
    QList<QWidget*> chain;
    if (area == nullptr) {
        return chain;
    }
    // The chain is one ring through the whole window; the area's widgets
    // are those on it that the area holds.
    for (QWidget* w = area->nextInFocusChain(); w != nullptr && w != area;
         w = w->nextInFocusChain()) {
        if (area->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus &&
            w->focusProxy() == nullptr) {
            chain.append(w);
        }
    }
    return chain;
}

QList<QWidget*> tabStops(const QWidget* area) {
    QList<QWidget*> stops;
    for (QWidget* w : focusChain(area)) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
            w->isVisibleTo(area)) {
            stops.append(w);
        }
    }
    return stops;
}

} // namespace morvaint

#pragma once

#include <QList>

class QWidget;

namespace morvaint {

// The keyboard focus order of a part of a window, read from the window's
// focus chain, for containers that keep Tab inside themselves or set the
// order of their parts.

// Every widget inside `area` that takes part in the focus chain (a focus
// policy other than none, no focus proxy), shown or not, in chain order.
[[nodiscard]] QList<QWidget*> focusChain(const QWidget* area);

// The widgets inside `area` that Tab stops at now: in the chain, taking Tab
// focus, shown within `area` and enabled.
[[nodiscard]] QList<QWidget*> tabStops(const QWidget* area);

} // namespace morvaint

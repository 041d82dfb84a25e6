#pragma once

class QWidget;

namespace morvaint {

// Whether a control should draw its focus ring: it has the focus and the
// user moved the focus with the keyboard, so a click never leaves a ring.
[[nodiscard]] bool showsFocusRing(const QWidget& widget);

} // namespace morvaint

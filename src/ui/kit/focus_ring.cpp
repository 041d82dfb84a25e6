#include "ui/kit/focus_ring.h"

#include <QWidget>

namespace morvaint {

bool showsFocusRing(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace morvaint

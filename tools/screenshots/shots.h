#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include "tools/screenshots/capture.h"
#include "ui/shell/main_window.h"

namespace morvaint {

// The window most scenes show their pages in, the program's own size.
inline constexpr QSize pageSize = MainWindow::defaultSize;

// The window as it is, at `size`.
[[nodiscard]] inline Shot window(const QString& name, QSize size = pageSize) {
    return {name, size};
}

// The whole length of `page` at `width`, measured from a window of the
// page's height.
[[nodiscard]] inline Shot whole(const QString& name, int width, ScrollPage* page) {
    return {name, QSize(width, pageSize.height()), page};
}

// The window, then the whole length of `page` wide ("-whole") and narrow
// ("-narrow"): how a long page is shown.
[[nodiscard]] inline QList<Shot> windowAndWhole(const QString& name, ScrollPage* page) {
    return {window(name), whole(name + QStringLiteral("-whole"), 1100, page),
            whole(name + QStringLiteral("-narrow"), 520, page)};
}

} // namespace morvaint

#pragma once

#include <QColor>
#include <QString>

namespace morvaint {

// The ten named colours of the whole interface. Screens colour text and
// shapes only through these names, so the calm dark look stays consistent
// and can be tuned in one place.
namespace Color {

[[nodiscard]] QColor ink();
[[nodiscard]] QColor inkRaised();
[[nodiscard]] QColor card();
[[nodiscard]] QColor hairline();
[[nodiscard]] QColor paper();
[[nodiscard]] QColor paperDim();
[[nodiscard]] QColor sage();
[[nodiscard]] QColor gold();
[[nodiscard]] QColor ember();
[[nodiscard]] QColor mist();

// `color` with its opacity multiplied by `opacity` (the toolkit's
// `.opacity(_:)` on a colour).
[[nodiscard]] QColor withOpacity(QColor color, qreal opacity);

// `color` as a style sheet writes it: "rgba(r,g,b,a)".
[[nodiscard]] QString styleSheet(const QColor& color);

} // namespace Color

} // namespace morvaint

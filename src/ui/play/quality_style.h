#pragma once

#include <QColor>
#include <QString>

#include "engine/move_quality.h"

namespace morvaint {

// How a rated move is marked wherever the screens show its quality: the
// quality's symbol ("★", "✓", "?!", "?", "??") in its own colour, so the
// master card, the move strip and the result sheet read alike.
namespace QualityStyle {

[[nodiscard]] QString mark(MoveQuality quality);
[[nodiscard]] QString label(MoveQuality quality);
[[nodiscard]] QColor color(MoveQuality quality);

} // namespace QualityStyle

} // namespace morvaint

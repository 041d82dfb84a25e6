#pragma once

#include <optional>
#include <string_view>

namespace morvaint {

// The rating of one move played by the user, from the engine's own choice
// down to a blunder. The raw values are the stored and exchanged form; the
// label and symbol are what the screens show.
enum class MoveQuality { best, good, inaccuracy, mistake, blunder };

[[nodiscard]] std::string_view rawValue(MoveQuality quality);
[[nodiscard]] std::string_view label(MoveQuality quality);
[[nodiscard]] std::string_view symbol(MoveQuality quality);

// The quality for one of the five raw texts (exact, lower case), else none.
[[nodiscard]] std::optional<MoveQuality> moveQualityFromRawValue(std::string_view raw);

} // namespace morvaint

#pragma once

#include <cstdint>

#include "chess/position.h"

namespace morvaint {

// Leaves of the legal-move tree below `position` to `depth` plies (1 at
// depth 0 or less): the standard check of move generation, and the fixed
// workload the bench and the device speed measurement time.
[[nodiscard]] std::uint64_t perft(const Position& position, int depth);

} // namespace morvaint

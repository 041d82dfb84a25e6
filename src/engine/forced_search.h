#pragma once

#include <cstdint>
#include <span>

#include "chess/position.h"
#include "engine/engine.h"
#include "engine/search_result.h"

namespace morvaint {

// A search that looks through forced moves. The engine answers a position
// with a single legal move at once with its static score, which hides a
// piece lost to a forced recapture or a mate behind a forced king move. So
// while the position has only one legal move (up to a small bound) that move
// is played, and the position after it is searched one ply shallower, never
// below depth 1. The result reads as a search of `position`: its move is the
// first forced move, its score is from the side to move there with mate
// distances counted from it, and its line starts with the forced moves.
// The caller's engine does the one real search, so a caller that searched
// before on it keeps its table.
[[nodiscard]] SearchResult searchThroughForcedMoves(Engine& engine, const Position& position,
                                                    int maxDepth,
                                                    std::span<const std::uint64_t> gameKeys,
                                                    double timeLimitSeconds);

} // namespace morvaint

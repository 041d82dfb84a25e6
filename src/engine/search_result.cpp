#include "engine/search_result.h"

#include <cstdlib>

#include "engine/engine.h"

namespace morvaint {

std::optional<int> SearchResult::mateIn() const {
    const int magnitude = std::abs(score);
    // Beyond the mate score lies only the "nothing searched" bound, which is
    // no mate at all.
    if (magnitude <= 29800 || magnitude > Engine::mateScore) {
        return std::nullopt;
    }
    const int moves = (Engine::mateScore + 1 - magnitude) / 2;
    return score > 0 ? moves : -moves;
}

} // namespace morvaint

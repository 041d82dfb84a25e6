#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chess/move.h"

namespace morvaint {

// What one search reports: the values of its last completed iteration.
// Scores are centipawns from the side to move's point of view.
struct SearchResult {
    std::optional<Move> move;
    int score = 0;
    int depth = 0;          // the last completed iteration
    std::int64_t nodes = 0; // counted when that iteration completed
    std::vector<Move> principalVariation;

    // Moves to mate: positive when the side to move mates, negative when it
    // is mated; absent when the score is no mate score.
    [[nodiscard]] std::optional<int> mateIn() const;

    friend bool operator==(const SearchResult&, const SearchResult&) = default;
};

} // namespace morvaint

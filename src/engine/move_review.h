#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "chess/move.h"
#include "chess/position.h"
#include "engine/move_quality.h"

namespace morvaint {

// The engine's verdict on one move: how much it lost against the best score,
// both scores seen from the mover's side, and the move the engine preferred.
struct MoveReview {
    MoveQuality quality = MoveQuality::good;
    std::optional<Move> bestMove;
    std::optional<std::string> bestSAN; // SAN of bestMove before the move
    int loss = 0;                       // centipawns, never negative
    int scoreAfter = 0;                 // centipawns, mover's side

    // gameKeys: the game's position keys before the move. Searches the
    // position before and after the move with one engine.
    [[nodiscard]] static MoveReview review(const Move& move, const Position& position,
                                           std::span<const std::uint64_t> gameKeys, int depth,
                                           double timeLimitSeconds);

    // The rating of a loss when the move is not the engine's choice.
    [[nodiscard]] static MoveQuality qualityForLoss(int loss);

    friend bool operator==(const MoveReview&, const MoveReview&) = default;
};

} // namespace morvaint

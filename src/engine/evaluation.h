#pragma once

#include <array>

#include "chess/position.h"

namespace morvaint {

// The static score of a position in centipawns, without search. Middlegame
// and endgame sums are blended by the material left, so piece-square terms,
// the bishop pair, pawn structure and the drive of a lone king to the edge
// weigh as the game's stage suggests. No state: the tables are constants.
namespace Evaluation {

// By the kind's raw value; index 0 stands for no piece. Also used by the
// engine's capture ordering.
inline constexpr std::array<int, 7> pieceValues{0, 100, 320, 330, 500, 900, 0};

// Positive favours White.
[[nodiscard]] int evaluate(const Position& position);
// Positive favours the side to move.
[[nodiscard]] int evaluateForSideToMove(const Position& position);

} // namespace Evaluation

} // namespace morvaint

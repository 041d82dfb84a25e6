#include "chess/perft.h"

#include "chess/move_list.h"

namespace morvaint {

std::uint64_t perft(const Position& position, int depth) {
    if (depth <= 0)
        return 1;
    MoveList moves;
    position.legalMoves(moves);
    // Counting the last ply's moves instead of making them.
    if (depth == 1)
        return moves.size();
    std::uint64_t leaves = 0;
    for (const Move& move : moves)
        leaves += perft(position.applying(move), depth - 1);
    return leaves;
}

} // namespace morvaint

#pragma once

#include <array>
#include <cstdint>

namespace morvaint::detail {

// Up to eight target squares of one square, in the fixed table order.
struct SquareList {
    std::array<std::int8_t, 8> squares{};
    int count = 0;
};

// Everything move generation and hashing look up: built once, whole, by a
// function-local static (thread-safe initialisation), then only read.
struct Tables {
    std::array<SquareList, 64> knightTargets;
    std::array<SquareList, 64> kingTargets;
    // Rays 0–3 are the rook lines (+1,0) (−1,0) (0,+1) (0,−1), rays 4–7 the
    // bishop lines (+1,+1) (+1,−1) (−1,+1) (−1,−1); nearest square first.
    std::array<std::array<SquareList, 8>, 64> rays;

    // Drawn from one SplitMix64 stream in this order: pieces, side,
    // castling, en passant.
    std::array<std::uint64_t, 13 * 64> zobristPieceKeys;
    std::uint64_t zobristSideKey = 0;
    std::array<std::uint64_t, 16> zobristCastlingKeys;
    std::array<std::uint64_t, 8> zobristEnPassantKeys;
    // The piece keys by (code + 6) & 15 with zero rows for the empty square
    // and codes that name no piece, so hashing a board needs no branch.
    std::array<std::uint64_t, 16 * 64> boardKeys{};
};

[[nodiscard]] Tables buildTables();

// Inline so the hot paths pay only the initialisation guard, not a call.
[[nodiscard]] inline const Tables& tables() {
    static const Tables instance = buildTables();
    return instance;
}

} // namespace morvaint::detail

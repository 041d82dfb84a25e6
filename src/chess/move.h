#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "chess/piece.h"

namespace morvaint {

// A move as from- and to-square plus an optional promotion kind. Castling
// (a king move of two files) and en passant (a pawn move onto the en passant
// square) carry no flag: the position they are played in tells them apart.
struct Move {
    int from = 0;
    int to = 0;
    std::optional<PieceKind> promotion;

    // Coordinate text such as "e2e4" or "e7e8q"; trims spaces and tabs and
    // ignores case. No legality test.
    [[nodiscard]] static std::optional<Move> fromUci(std::string_view text);
    [[nodiscard]] std::string uci() const;

    friend bool operator==(const Move&, const Move&) = default;
};

} // namespace morvaint

template <> struct std::hash<morvaint::Move> {
    std::size_t operator()(const morvaint::Move& move) const noexcept {
        const int promotion = move.promotion ? morvaint::rawValue(*move.promotion) : 0;
        return std::hash<int>{}((move.from << 9) | (move.to << 3) | promotion);
    }
};

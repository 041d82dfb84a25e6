#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvaint {

// The six kinds in the order every listing of all kinds uses; the raw value
// is what a board square stores (times the side's sign).
enum class PieceKind : std::int8_t {
    pawn = 1,
    knight = 2,
    bishop = 3,
    rook = 4,
    queen = 5,
    king = 6
};

// White is +1 and Black −1 so a board code is simply kind × side.
enum class Side : std::int8_t { white = 1, black = -1 };

[[nodiscard]] std::optional<PieceKind> pieceKindFromRawValue(int rawValue);
// Case-insensitive: 'q' and 'Q' both give the queen.
[[nodiscard]] std::optional<PieceKind> pieceKindFromLetter(char letter);
[[nodiscard]] constexpr int rawValue(PieceKind kind) {
    return static_cast<int>(kind);
}
// Upper case: P, N, B, R, Q, K.
[[nodiscard]] char letter(PieceKind kind);
// "pawn" … "king".
[[nodiscard]] std::string_view name(PieceKind kind);

[[nodiscard]] std::optional<Side> sideFromRawValue(int rawValue);
[[nodiscard]] constexpr int rawValue(Side side) {
    return static_cast<int>(side);
}
[[nodiscard]] constexpr int sign(Side side) {
    return static_cast<int>(side);
}
[[nodiscard]] constexpr Side opposite(Side side) {
    return side == Side::white ? Side::black : Side::white;
}
// "White" or "Black".
[[nodiscard]] std::string_view name(Side side);

// A coloured piece. Boards store it compactly as its code (kind × side), so
// this record is what callers get back when they ask what stands somewhere.
struct Piece {
    PieceKind kind = PieceKind::pawn;
    Side side = Side::white;

    // 0 or a magnitude above 6 gives no piece.
    [[nodiscard]] static std::optional<Piece> fromCode(int code);
    [[nodiscard]] constexpr int code() const { return rawValue(kind) * rawValue(side); }
    // "wP" … "bK", the names of the piece images.
    [[nodiscard]] std::string imageName() const;

    friend bool operator==(const Piece&, const Piece&) = default;
};

} // namespace morvaint

template <> struct std::hash<morvaint::Piece> {
    std::size_t operator()(const morvaint::Piece& piece) const noexcept {
        return std::hash<int>{}(piece.code());
    }
};

/*
 * Translates pieces and sides between board codes, letters and names. Numbers and letters coming
 * in are checked and may give nothing, while letter() and name() index their tables directly and
 * so need a valid kind.
 */
#include "chess/piece.h"

namespace morvaint {

std::optional<PieceKind> pieceKindFromRawValue(int rawValue) {
    // A cast to the enum would accept any number that fits, so the range is tested first.
    if (rawValue < 1 || rawValue > 6)
        return std::nullopt;
    return static_cast<PieceKind>(rawValue);
}

std::optional<PieceKind> pieceKindFromLetter(char letter) {
    switch (letter) {
    case 'P':
    case 'p':
        return PieceKind::pawn;
    case 'N':
    case 'n':
        return PieceKind::knight;
    case 'B':
    case 'b':
        return PieceKind::bishop;
    case 'R':
    case 'r':
        return PieceKind::rook;
    case 'Q':
    case 'q':
        return PieceKind::queen;
    case 'K':
    case 'k':
        return PieceKind::king;
    default:
        return std::nullopt;
    }
}

char letter(PieceKind kind) {
    // Kinds start at 1, so a filler at index 0 keeps each letter at its raw value: rook is 4, 'R'.
    static constexpr char letters[] = "?PNBRQK";
    return letters[rawValue(kind)];
}

std::string_view name(PieceKind kind) {
    static constexpr std::string_view names[] = {"",     "pawn",  "knight", "bishop",
                                                 "rook", "queen", "king"};
    return names[rawValue(kind)];
}

std::optional<Side> sideFromRawValue(int rawValue) {
    if (rawValue == 1)
        return Side::white;
    if (rawValue == -1)
        return Side::black;
    return std::nullopt;
}

std::string_view name(Side side) {
    return side == Side::white ? "White" : "Black";
}

std::optional<Piece> Piece::fromCode(int code) {
    // The magnitude carries the kind and the sign the side: -5 is a black queen. Zero already
    // fails here, so the sign test below never meets it.
    const auto kind = pieceKindFromRawValue(code < 0 ? -code : code);
    if (!kind)
        return std::nullopt;
    return Piece{*kind, code > 0 ? Side::white : Side::black};
}

std::string Piece::imageName() const {
    return {side == Side::white ? 'w' : 'b', letter(kind)};
}

} // namespace morvaint

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/castling_rights.h"
#include "chess/move.h"
#include "chess/move_list.h"
#include "chess/piece.h"

namespace morvaint {

// One chess position as a plain value: the board as 64 piece codes, side to
// move, castling rights, en passant square, the two clocks and the Zobrist
// key. Every operation returns a new position and computes its key afresh
// from the finished fields, so a key can never drift from the board it
// describes. The engine searches on these, so generation works on the flat
// array and offers non-allocating overloads that fill a MoveList.
//
// Equality compares board, side, rights and en passant square; the clocks
// and the key take no part. std::hash uses the key alone.
class Position {
public:
    static constexpr std::string_view startFEN =
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

    // Index = square; 0 empty, +1 … +6 White pawn … king, −1 … −6 Black.
    std::array<std::int8_t, 64> board{};
    Side sideToMove = Side::white;
    CastlingRights castling;
    std::optional<int> enPassant;
    int halfmoveClock = 0;
    int fullmoveNumber = 1;
    std::uint64_t hash = 0;

    // Absent for any text that is not accepted (never throws), a position
    // whose side to move could take the king among them. An en passant field
    // naming a square no double step can just have passed reads as none.
    [[nodiscard]] static std::optional<Position> fromFen(std::string_view fen);
    // A copy of the standard start position, built once.
    [[nodiscard]] static Position start();
    [[nodiscard]] std::string fen() const;

    // Absent for an empty square or an index outside the board.
    [[nodiscard]] std::optional<Piece> pieceAt(int square) const;
    [[nodiscard]] std::uint64_t zobristKey() const;

    // In generation order: squares a1 … h8, fixed target and ray orders,
    // promotions queen, rook, bishop, knight. Every tie-break in the engine
    // and the move reader relies on this order.
    [[nodiscard]] std::vector<Move> pseudoLegalMoves(bool capturesOnly = false) const;
    // Same moves, same order, into `moves` (cleared first); no allocation.
    void pseudoLegalMoves(MoveList& moves, bool capturesOnly) const;
    [[nodiscard]] std::vector<Move> legalMoves() const;
    // Same moves, same order, into `moves` (cleared first); no allocation.
    void legalMoves(MoveList& moves) const;
    [[nodiscard]] std::vector<Move> legalMoves(int from) const;
    [[nodiscard]] bool hasLegalMove() const;
    [[nodiscard]] bool isLegal(const Move& move) const;

    [[nodiscard]] bool isAttacked(int square, Side by) const;
    // The first square in index order holding that side's king; 0 when none.
    [[nodiscard]] int kingSquare(Side side) const;
    [[nodiscard]] bool isInCheck() const;
    [[nodiscard]] bool isCapture(const Move& move) const;

    // The position after the move; no legality test.
    [[nodiscard]] Position applying(const Move& move) const;
    // The other side to move, no en passant square (engine use only).
    [[nodiscard]] Position nullMove() const;
    [[nodiscard]] bool isInsufficientMaterial() const;

    // SAN in this position ("Nbd2", "exd5", "e8=Q", "O-O", "Qh4#"); a move
    // from an empty square gives its coordinate text.
    [[nodiscard]] std::string san(const Move& move) const;
    // Lenient reader for SAN or coordinate text: one legal move, or absent
    // when the text matches none or is ambiguous.
    [[nodiscard]] std::optional<Move> parseMove(std::string_view text) const;

    friend bool operator==(const Position& a, const Position& b) {
        return a.board == b.board && a.sideToMove == b.sideToMove && a.castling == b.castling &&
               a.enPassant == b.enPassant;
    }
};

} // namespace morvaint

template <> struct std::hash<morvaint::Position> {
    std::size_t operator()(const morvaint::Position& position) const noexcept {
        return static_cast<std::size_t>(position.hash);
    }
};

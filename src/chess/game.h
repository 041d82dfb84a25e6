#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_result.h"
#include "chess/move.h"
#include "chess/piece.h"
#include "chess/position.h"

namespace morvaint {

// One move of a game with what is needed to show and take it back: its SAN
// in the position before it, the piece it took and that position itself.
struct PlayedMove {
    Move move;
    std::string san;
    std::optional<Piece> captured;
    Position before;

    friend bool operator==(const PlayedMove&, const PlayedMove&) = default;
};

// A game from a start position: the moves played, the position reached and
// a resignation if any. It is a plain value so owners can copy it freely;
// every question about the game (result, repetitions, text) is answered from
// these fields alone.
class Game {
public:
    Position start;
    Position position;
    std::vector<PlayedMove> history;
    // The side that resigned; the owner sets it.
    std::optional<Side> resigned;

    explicit Game(const Position& startPosition = Position::start());

    // Plays a legal move; false (and nothing changes) when the move is not
    // legal or the game is over.
    bool apply(const Move& move);
    [[nodiscard]] std::optional<GameResult> result() const;
    [[nodiscard]] bool isOver() const { return result().has_value(); }
    // How often the current position has occurred (at least 1).
    [[nodiscard]] int repetitionCount() const;
    // Keys of the positions since the last capture or pawn move, oldest
    // first; the last is the current position's.
    [[nodiscard]] std::vector<std::uint64_t> positionKeys() const;
    // Takes back the last n moves (fewer if there are fewer) and always
    // clears a resignation.
    void undo(int n);
    [[nodiscard]] std::optional<Move> lastMove() const;
    // The pieces `side` has taken, queens first, each kind in capture order.
    [[nodiscard]] std::vector<Piece> capturedPieces(Side side) const;
    // "1. e4 e5 2. Nf3"; "5... Nf6" when the game starts with Black.
    [[nodiscard]] std::string moveText() const;
    // The date is written as yyyy.MM.dd in the local time zone.
    [[nodiscard]] std::string pgn(std::string_view white, std::string_view black,
                                  std::chrono::system_clock::time_point date) const;

    friend bool operator==(const Game&, const Game&) = default;
};

} // namespace morvaint

template <> struct std::hash<morvaint::PlayedMove> {
    std::size_t operator()(const morvaint::PlayedMove& played) const noexcept {
        std::size_t h = std::hash<morvaint::Move>{}(played.move);
        const auto mix = [&h](std::size_t v) {
            h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
        };
        mix(std::hash<std::string>{}(played.san));
        mix(played.captured ? std::hash<morvaint::Piece>{}(*played.captured) : 0);
        mix(static_cast<std::size_t>(played.before.hash));
        return h;
    }
};

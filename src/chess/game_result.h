#pragma once

#include <optional>
#include <string>

#include "chess/piece.h"

namespace morvaint {

// How a game ended: a decisive case with its winner or one of the draws.
// A small class rather than a bare enum because the two decisive cases
// carry the winning side.
class GameResult {
public:
    enum class Kind {
        checkmate,
        resignation,
        stalemate,
        fiftyMoveRule,
        threefoldRepetition,
        insufficientMaterial
    };

    [[nodiscard]] static GameResult checkmate(Side winner) { return {Kind::checkmate, winner}; }
    [[nodiscard]] static GameResult resignation(Side winner) { return {Kind::resignation, winner}; }
    [[nodiscard]] static GameResult stalemate() { return {Kind::stalemate, std::nullopt}; }
    [[nodiscard]] static GameResult fiftyMoveRule() { return {Kind::fiftyMoveRule, std::nullopt}; }
    [[nodiscard]] static GameResult threefoldRepetition() {
        return {Kind::threefoldRepetition, std::nullopt};
    }
    [[nodiscard]] static GameResult insufficientMaterial() {
        return {Kind::insufficientMaterial, std::nullopt};
    }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // Absent for every draw.
    [[nodiscard]] std::optional<Side> winner() const { return m_winner; }
    // "Checkmate. White wins.", "Stalemate. A draw.", …
    [[nodiscard]] std::string text() const;
    // "1-0", "0-1" or "1/2-1/2".
    [[nodiscard]] std::string pgnToken() const;

    friend bool operator==(const GameResult&, const GameResult&) = default;

private:
    GameResult(Kind kind, std::optional<Side> winner) : m_kind(kind), m_winner(winner) {}

    Kind m_kind;
    std::optional<Side> m_winner;
};

} // namespace morvaint

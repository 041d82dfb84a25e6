/*
 * Words a finished game as an English sentence and as a PGN result token, from the kind and the
 * optional winner alone; the decisive branches dereference the winner, which the factories set for
 * exactly those two kinds.
 */
#include "chess/game_result.h"

namespace morvaint {

std::string GameResult::text() const {
    switch (m_kind) {
    case Kind::checkmate:
        return "Checkmate. " + std::string(name(*m_winner)) + " wins.";
    case Kind::resignation:
        // The stored side is the winner, so the one who resigned is its opposite: white gives
        // "Black resigned. White wins."
        return std::string(name(opposite(*m_winner))) + " resigned. " +
               std::string(name(*m_winner)) + " wins.";
    case Kind::stalemate:
        return "Stalemate. A draw.";
    case Kind::fiftyMoveRule:
        return "Draw by the fifty-move rule.";
    case Kind::threefoldRepetition:
        return "Draw by threefold repetition.";
    case Kind::insufficientMaterial:
        return "Draw. Neither side can mate.";
    }
    return {};
}

std::string GameResult::pgnToken() const {
    if (!m_winner)
        return "1/2-1/2";
    return *m_winner == Side::white ? "1-0" : "0-1";
}

} // namespace morvaint

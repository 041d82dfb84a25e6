#include "chess/game.h"

namespace morvaint {

Game::Game(const Position& startPosition) : start(startPosition), position(startPosition) {}
bool Game::apply(const Move&) { return false; }
std::optional<GameResult> Game::result() const { return std::nullopt; }
int Game::repetitionCount() const { return 1; }
std::vector<std::uint64_t> Game::positionKeys() const { return {}; }
void Game::undo(int) {}
std::optional<Move> Game::lastMove() const { return std::nullopt; }
std::vector<Piece> Game::capturedPieces(Side) const { return {}; }
std::string Game::moveText() const { return {}; }
std::string Game::pgn(std::string_view, std::string_view, std::chrono::system_clock::time_point) const { return {}; }

} // namespace morvaint

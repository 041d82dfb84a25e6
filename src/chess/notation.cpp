#include "chess/position.h"

namespace morvaint {

std::string Position::san(const Move& move) const { return move.uci(); }
std::optional<Move> Position::parseMove(std::string_view) const { return std::nullopt; }

} // namespace morvaint

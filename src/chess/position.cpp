#include "chess/position.h"

namespace morvaint {

std::optional<Position> Position::fromFen(std::string_view) { return std::nullopt; }
Position Position::start() { return {}; }
std::string Position::fen() const { return {}; }
std::optional<Piece> Position::pieceAt(int) const { return std::nullopt; }
std::uint64_t Position::zobristKey() const { return 0; }

} // namespace morvaint

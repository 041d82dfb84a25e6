#include "chess/position.h"

namespace morvaint {

std::vector<Move> Position::pseudoLegalMoves(bool) const { return {}; }
void Position::pseudoLegalMoves(MoveList& moves, bool) const { moves.clear(); }
std::vector<Move> Position::legalMoves() const { return {}; }
void Position::legalMoves(MoveList& moves) const { moves.clear(); }
std::vector<Move> Position::legalMoves(int) const { return {}; }
bool Position::hasLegalMove() const { return false; }
bool Position::isLegal(const Move&) const { return false; }
bool Position::isAttacked(int, Side) const { return false; }
int Position::kingSquare(Side) const { return 0; }
bool Position::isInCheck() const { return false; }
bool Position::isCapture(const Move&) const { return false; }
Position Position::applying(const Move&) const { return *this; }
Position Position::nullMove() const { return *this; }
bool Position::isInsufficientMaterial() const { return false; }

} // namespace morvaint

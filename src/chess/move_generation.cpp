/*
 * Generates moves, plays them and answers questions of attack, check and material on a board of 64
 * signed piece codes. Generation has two stages: pseudoLegalMoves() hands each piece of the side
 * to move to a helper, then legalMoves() tries each candidate on a copy of the board and drops
 * those that leave the king attacked. The legality queries build on that filtered list. The filter
 * and applying() share moveOnBoard(), so they agree on en passant, promotion and castling;
 * applying() then updates rights, clocks and hash.
 */
#include "chess/position.h"

#include <climits>

#include "chess/square.h"
#include "chess/tables.h"

namespace morvaint {

namespace {

using Board = std::array<std::int8_t, 64>;

constexpr std::array<PieceKind, 4> promotionOrder{PieceKind::queen, PieceKind::rook,
                                                  PieceKind::bishop, PieceKind::knight};

// A pawn move to the last rank becomes four moves, one per promotion kind, and never one without a
// promotion.
void addPawnMove(MoveList& moves, int from, int to, bool promoting) {
    if (!promoting) {
        moves.push_back(Move{from, to, std::nullopt});
        return;
    }
    for (const PieceKind kind : promotionOrder)
        moves.push_back(Move{from, to, kind});
}

void addSteps(MoveList& moves, const Board& b, int us, int from, const detail::SquareList& targets,
              bool capturesOnly) {
    for (int i = 0; i < targets.count; ++i) {
        const int to = targets.squares[static_cast<std::size_t>(i)];
        // Multiplying by the mover's sign makes own pieces positive and enemy pieces negative for
        // either colour. A black knight (us = -1) looking at a white rook sees 4 * -1 = -4, a
        // capture.
        const int code = b[static_cast<std::size_t>(to)] * us;
        if (code < 0 || (code == 0 && !capturesOnly))
            moves.push_back(Move{from, to, std::nullopt});
    }
}

// Walks directions first to last, both included, outward from the piece. In the ray table 0 to 3
// are the rook's directions and 4 to 7 the bishop's, so a queen takes 0 to 7.
void addRays(MoveList& moves, const Board& b, int us, int from,
             const std::array<detail::SquareList, 8>& rays, std::size_t first, std::size_t last,
             bool capturesOnly) {
    for (std::size_t d = first; d <= last; ++d) {
        const detail::SquareList& ray = rays[d];
        for (int i = 0; i < ray.count; ++i) {
            const int to = ray.squares[static_cast<std::size_t>(i)];
            const int code = b[static_cast<std::size_t>(to)] * us;
            if (code == 0) {
                if (!capturesOnly)
                    moves.push_back(Move{from, to, std::nullopt});
                // In a captures-only run an empty square adds no move, but the walk must still go
                // on to find the first piece behind it.
                continue;
            }
            if (code < 0)
                moves.push_back(Move{from, to, std::nullopt});
            // The first piece met ends the ray whichever side owns it; an enemy piece has just
            // been added as a capture.
            break;
        }
    }
}

// Handles single and double steps, captures, en passant and promotion for both colours by scaling
// the forward step with the side's sign. For White on 12 the step leads to 20 and the double step
// to 28; for Black on 52 they lead to 44 and 36.
void addPawnMoves(MoveList& moves, const Position& p, int us, int from, bool capturesOnly) {
    const Board& b = p.board;
    const int rank = Square::rank(from);
    const int file = Square::file(from);
    // A pawn on its own last rank (only a FEN can put it there) has nothing ahead.
    if (rank == (us > 0 ? 7 : 0))
        return;
    const int d = 8 * us;
    const bool promoting = rank == (us > 0 ? 6 : 1);
    const int ahead = from + d;
    // A promotion by a plain step counts as a capture here, so a captures-only list still contains
    // it. The double step sits inside this test because the pawn may not jump over a piece.
    if (b[static_cast<std::size_t>(ahead)] == 0 && (!capturesOnly || promoting)) {
        addPawnMove(moves, from, ahead, promoting);
        if (!capturesOnly && rank == (us > 0 ? 1 : 6) &&
            b[static_cast<std::size_t>(ahead + d)] == 0)
            moves.push_back(Move{from, ahead + d, std::nullopt});
    }
    // -1 is no board square, so without an en passant square the comparison below cannot match.
    const int enPassant = p.enPassant.value_or(-1);
    for (const int side : {-1, 1}) {
        // Without this test a capture would wrap round the board edge: a white pawn on 23, the
        // h-file, has 31 ahead, and 31 + 1 = 32 lies on the a-file.
        if ((side < 0 && file == 0) || (side > 0 && file == 7))
            continue;
        const int to = ahead + side;
        const int code = b[static_cast<std::size_t>(to)] * us;
        // An en passant square holding one's own piece (possible only from a
        // careless FEN) is no capture.
        if (code < 0 || (to == enPassant && code == 0))
            addPawnMove(moves, from, to, promoting);
    }
}

// Adds castling as a king move of two files. The castling right vouches for the rook, since
// applying() removes the right once a move leaves or reaches that corner. The king may not start
// on, cross or land on an attacked square.
void addCastling(MoveList& moves, const Position& p, int from) {
    const Board& b = p.board;
    const auto empty = [&b](int s) { return b[static_cast<std::size_t>(s)] == 0; };
    if (p.sideToMove == Side::white && from == 4) {
        const auto safe = [&p](int s) { return !p.isAttacked(s, Side::black); };
        if (p.castling.contains(CastlingRights::whiteKingside) && empty(5) && empty(6) && safe(4) &&
            safe(5) && safe(6))
            moves.push_back(Move{4, 6, std::nullopt});
        // Square 1 must be empty for the rook to pass but may be attacked, because the king goes
        // no further than 2.
        if (p.castling.contains(CastlingRights::whiteQueenside) && empty(3) && empty(2) &&
            empty(1) && safe(4) && safe(3) && safe(2))
            moves.push_back(Move{4, 2, std::nullopt});
    } else if (p.sideToMove == Side::black && from == 60) {
        const auto safe = [&p](int s) { return !p.isAttacked(s, Side::white); };
        if (p.castling.contains(CastlingRights::blackKingside) && empty(61) && empty(62) &&
            safe(60) && safe(61) && safe(62))
            moves.push_back(Move{60, 62, std::nullopt});
        if (p.castling.contains(CastlingRights::blackQueenside) && empty(59) && empty(58) &&
            empty(57) && safe(60) && safe(59) && safe(58))
            moves.push_back(Move{60, 58, std::nullopt});
    }
}

// Tells whether a piece of sign a attacks the square, by looking outward from the square instead
// of generating the enemy's moves. Knight and king steps and rays read the same in both
// directions, so the generator's tables serve here too. What stands on the square itself is not
// looked at, and pins do not matter.
bool attacked(const Board& board, int square, int a, const detail::Tables& t) {
    const auto q = static_cast<std::size_t>(square);
    const int rank = Square::rank(square);
    const int file = Square::file(square);

    // Pawns are the one piece whose attack has a direction, so the attacker stands one rank back
    // from its own view. For square 28 and White, pawnRank is 3 - 1 = 2 and the squares tested are
    // 19 and 21.
    const int pawnRank = rank - a;
    if (pawnRank >= 0 && pawnRank < 8) {
        const int base = pawnRank * 8 + file;
        if (file > 0 && board[static_cast<std::size_t>(base - 1)] == a)
            return true;
        if (file < 7 && board[static_cast<std::size_t>(base + 1)] == a)
            return true;
    }
    const detail::SquareList& knights = t.knightTargets[q];
    for (int i = 0; i < knights.count; ++i) {
        if (board[static_cast<std::size_t>(knights.squares[static_cast<std::size_t>(i)])] == 2 * a)
            return true;
    }
    const detail::SquareList& kings = t.kingTargets[q];
    for (int i = 0; i < kings.count; ++i) {
        if (board[static_cast<std::size_t>(kings.squares[static_cast<std::size_t>(i)])] == 6 * a)
            return true;
    }
    for (std::size_t d = 0; d < 8; ++d) {
        const detail::SquareList& ray = t.rays[q][d];
        // Straight directions come first, so a rook matters on 0 to 3 and a bishop on 4 to 7; the
        // queen counts on all eight.
        const int slider = d < 4 ? 4 * a : 3 * a;
        for (int i = 0; i < ray.count; ++i) {
            const int code =
                board[static_cast<std::size_t>(ray.squares[static_cast<std::size_t>(i)])];
            if (code == 0)
                continue;
            if (code == 5 * a || code == slider)
                return true;
            break;
        }
    }
    return false;
}

// Steps the pieces of a move on a board: the mover (or its promotion), the
// pawn taken en passant and the castling rook. Squares must be on the board.
void moveOnBoard(Board& b, const Move& move, std::optional<int> enPassant, Side sideToMove) {
    const auto from = static_cast<std::size_t>(move.from);
    const auto to = static_cast<std::size_t>(move.to);
    // Both codes are read before the board changes, since the en passant and castling tests below
    // need the mover and the target as they were.
    const int c = b[from];
    const int x = b[to];
    // An empty from-square has no sign of its own, so the side to move supplies it.
    const int moverSign = c != 0 ? (c > 0 ? 1 : -1) : sign(sideToMove);
    const bool pawn = c == 1 || c == -1;

    b[from] = 0;
    b[to] = static_cast<std::int8_t>(move.promotion ? rawValue(*move.promotion) * moverSign : c);

    if (pawn && enPassant && move.to == *enPassant && x == 0) {
        // The captured pawn stands one rank behind the target as the mover sees it: White taking
        // onto 44 clears 44 - 8 = 36.
        const int behind = move.to - 8 * moverSign;
        if (Square::isValid(behind))
            b[static_cast<std::size_t>(behind)] = 0;
    }

    if ((c == 6 || c == -6) && (move.to - move.from == 2 || move.to - move.from == -2)) {
        const auto castleRook = [&b](std::size_t rookFrom, std::size_t rookTo) {
            b[rookTo] = b[rookFrom];
            b[rookFrom] = 0;
        };
        // The king's target alone identifies the rook's path: a king landing on 6 brings the rook
        // from 7 to 5, on its other side.
        switch (move.to) {
        case 2:
            castleRook(0, 3);
            break;
        case 6:
            castleRook(7, 5);
            break;
        case 58:
            castleRook(56, 59);
            break;
        case 62:
            castleRook(63, 61);
            break;
        default:
            break;
        }
    }
}

// Gives the lowest square holding this king code, or 0 when there is none, so the result can
// always index the board.
int firstKing(const Board& board, std::int8_t king) {
    for (int s = 0; s < 64; ++s) {
        if (board[static_cast<std::size_t>(s)] == king)
            return s;
    }
    return 0;
}

bool validMove(const Move& move) {
    return Square::isValid(move.from) && Square::isValid(move.to);
}

} // namespace

void Position::pseudoLegalMoves(MoveList& moves, bool capturesOnly) const {
    moves.clear();
    const detail::Tables& t = detail::tables();
    const int us = sign(sideToMove);
    for (int s = 0; s < 64; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // Scaled by the side to move, own pieces give 1 to 6; empty squares and enemy pieces fall
        // through to the default.
        switch (board[i] * us) {
        case 1:
            addPawnMoves(moves, *this, us, s, capturesOnly);
            break;
        case 2:
            addSteps(moves, board, us, s, t.knightTargets[i], capturesOnly);
            break;
        case 3:
            addRays(moves, board, us, s, t.rays[i], 4, 7, capturesOnly);
            break;
        case 4:
            addRays(moves, board, us, s, t.rays[i], 0, 3, capturesOnly);
            break;
        case 5:
            addRays(moves, board, us, s, t.rays[i], 0, 7, capturesOnly);
            break;
        case 6:
            addSteps(moves, board, us, s, t.kingTargets[i], capturesOnly);
            if (!capturesOnly)
                addCastling(moves, *this, s);
            break;
        default:
            break;
        }
    }
}

std::vector<Move> Position::pseudoLegalMoves(bool capturesOnly) const {
    MoveList moves;
    pseudoLegalMoves(moves, capturesOnly);
    std::vector<Move> result;
    result.reserve(std::max<std::size_t>(48, moves.size()));
    result.assign(moves.begin(), moves.end());
    return result;
}

int Position::kingSquare(Side side) const {
    return firstKing(board, static_cast<std::int8_t>(6 * sign(side)));
}

// Replaces the list's contents with the legal moves, in generation order. Testing the board after
// the move also catches a king retreating along a slider's line: going from 12 to 4 before a rook
// on 60 vacates 12, and the ray from 4 now reaches the rook.
void Position::legalMoves(MoveList& moves) const {
    pseudoLegalMoves(moves, false);
    const detail::Tables& t = detail::tables();
    const int us = sign(sideToMove);
    const std::int8_t king = static_cast<std::int8_t>(6 * us);
    int kings = 0;
    int home = 0;
    // Counting downwards leaves home on the lowest king square, the same one firstKing() would
    // give.
    for (int s = 63; s >= 0; --s) {
        if (board[static_cast<std::size_t>(s)] == king) {
            ++kings;
            home = s;
        }
    }
    // The test needs only the board after the move, so the move is applied
    // to a copy of the board: the key and clocks of a full position would be
    // computed for nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move move = moves[i];
        Board after = board;
        moveOnBoard(after, move, enPassant, sideToMove);
        // With a single king its square follows the move; otherwise, or when
        // an en passant capture took the king from behind its target (a FEN
        // can set that up), look again.
        int kingAfter = move.from == home ? move.to : home;
        if (kings != 1 || after[static_cast<std::size_t>(kingAfter)] != king)
            kingAfter = firstKing(after, king);
        if (!attacked(after, kingAfter, -us, t))
            moves[kept++] = move;
    }
    moves.truncate(kept);
}

std::vector<Move> Position::legalMoves() const {
    MoveList moves;
    legalMoves(moves);
    return moves.toVector();
}

std::vector<Move> Position::legalMoves(int from) const {
    std::vector<Move> result;
    for (const Move& move : legalMoves()) {
        if (move.from == from)
            result.push_back(move);
    }
    return result;
}

bool Position::hasLegalMove() const {
    MoveList moves;
    legalMoves(moves);
    return !moves.empty();
}

// The comparison includes the promotion, so a pawn move to the last rank without a promotion kind
// is not legal.
bool Position::isLegal(const Move& move) const {
    MoveList moves;
    legalMoves(moves);
    for (const Move& legal : moves) {
        if (legal == move)
            return true;
    }
    return false;
}

bool Position::isAttacked(int square, Side by) const {
    if (!Square::isValid(square))
        return false;
    return attacked(board, square, sign(by), detail::tables());
}

// Looks at the side to move, so on the result of applying() it tells whether the move just played
// gives check.
bool Position::isInCheck() const {
    return isAttacked(kingSquare(sideToMove), opposite(sideToMove));
}

bool Position::isCapture(const Move& move) const {
    if (!validMove(move))
        return false;
    if (board[static_cast<std::size_t>(move.to)] != 0)
        return true;
    // En passant is the one capture whose target is empty, hence the separate test on the mover.
    const int mover = board[static_cast<std::size_t>(move.from)];
    return (mover == 1 || mover == -1) && enPassant && move.to == *enPassant;
}

Position Position::applying(const Move& move) const {
    Position next = *this;
    // A move off the board changes nothing rather than reading outside it.
    if (!validMove(move))
        return next;
    const int c = board[static_cast<std::size_t>(move.from)];
    const int x = board[static_cast<std::size_t>(move.to)];
    const bool pawn = c == 1 || c == -1;
    moveOnBoard(next.board, move, enPassant, sideToMove);

    // Both ends matter: a right is lost when the king or rook leaves home and also when a rook is
    // captured there. A rook going from 7 to 63 costs both sides their kingside right.
    for (const int s : {move.from, move.to}) {
        switch (s) {
        case 0:
            next.castling.remove(CastlingRights::whiteQueenside);
            break;
        case 4:
            next.castling.remove(CastlingRights::whiteKingside | CastlingRights::whiteQueenside);
            break;
        case 7:
            next.castling.remove(CastlingRights::whiteKingside);
            break;
        case 56:
            next.castling.remove(CastlingRights::blackQueenside);
            break;
        case 60:
            next.castling.remove(CastlingRights::blackKingside | CastlingRights::blackQueenside);
            break;
        case 63:
            next.castling.remove(CastlingRights::blackKingside);
            break;
        default:
            break;
        }
    }

    // The midpoint is the square passed over: 12 to 28 gives 20. It is set after every double
    // step, whether or not an enemy pawn could take there.
    if (pawn && (move.to - move.from == 16 || move.to - move.from == -16))
        next.enPassant = (move.from + move.to) / 2;
    else
        next.enPassant.reset();

    // En passant leaves x at 0 but still resets the clock, because the mover is a pawn. The
    // INT_MAX tests keep both counters from overflowing, which is undefined for signed integers.
    if (pawn || x != 0)
        next.halfmoveClock = 0;
    else if (halfmoveClock < INT_MAX)
        next.halfmoveClock = halfmoveClock + 1;
    if (sideToMove == Side::black && fullmoveNumber < INT_MAX)
        next.fullmoveNumber = fullmoveNumber + 1;
    next.sideToMove = opposite(sideToMove);
    // Comes last because the key has to describe the finished position.
    next.hash = next.zobristKey();
    return next;
}

// Passes the turn without moving a piece. The en passant chance lapses as after a real move, while
// both move counters stay as they are.
Position Position::nullMove() const {
    Position next = *this;
    next.sideToMove = opposite(sideToMove);
    next.enPassant.reset();
    next.hash = next.zobristKey();
    return next;
}

// A pawn, rook or queen settles the answer at once. Otherwise kings alone or with one minor piece
// are insufficient, and two or more minors are sufficient if a knight is among them. With bishops
// only, it depends on their squares: 2 and 61 share a colour and give true, 2 and 58 differ and
// give false.
bool Position::isInsufficientMaterial() const {
    int minors = 0;
    bool knight = false;
    bool light = false;
    bool dark = false;
    for (int s = 0; s < 64; ++s) {
        const int code = board[static_cast<std::size_t>(s)];
        switch (code < 0 ? -code : code) {
        case 1:
        case 4:
        case 5:
            return false;
        case 2:
            ++minors;
            knight = true;
            break;
        case 3:
            ++minors;
            (Square::isLight(s) ? light : dark) = true;
            break;
        default:
            break;
        }
    }
    if (minors < 2)
        return true;
    if (knight)
        return false;
    return !(light && dark);
}

} // namespace morvaint

/*
 * Finds a move by searching to depth 1, 2, 3 and on until a limit, a cancel or a near mate ends
 * it, or scores the root moves one by one. Both entry points call prepare first and then search
 * with negamax, which hands its leaves to quiescence; scores are seen from the side to move, so a
 * child's score is negated. Nodes share the table, the killers, the history scores and m_pathKeys,
 * the hashes from the root down to the current node. Once m_stopped is set, nodes return a
 * meaningless 0, so a caller must test the flag before it uses or stores a score.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/evaluation.h"

namespace morvaint {

namespace {

// Lies beyond mateScore (30000), so a window of -32000 to 32000 is fully open, and a best of
// -32000 means that no move has been scored yet.
constexpr int windowBound = 32000;
// A mate at ply p scores 30000 - p, so even one at plyLimit gives 29880 and is still recognised as
// a mate.
constexpr int mateThreshold = 29800;
// Passed by a mate fewer than 100 plies away, for either side; deepening then ends.
constexpr int deepeningStop = 29900;
constexpr int aspirationHalfWidth = 50;
constexpr int plyLimit = 120;
constexpr int killerPlies = 128;
// The clock and the cancel test are read once in this many nodes to keep them cheap, so a stop is
// noticed up to that many nodes late.
constexpr std::int64_t clockInterval = 2048;
// The largest value the table's int8_t depth field holds. Quiescence also uses it as the last
// valid killer index, killerPlies - 1.
constexpr int storedDepthLimit = 127;

constexpr std::uint8_t flagExact = 0;
constexpr std::uint8_t flagLower = 1;
constexpr std::uint8_t flagUpper = 2;

constexpr int pawnCode = 1;
constexpr int kingCode = 6;

int kindAt(const Position& position, int square) {
    return std::abs(position.board[square]);
}

bool isCaptureIn(const Position& position, const Move& move) {
    // En passant lands on an empty square, so without the second test it would count as quiet and
    // could be reduced or kept as a killer.
    return position.board[move.to] != 0 ||
           (kindAt(position, move.from) == pawnCode && position.enPassant == move.to);
}

// Squares on one rank, file or diagonal with each other: only a piece that
// leaves such a line can uncover an attack on its own king.
struct LineTable {
    std::array<std::array<bool, 64>, 64> aligned{};
};

constexpr LineTable buildLineTable() {
    LineTable table;
    for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 64; ++b) {
            // Squares count from a1 = 0 along the ranks. A king on e1 (4) and a knight on b3 (17)
            // differ by 3 files and -2 ranks, so they share no line and the knight's moves need no
            // attack test.
            const int df = (a & 7) - (b & 7);
            const int dr = (a >> 3) - (b >> 3);
            table.aligned[a][b] = df == 0 || dr == 0 || df == dr || df == -dr;
        }
    }
    return table;
}

constexpr LineTable lineTable = buildLineTable();

// Whether a pseudo-legal move leaves the mover's king attacked. When the side
// to move is not in check, a move by a piece off every line through its king
// cannot expose it (en passant, which empties a second square, and king
// moves are always tested), so the attack test is spared for most moves.
bool leavesKingAttacked(const Position& position, const Position& child, const Move& move,
                        int kingSquare, bool inCheck) {
    const int kind = kindAt(position, move.from);
    if (!inCheck && kind != kingCode && !lineTable.aligned[kingSquare][move.from] &&
        !(kind == pawnCode && position.enPassant == move.to)) {
        return false;
    }
    // After the move the side to move is the opponent, which is why the child's side is the
    // attacker here. A king that moved is tested on its new square.
    return child.isAttacked(kind == kingCode ? move.to : kingSquare, child.sideToMove);
}

bool hasPieceBeyondPawns(const Position& position) {
    // Qualified because the local variable of the same name already hides the function in its own
    // initialiser.
    const int sign = morvaint::sign(position.sideToMove);
    for (const std::int8_t code : position.board) {
        const int own = code * sign;
        if (own >= 2 && own <= 5) {
            return true;
        }
    }
    return false;
}

// Scores in the table are stored relative to the node so that a mate found
// through a transposition keeps its true distance from the root.
int scoreToTable(int score, int ply) {
    // A mate at ply 7 seen from a node at ply 3 scores 29993 and is stored as 29996, four plies
    // from the node. Read back at ply 5 it becomes 29991, a mate at ply 9.
    if (score > mateThreshold) {
        return score + ply;
    }
    if (score < -mateThreshold) {
        return score - ply;
    }
    return score;
}

int scoreFromTable(int score, int ply) {
    if (score > mateThreshold) {
        return score - ply;
    }
    if (score < -mateThreshold) {
        return score + ply;
    }
    return score;
}

constexpr std::uint16_t moveMarker = 0x8000;

std::uint16_t packMove(const std::optional<Move>& move) {
    if (!move) {
        return 0;
    }
    // A move from square 12 to square 28 without promotion packs to 0x8000 + 12 * 64 + 28 =
    // 0x831C. Promotion codes start above 0, so 0 in those three bits can mean none.
    const int promotion = move->promotion ? rawValue(*move->promotion) : 0;
    return static_cast<std::uint16_t>(moveMarker | (promotion << 12) | (move->from << 6) |
                                      move->to);
}

std::optional<Move> unpackMove(std::uint16_t packed) {
    if ((packed & moveMarker) == 0) {
        return std::nullopt;
    }
    Move move{(packed >> 6) & 63, packed & 63, std::nullopt};
    if (const int promotion = (packed >> 12) & 7; promotion != 0) {
        move.promotion = static_cast<PieceKind>(promotion);
    }
    return move;
}

// Moves are taken in the order of a stable sort by score, highest first.
// The first is picked alone, since a cut-off often follows it; the rest are
// sorted only when the node goes on.
void prepareNext(Move* moves, std::int64_t* scores, std::size_t next, std::size_t count) {
    // The caller must ask for index 0, then 1, and so on: 0 brings the best move to the front, 1
    // sorts the rest, and later calls find the work done. Scores 5, 9, 9, 7 become 9, 5, 9, 7 and
    // then 9, 9, 7, 5.
    if (next == 0) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < count; ++i) {
            if (scores[i] > scores[best]) {
                best = i;
            }
        }
        const Move move = moves[best];
        const std::int64_t score = scores[best];
        // Shifting rather than swapping keeps the other moves in their generation order, which the
        // stable sort depends on.
        for (std::size_t i = best; i > 0; --i) {
            moves[i] = moves[i - 1];
            scores[i] = scores[i - 1];
        }
        moves[0] = move;
        scores[0] = score;
    } else if (next == 1) {
        for (std::size_t i = 2; i < count; ++i) {
            const Move move = moves[i];
            const std::int64_t score = scores[i];
            std::size_t j = i;
            for (; j > 1 && scores[j - 1] < score; --j) {
                moves[j] = moves[j - 1];
                scores[j] = scores[j - 1];
            }
            moves[j] = move;
            scores[j] = score;
        }
    }
}

// Room for one node's move scores; on the stack for every real position.
class ScoreBuffer {
public:
    explicit ScoreBuffer(std::size_t count) {
        if (count > m_inline.size()) {
            m_heap.resize(count);
        }
    }
    std::int64_t* data() { return m_heap.empty() ? m_inline.data() : m_heap.data(); }

private:
    // Left uninitialised to save time at each node; orderMoves must fill a score for every move
    // before prepareNext reads them.
    std::array<std::int64_t, MoveList::inlineCapacity> m_inline;
    std::vector<std::int64_t> m_heap;
};

} // namespace

// The king squares as the rules define them: the first square holding each.
Engine::Kings Engine::kingsOf(const Position& position) {
    return {position.kingSquare(position.sideToMove),
            position.kingSquare(opposite(position.sideToMove))};
}

// A child's kings from its parent's. The mover's king only changes square
// when it moves; the other king only when it is taken, which the rules never
// allow but a hand-made board might.
Engine::Kings Engine::kingsAfter(const Position& parent, const Position& child, const Move& move,
                                 Kings kings) {
    // The roles swap with the turn: the parent's waiting king belongs to the side to move in the
    // child. The board is scanned again only for a king that was taken or has moved.
    const int toMove =
        move.to == kings.waiting ? child.kingSquare(child.sideToMove) : kings.waiting;
    const int waiting =
        kindAt(parent, move.from) == kingCode ? child.kingSquare(parent.sideToMove) : kings.toMove;
    return {toMove, waiting};
}

// The size is a power of two so that a mask can replace a division: 20 bits give 1,048,576
// entries, or 16 MiB at 16 bytes each. The 4096 history scores are one for each pair of from and
// to squares.
Engine::Engine(int tableBits)
    : m_table(std::size_t{1} << std::clamp(tableBits, 0, 26)),
      m_tableMask((std::uint64_t{1} << std::clamp(tableBits, 0, 26)) - 1), m_killers(killerPlies),
      m_historyScores(4096, 0) {}

void Engine::setCancelTest(std::function<bool()> cancel) {
    m_cancel = std::move(cancel);
}

void Engine::prepare(std::span<const std::uint64_t> gameKeys, double timeLimitSeconds) {
    using Clock = std::chrono::steady_clock;
    m_nodes = 0;
    m_stopped = false;
    const Clock::time_point now = Clock::now();
    // NaN and negative limits mean no time; absurdly long ones mean no limit.
    const double seconds = timeLimitSeconds > 0.0 ? timeLimitSeconds : 0.0;
    if (seconds > 1.0e7) {
        m_deadline = Clock::time_point::max();
    } else {
        // The cap of 1e7 seconds is 1e16 nanoseconds, which still fits a 64-bit count. Even a
        // limit of zero lets the first 2047 nodes run, because the clock is not read before then.
        m_deadline = now + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(seconds));
    }
    m_pathKeys.clear();
    m_gameKeys.assign(gameKeys.begin(), gameKeys.end());
    std::sort(m_gameKeys.begin(), m_gameKeys.end());
    m_gameKeys.erase(std::unique(m_gameKeys.begin(), m_gameKeys.end()), m_gameKeys.end());
    std::fill(m_killers.begin(), m_killers.end(),
              std::pair<std::optional<Move>, std::optional<Move>>{});
    // History from an earlier search still guides the ordering, but at an eighth of its weight, so
    // the new search soon outweighs it. The table is left as it is.
    for (std::int64_t& score : m_historyScores) {
        score /= 8;
    }
}

// Once raised, the stop flag stays up, so the whole recursion unwinds without doing further work.
bool Engine::enterNode() {
    ++m_nodes;
    if (m_nodes % clockInterval == 0) {
        if (std::chrono::steady_clock::now() > m_deadline) {
            m_stopped = true;
        } else if (m_cancel && m_cancel()) {
            m_stopped = true;
        }
    }
    return m_stopped;
}

bool Engine::isDrawOnPath(const Position& position) const {
    const int h = position.halfmoveClock;
    if (h <= 0) {
        return false;
    }
    // A pawn move or capture cannot be undone, so only positions since the last one can recur;
    // with a clock of 3, the last three keys are enough. The node pushes its own hash after this
    // test and so cannot match itself.
    const std::size_t window = std::min(static_cast<std::size_t>(h), m_pathKeys.size());
    for (std::size_t i = m_pathKeys.size() - window; i < m_pathKeys.size(); ++i) {
        if (m_pathKeys[i] == position.hash) {
            return true;
        }
    }
    // One earlier occurrence already counts as a draw, and so does a clock of 100 half-moves.
    return h > 99 || std::binary_search(m_gameKeys.begin(), m_gameKeys.end(), position.hash);
}

void Engine::orderMoves(const Position& position, MoveList& moves,
                        const std::optional<Move>& tableMove, int ply, std::int64_t* scores) const {
    const std::pair<std::optional<Move>, std::optional<Move>>* killers =
        ply < killerPlies ? &m_killers[static_cast<std::size_t>(ply)] : nullptr;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move& move = moves[i];
        // The bands put the table's move first, then captures, promotions without capture, killers
        // and the remaining quiet moves by history. Among captures the victim weighs most: with a
        // pawn at 100 and a queen at 900, pawn takes queen scores 108,990 and queen takes pawn
        // 100,910.
        if (tableMove && move == *tableMove) {
            scores[i] = 1'000'000;
            continue;
        }
        const int mover = kindAt(position, move.from);
        std::int64_t score = 0;
        if (position.board[move.to] != 0) {
            const int moverValue = mover == kingCode ? 0 : Evaluation::pieceValues[mover];
            score =
                100'000 + 10 * Evaluation::pieceValues[kindAt(position, move.to)] - moverValue / 10;
        } else if (mover == pawnCode && position.enPassant == move.to) {
            // What the capture formula gives for pawn takes pawn at a value of 100: 100,000 +
            // 1,000 - 10. The general branch cannot be used, as the target square is empty.
            score = 100'990;
        }
        if (move.promotion) {
            score += 90'000 + Evaluation::pieceValues[rawValue(*move.promotion)];
        }
        if (score == 0) {
            if (killers && killers->first == move) {
                score = 80'000;
            } else if (killers && killers->second == move) {
                score = 70'000;
            } else {
                score = m_historyScores[static_cast<std::size_t>(move.from * 64 + move.to)];
            }
        }
        scores[i] = score;
    }
}

void Engine::updateKillersAndHistory(const Move& move, int ply, int depth) {
    if (ply < killerPlies) {
        auto& killers = m_killers[static_cast<std::size_t>(ply)];
        // A move already in first place is left there; otherwise it would fill both slots and push
        // out the second killer.
        if (killers.first != move) {
            killers.second = killers.first;
            killers.first = move;
        }
    }
    // Squaring the depth favours cut-offs that saved more work: one at depth 6 adds 36, one at
    // depth 2 only 4.
    m_historyScores[static_cast<std::size_t>(move.from * 64 + move.to)] +=
        static_cast<std::int64_t>(depth) * depth;
}

int Engine::negamax(const Position& position, int depth, int alpha, int beta, int ply,
                    Kings kings) {
    if (enterNode()) {
        return 0;
    }
    int a = alpha;
    if (ply > 0) {
        if (isDrawOnPath(position) || position.isInsufficientMaterial()) {
            return 0;
        }
        // No line from here can do worse than being mated now or better than mating on the next
        // ply. At ply 4 that means -29996 and 29995, so a window outside these bounds is closed
        // without a search.
        a = std::max(a, ply - mateScore);
        if (a >= std::min(beta, mateScore - 1 - ply)) {
            return a;
        }
    }

    const Side mover = position.sideToMove;
    const Side opponent = opposite(mover);
    if (kings.toMove < 0) {
        kings = kingsOf(position);
    }
    const int ownKing = kings.toMove;
    const bool inCheck = position.isAttacked(ownKing, opponent);
    // Checks are searched one ply deeper, before the depth test, so a node in check does not drop
    // into quiescence at depth 0. As checks can follow one another, plyLimit is what ends such a
    // line.
    if (inCheck) {
        ++depth;
    }
    if (depth <= 0) {
        return quiescence(position, a, beta, ply, kings);
    }
    if (ply >= plyLimit) {
        return Evaluation::evaluateForSideToMove(position);
    }

    std::optional<Move> tableMove;
    TTEntry& slot = m_table[position.hash & m_tableMask];
    if (slot.flag != TTEntry::emptyFlag && slot.key == position.hash) {
        tableMove = unpackMove(slot.move);
        // The root never returns a stored score, so it always runs to the end and writes its own
        // slot, from which principalLine takes the move.
        if (ply > 0 && slot.depth >= depth) {
            const int s = scoreFromTable(slot.score, ply);
            if (slot.flag == flagExact || (slot.flag == flagUpper && s <= a) ||
                (slot.flag == flagLower && s >= beta)) {
                return s;
            }
        }
    }

    // If passing still keeps the score at beta, a real move should too. In check a pass would be
    // illegal, and with only pawns having to move may itself be the harm. The reply cannot pass
    // again: on the same board its evaluation is at most -beta, below its own bound of -beta + 1.
    if (ply > 0 && depth >= 3 && !inCheck && hasPieceBeyondPawns(position) &&
        Evaluation::evaluateForSideToMove(position) >= beta) {
        m_pathKeys.push_back(position.hash);
        const int v = -negamax(position.nullMove(), depth - 3, -beta, -beta + 1, ply + 1,
                               {kings.waiting, kings.toMove});
        m_pathKeys.pop_back();
        if (m_stopped) {
            return 0;
        }
        // A mate score found after a pass is not taken as proof; the node goes on to search its
        // real moves.
        if (v >= beta && v < mateThreshold) {
            return beta;
        }
    }

    MoveList moves;
    position.pseudoLegalMoves(moves, false);
    ScoreBuffer scoreBuffer(moves.size());
    std::int64_t* scores = scoreBuffer.data();
    orderMoves(position, moves, tableMove, ply, scores);
    m_pathKeys.push_back(position.hash);

    int best = -windowBound;
    std::optional<Move> bestMove;
    int n = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        prepareNext(moves.data(), scores, i, moves.size());
        const Move& move = moves[i];
        const Position child = position.applying(move);
        if (leavesKingAttacked(position, child, move, ownKing, inCheck)) {
            continue;
        }
        ++n;
        const bool quiet = !move.promotion && !isCaptureIn(position, move);
        const Kings childKings = kingsAfter(position, child, move, kings);
        int v = 0;
        if (n == 1) {
            v = -negamax(child, depth - 1, -beta, -a, ply + 1, childKings);
        } else {
            int reduction = 0;
            // Late quiet moves seldom turn out best, so the fourth to eighth legal moves lose one
            // ply and later ones two, unless they give check. At depth 3 the ninth goes straight
            // to quiescence: 3 - 1 - 2 = 0.
            if (quiet && depth >= 3 && !inCheck && n >= 4 &&
                !child.isAttacked(childKings.toMove, mover)) {
                reduction = n <= 8 ? 1 : 2;
            }
            // The one-point window only asks whether the move beats a. If it does, the move is
            // searched again at full depth, except when an unreduced search already reached beta.
            v = -negamax(child, depth - 1 - reduction, -a - 1, -a, ply + 1, childKings);
            if (!m_stopped && v > a && (reduction > 0 || v < beta)) {
                v = -negamax(child, depth - 1, -beta, -a, ply + 1, childKings);
            }
        }
        if (m_stopped) {
            m_pathKeys.pop_back();
            return 0;
        }
        if (v > best) {
            best = v;
            bestMove = move;
        }
        if (v > a) {
            if (v >= beta) {
                if (quiet) {
                    updateKillersAndHistory(move, ply, depth);
                }
                break;
            }
            a = v;
        }
    }
    m_pathKeys.pop_back();

    // Moves are only pseudo-legal, so mate and stalemate show up here, after each one has been
    // rejected. The ply term makes a quicker mate score higher for the winner.
    if (n == 0) {
        return inCheck ? ply - mateScore : 0;
    }

    // Compared with the alpha passed in, since a has risen by now: with a window of -50 to 50 and
    // a best of 20, a is 20 too, and the exact score would be marked an upper bound.
    const std::uint8_t flag = best >= beta ? flagLower : (best <= alpha ? flagUpper : flagExact);
    // Deeper nodes may have refilled this slot since it was read; the new result replaces whatever
    // is there, at any depth. An interrupted node has returned before this point, so its false
    // score is not kept.
    slot = TTEntry{position.hash, scoreToTable(best, ply),
                   static_cast<std::int8_t>(std::min(depth, storedDepthLimit)), flag,
                   packMove(bestMove)};
    return best;
}

int Engine::quiescence(const Position& position, int alpha, int beta, int ply, Kings kings) {
    if (enterNode()) {
        return 0;
    }
    if (kings.toMove < 0) {
        kings = kingsOf(position);
    }
    const int ownKing = kings.toMove;
    const bool inCheck = position.isAttacked(ownKing, opposite(position.sideToMove));
    int best = -windowBound;
    // Out of check the side may decline to capture, so the static score is a floor. In check there
    // is no such choice: all moves are generated, and finding none legal means mate.
    if (!inCheck) {
        const int stand = Evaluation::evaluateForSideToMove(position);
        alpha = std::max(alpha, stand);
        if (stand >= beta || ply >= plyLimit) {
            return stand;
        }
        best = alpha;
    }

    MoveList moves;
    position.pseudoLegalMoves(moves, !inCheck);
    ScoreBuffer scoreBuffer(moves.size());
    std::int64_t* scores = scoreBuffer.data();
    orderMoves(position, moves, std::nullopt, std::min(ply, storedDepthLimit), scores);

    int legal = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        prepareNext(moves.data(), scores, i, moves.size());
        const Move& move = moves[i];
        const Position child = position.applying(move);
        if (leavesKingAttacked(position, child, move, ownKing, inCheck)) {
            continue;
        }
        ++legal;
        const int v =
            -quiescence(child, -beta, -alpha, ply + 1, kingsAfter(position, child, move, kings));
        if (m_stopped) {
            return 0;
        }
        best = std::max(best, v);
        if (v > alpha) {
            if (v >= beta) {
                break;
            }
            alpha = v;
        }
    }
    if (inCheck && legal == 0) {
        return ply - mateScore;
    }
    return best;
}

std::vector<Move> Engine::principalLine(const Position& position) const {
    std::vector<Move> line;
    std::vector<std::uint64_t> seen;
    Position current = position;
    for (int step = 0; step < 12; ++step) {
        const TTEntry& slot = m_table[current.hash & m_tableMask];
        const std::optional<Move> move = unpackMove(slot.move);
        // A slot may since have been taken by another position, or its key may match by chance, so
        // both key and legality are checked. The seen list ends a line that repeats, and 12 moves
        // is the longest line given.
        if (slot.flag == TTEntry::emptyFlag || slot.key != current.hash || !move ||
            !current.isLegal(*move) ||
            std::find(seen.begin(), seen.end(), current.hash) != seen.end()) {
            break;
        }
        seen.push_back(current.hash);
        line.push_back(*move);
        current = current.applying(*move);
    }
    return line;
}

SearchResult Engine::search(const Position& position, int maxDepth,
                            std::span<const std::uint64_t> gameKeys, double timeLimitSeconds) {
    prepare(gameKeys, timeLimitSeconds);
    MoveList legal;
    position.legalMoves(legal);
    SearchResult result;
    if (legal.empty()) {
        result.score = position.isInCheck() ? -mateScore : 0;
        return result;
    }
    if (legal.size() == 1) {
        result.move = legal[0];
        result.score = Evaluation::evaluateForSideToMove(position);
        result.principalVariation = {legal[0]};
        return result;
    }

    // A legal fallback in case not even the first depth finishes. Later, result changes only after
    // a finished depth, so an interrupted one leaves the previous answer whole.
    result.move = legal[0];
    result.score = -windowBound;
    result.principalVariation = {legal[0]};
    int alpha = -windowBound;
    int beta = windowBound;
    for (int d = 1; d <= maxDepth; ++d) {
        int v = negamax(position, d, alpha, beta, 0, {});
        if (m_stopped) {
            break;
        }
        // A score on or outside the narrow window is only a bound. After 30 the next window is -20
        // to 80, and a result of 80 is searched again with the window fully open.
        if (v <= alpha || v >= beta) {
            v = negamax(position, d, -windowBound, windowBound, 0, {});
            if (m_stopped) {
                break;
            }
        }
        std::vector<Move> line = principalLine(position);
        if (!line.empty()) {
            result.move = line.front();
        }
        result.principalVariation = std::move(line);
        result.nodes = m_nodes;
        result.score = v;
        result.depth = d;
        if (std::abs(v) > deepeningStop) {
            break;
        }
        alpha = v - aspirationHalfWidth;
        beta = v + aspirationHalfWidth;
    }
    return result;
}

std::vector<std::pair<Move, int>> Engine::rootScores(const Position& position, int depth,
                                                     std::span<const std::uint64_t> gameKeys,
                                                     double timeLimitSeconds) {
    prepare(gameKeys, timeLimitSeconds);
    MoveList legal;
    position.legalMoves(legal);
    std::vector<std::pair<Move, int>> scores = scoreRootMoves(position, legal, depth);
    if (scores.empty() && m_stopped) {
        // Not one move was scored in time. The capture search of every move
        // takes milliseconds, so it runs to its end and the caller still has
        // every move to choose from.
        m_stopped = false;
        m_deadline = std::chrono::steady_clock::time_point::max();
        std::function<bool()> cancel = std::exchange(m_cancel, {});
        scores = scoreRootMoves(position, legal, 1);
        m_cancel = std::move(cancel);
    }
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return scores;
}

// The moves in generation order with their scores, up to the first whose
// search is interrupted: that one's score would be the 0 of a stopped search,
// so it is left out with every later move.
std::vector<std::pair<Move, int>> Engine::scoreRootMoves(const Position& position,
                                                         const MoveList& legal, int depth) {
    std::vector<std::pair<Move, int>> scores;
    scores.reserve(legal.size());
    for (const Move& move : legal) {
        const Position child = position.applying(move);
        m_pathKeys.push_back(position.hash);
        // Each move gets the full window, since a bound carried over from a better move would
        // leave only a bound for the others. The child is at ply 1, so a mate in one scores 29999.
        const int v = depth > 1 ? -negamax(child, depth - 1, -windowBound, windowBound, 1, {})
                                : -quiescence(child, -windowBound, windowBound, 1, {});
        m_pathKeys.pop_back();
        if (m_stopped) {
            break;
        }
        scores.emplace_back(move, v);
    }
    return scores;
}

} // namespace morvaint

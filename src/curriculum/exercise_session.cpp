/*
 * Runs a single exercise attempt by checking a learner move, handing it to the judge for the
 * exercise's goal, and returning feedback while updating the game, the status and the move count.
 * The move and mate goals refuse a wrong move and leave the game as it was, so the learner can
 * retry. The checkmate and promote goals keep each legal move and end the attempt through fail(),
 * which records the same text in the status and the feedback. While those two goals have moves
 * left, engineReply() plays the other side, so the learner is to move again when a submission
 * returns keepGoing.
 */
#include "curriculum/exercise_session.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/forced_search.h"

namespace morvaint {

namespace {

constexpr auto illegalText = "That move isn't legal here.";
constexpr auto outOfMovesCheckmateText =
    "Out of moves. The method matters more than speed; try again.";
constexpr auto outOfMovesPromoteText =
    "Out of moves. Try again with fewer pawn pushes and more king.";

// The judging searches look through only moves, so a forced recapture or king
// move cannot hide a lost queen or a mate; each uses an engine of its own.
SearchResult judgingSearch(const Game& game, int tableBits, int depth, double seconds) {
    Engine engine(tableBits);
    return searchThroughForcedMoves(engine, game.position, depth, game.positionKeys(), seconds);
}

} // namespace

// The position is read from m_exercise, not from the parameter, which has already been moved from.
// This relies on the declaration order in the header: m_exercise, then m_game, then m_learner,
// which takes the side to move in the start position.
ExerciseSession::ExerciseSession(Exercise exercise)
    : m_exercise(std::move(exercise)), m_game(m_exercise.position()),
      m_learner(m_game.position.sideToMove) {}

// The exercise does not change, so the new game has the same side to move and m_learner stays
// right. The count must return to zero, or the next attempt would begin with part of its move
// limit spent.
void ExerciseSession::reset() {
    m_game = Game(m_exercise.position());
    m_status = Status::playing();
    m_learnerMoves = 0;
}

ExerciseSession::Feedback ExerciseSession::submit(const Move& move) {
    // Once an attempt is solved or failed, further moves are refused here until reset() makes the
    // status playing again. The judges apply the move without checking it, so legality must be
    // settled first.
    if (m_status.kind() != Status::Kind::playing || m_game.position.sideToMove != m_learner ||
        !m_game.position.isLegal(move))
        return Feedback::tryAgain(illegalText);

    switch (m_exercise.goal.kind()) {
    case ExerciseGoal::Kind::move:
        return submitForMoveGoal(move);
    case ExerciseGoal::Kind::mate:
        return submitForMate(move);
    case ExerciseGoal::Kind::checkmate:
        return submitForCheckmate(move);
    case ExerciseGoal::Kind::promote:
        return submitForPromote(move);
    }
    return Feedback::tryAgain(illegalText);
}

ExerciseSession::Feedback ExerciseSession::submitForMoveGoal(const Move& move) {
    const std::vector<std::string>& accepted = m_exercise.goal.accepted();
    // Moves are compared as UCI text, so a promotion must match its piece letter too: with "e7e8q"
    // accepted, "e7e8n" is refused. A wrong move is never applied, so there is nothing to take
    // back.
    if (std::find(accepted.begin(), accepted.end(), move.uci()) != accepted.end()) {
        m_game.apply(move);
        m_status = Status::solved();
        return Feedback::solved();
    }
    return Feedback::tryAgain(m_exercise.teaching
                                  ? "Not quite. Read the hint and try again."
                                  : "Not the strongest. Look again: checks, captures, threats.");
}

ExerciseSession::Feedback ExerciseSession::submitForMate(const Move& move) {
    // The copy must be made before the move is applied, because takeBack restores the game from
    // it. takeBack also lowers the count, so a refused try costs the learner nothing.
    const Game before = m_game;
    const auto takeBack = [&](const char* text) {
        m_game = before;
        --m_learnerMoves;
        return Feedback::tryAgain(text);
    };

    m_game.apply(move);
    ++m_learnerMoves;
    const std::optional<GameResult> result = m_game.result();
    if (result && result->kind() == GameResult::Kind::checkmate) {
        m_status = Status::solved();
        return Feedback::solved();
    }
    // With a mate in 1, the first move leaves 1 - 1 = 0, so anything but checkmate is taken back
    // without a search. A game that ended in another way is taken back even when moves remain.
    const int movesLeft = m_exercise.goal.moves() - m_learnerMoves;
    if (movesLeft <= 0 || result)
        return takeBack("That doesn't mate. Look for a forcing move.");

    // Each remaining learner move adds two to the depth, one for the defender's reply and one for
    // the move itself, with two to spare: one move left gives depth 4, two give depth 6.
    const SearchResult search = judgingSearch(m_game, 16, 2 * movesLeft + 2, 4.0);
    const std::optional<int> mateIn = search.mateIn();
    // The defender is to move here, so a negative mateIn means the defender gets mated. With two
    // moves left, -2 is accepted and -3 is taken back, since that mate would come too late. The
    // reply found by the same search is then played.
    if (mateIn && *mateIn < 0 && -*mateIn <= movesLeft && search.move) {
        m_game.apply(*search.move);
        return Feedback::keepGoing(*search.move);
    }
    return takeBack("The mate slips away after that. Try a more forcing move.");
}

ExerciseSession::Feedback ExerciseSession::submitForCheckmate(const Move& move) {
    m_game.apply(move);
    ++m_learnerMoves;
    // The learner has just moved, so a checkmate here is the learner's own. Testing it before the
    // limit lets a mate on the last allowed move count as solved.
    if (const std::optional<GameResult> result = m_game.result()) {
        if (result->kind() == GameResult::Kind::checkmate) {
            m_status = Status::solved();
            return Feedback::solved();
        }
        if (result->kind() == GameResult::Kind::stalemate)
            return fail("Stalemate. The king had no move but wasn't in check. Give it air until "
                        "the final blow.");
        return fail(result->text());
    }
    // The count already includes this move. With a limit of 10, the ninth move still gets a reply
    // and the tenth fails the attempt if the game goes on.
    if (m_learnerMoves < m_exercise.goal.moves())
        return engineReply();
    return fail(outOfMovesCheckmateText);
}

ExerciseSession::Feedback ExerciseSession::submitForPromote(const Move& move) {
    m_game.apply(move);
    ++m_learnerMoves;
    const std::optional<GameResult> result = m_game.result();

    if (!move.promotion) {
        if (result)
            return fail(result->text());
        if (!learnerHasPawn())
            return fail("The pawn is gone. Keep your king in front of it.");
        if (m_learnerMoves < m_exercise.goal.moves())
            return engineReply();
        return fail(outOfMovesPromoteText);
    }

    // The limit is not checked here: the last allowed move may be the promotion.
    bool safe = result && result->kind() == GameResult::Kind::checkmate;
    // A promotion that gives mate needs no search. Otherwise the opponent is to move and the score
    // is from that side, so -300 or lower means the opponent stays well behind even after the best
    // reply found: -450 passes, -100 does not.
    if (!result) {
        const SearchResult search = judgingSearch(m_game, 14, 3, 1.0);
        safe = !search.move || search.score <= -300;
    }
    if (!safe)
        return fail("The new queen is lost at once. Control the queening square first.");
    m_status = Status::solved();
    return Feedback::solved();
}

// Called only while the learner has moves left, so a keepGoing from here always leaves room for
// another try at the goal.
ExerciseSession::Feedback ExerciseSession::engineReply() {
    Engine engine(16);
    const SearchResult search = engine.search(m_game.position, 6, m_game.positionKeys(), 1.2);
    if (!search.move)
        return fail("No reply.");
    m_game.apply(*search.move);
    // The defender moved last, so a game that ends here cannot be the learner's mate and counts as
    // a failed attempt.
    if (const std::optional<GameResult> result = m_game.result())
        return fail(result->text());
    // The reply may have captured the last pawn, so this test has to follow it. The checkmate goal
    // shares this method but does not depend on a pawn.
    if (m_exercise.goal.kind() == ExerciseGoal::Kind::promote && !learnerHasPawn())
        return fail("The pawn was captured. Keep your king in front of it.");
    return Feedback::keepGoing(*search.move);
}

// The status takes a copy of the text first; moving it into the feedback must come last, or the
// status would store a moved-from string.
ExerciseSession::Feedback ExerciseSession::fail(std::string text) {
    m_status = Status::failed(text);
    return Feedback::failed(std::move(text));
}

// The board holds pieces as signed numbers, so the pawn's value is multiplied by the learner's
// sign to look for pawns of that colour only.
bool ExerciseSession::learnerHasPawn() const {
    const int pawn = rawValue(PieceKind::pawn) * sign(m_learner);
    return std::find(m_game.position.board.begin(), m_game.position.board.end(), pawn) !=
           m_game.position.board.end();
}

} // namespace morvaint

#include "curriculum/exercise.h"

#include <cstdlib>
#include <utility>

#include "chess/position.h"

namespace morvaint {

ExerciseGoal::ExerciseGoal(Kind kind, std::vector<std::string> accepted, int moves)
    : m_kind(kind), m_accepted(std::move(accepted)), m_moves(moves) {}

ExerciseGoal ExerciseGoal::move(std::vector<std::string> accepted) {
    return ExerciseGoal(Kind::move, std::move(accepted), 0);
}

ExerciseGoal ExerciseGoal::mate(int n) {
    return ExerciseGoal(Kind::mate, {}, n);
}

ExerciseGoal ExerciseGoal::checkmate(int within) {
    return ExerciseGoal(Kind::checkmate, {}, within);
}

ExerciseGoal ExerciseGoal::promote(int within) {
    return ExerciseGoal(Kind::promote, {}, within);
}

Position Exercise::position() const {
    // Built-in FENs are checked by the content tests; a FEN that does not
    // read is a content defect, never a runtime condition to recover from.
    if (auto position = Position::fromFen(fen))
        return *std::move(position);
    std::abort();
}

} // namespace morvaint

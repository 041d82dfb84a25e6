#pragma once

#include <string>
#include <vector>

namespace morvaint {

class Position;

// What solves an exercise. A closed set of four cases; the unused payload of
// each case stays empty so that equality is simply field by field.
class ExerciseGoal {
public:
    enum class Kind { move, mate, checkmate, promote };

    // An empty `move` goal, so records holding a goal can be default-made.
    ExerciseGoal() = default;

    // The learner's first move must be one of `accepted` (coordinate text).
    [[nodiscard]] static ExerciseGoal move(std::vector<std::string> accepted);
    // Mate in at most `n` moves, every move keeping a forced mate.
    [[nodiscard]] static ExerciseGoal mate(int n);
    // Mate within `n` moves against the engine's defence.
    [[nodiscard]] static ExerciseGoal checkmate(int within);
    // Promote within `n` moves without losing the new piece at once.
    [[nodiscard]] static ExerciseGoal promote(int within);

    [[nodiscard]] Kind kind() const { return m_kind; }
    // Accepted moves of a `move` goal, in stored order; empty otherwise.
    [[nodiscard]] const std::vector<std::string>& accepted() const { return m_accepted; }
    // The move count of `mate`, `checkmate` and `promote`; 0 for `move`.
    [[nodiscard]] int moves() const { return m_moves; }

    friend bool operator==(const ExerciseGoal&, const ExerciseGoal&) = default;

private:
    ExerciseGoal(Kind kind, std::vector<std::string> accepted, int moves);

    Kind m_kind = Kind::move;
    std::vector<std::string> m_accepted;
    int m_moves = 0;
};

// One board exercise of a lesson. The position is stored as FEN text because
// the content is written by hand; every built-in FEN reads (tests check it).
struct Exercise {
    std::string id{};
    std::string prompt{};
    std::string fen{};
    ExerciseGoal goal{};
    std::string hint{};
    std::string explanation{};
    bool teaching = false;

    // The start position read from `fen`.
    [[nodiscard]] Position position() const;

    friend bool operator==(const Exercise&, const Exercise&) = default;
};

} // namespace morvaint

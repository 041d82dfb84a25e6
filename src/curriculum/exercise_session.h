#pragma once

#include <optional>
#include <string>

#include "chess/game.h"
#include "chess/move.h"
#include "chess/piece.h"
#include "curriculum/exercise.h"

namespace morvaint {

// One attempt at one exercise. It owns the game of the attempt, judges each
// learner move against the exercise's goal and lets the engine defend where
// the goal needs a defence. A plain value: copying a session copies its game,
// which is how the exercise screen runs a submission on a background thread
// and takes the updated copy back. `submit` may search for seconds, so it
// never runs on the main thread.
class ExerciseSession {
public:
    class Status {
    public:
        enum class Kind { failed, playing, solved };

        [[nodiscard]] static Status failed(std::string text) {
            return {Kind::failed, std::move(text)};
        }
        [[nodiscard]] static Status playing() { return {Kind::playing, {}}; }
        [[nodiscard]] static Status solved() { return {Kind::solved, {}}; }

        [[nodiscard]] Kind kind() const { return m_kind; }
        // The reason of a failed attempt; empty otherwise.
        [[nodiscard]] const std::string& text() const { return m_text; }

        friend bool operator==(const Status&, const Status&) = default;

    private:
        Status(Kind kind, std::string text) : m_kind(kind), m_text(std::move(text)) {}

        Kind m_kind;
        std::string m_text;
    };

    // What one submitted move led to.
    class Feedback {
    public:
        enum class Kind { keepGoing, tryAgain, failed, solved };

        // Accepted; the defender's reply (if any) is already played.
        [[nodiscard]] static Feedback keepGoing(std::optional<Move> reply) {
            return {Kind::keepGoing, reply, {}};
        }
        // Refused; the session is exactly as it was before the move.
        [[nodiscard]] static Feedback tryAgain(std::string text) {
            return {Kind::tryAgain, {}, std::move(text)};
        }
        [[nodiscard]] static Feedback failed(std::string text) {
            return {Kind::failed, {}, std::move(text)};
        }
        [[nodiscard]] static Feedback solved() { return {Kind::solved, {}, {}}; }

        [[nodiscard]] Kind kind() const { return m_kind; }
        [[nodiscard]] const std::optional<Move>& reply() const { return m_reply; }
        // The text of `tryAgain` and `failed`; empty otherwise.
        [[nodiscard]] const std::string& text() const { return m_text; }

        friend bool operator==(const Feedback&, const Feedback&) = default;

    private:
        Feedback(Kind kind, std::optional<Move> reply, std::string text)
            : m_kind(kind), m_reply(reply), m_text(std::move(text)) {}

        Kind m_kind;
        std::optional<Move> m_reply;
        std::string m_text;
    };

    // The exercise's FEN must read; every built-in one does.
    explicit ExerciseSession(Exercise exercise);

    // Judges one learner move and updates the session.
    Feedback submit(const Move& move);
    // A fresh game from the start position; the learner stays.
    void reset();

    [[nodiscard]] const Exercise& exercise() const { return m_exercise; }
    [[nodiscard]] const Game& game() const { return m_game; }
    [[nodiscard]] const Status& status() const { return m_status; }
    // Learner moves counted against the goal's limit (not for `move` goals).
    [[nodiscard]] int learnerMoves() const { return m_learnerMoves; }
    [[nodiscard]] Side learner() const { return m_learner; }

    friend bool operator==(const ExerciseSession&, const ExerciseSession&) = default;

private:
    Feedback submitForMoveGoal(const Move& move);
    Feedback submitForMate(const Move& move);
    Feedback submitForCheckmate(const Move& move);
    Feedback submitForPromote(const Move& move);
    // The defender's reply, searched and played.
    Feedback engineReply();
    Feedback fail(std::string text);
    [[nodiscard]] bool learnerHasPawn() const;

    Exercise m_exercise;
    Game m_game;
    Status m_status = Status::playing();
    int m_learnerMoves = 0;
    Side m_learner = Side::white;
};

} // namespace morvaint

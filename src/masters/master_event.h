#pragma once

#include <variant>

#include <QString>

#include "chess/piece.h"
#include "engine/move_review.h"

namespace morvaint {

// One moment the master is asked to speak about: the start of a game, a
// reviewed move of the student, the end of a game or a free question. The
// fields are facts the game controller computed, so that a model comments on
// what happened and invents nothing; the same value drives the built-in line
// when no model answers.
class MasterEvent {
public:
    struct GameStart {
        QString opponent;
        Side userSide = Side::white;
        bool trial = false;
    };
    struct UserMove {
        QString san;
        MoveReview review;
        QString moveText;
        QString fen; // the position after the move
    };
    struct GameOver {
        QString summary;
        QString outcome; // "win", "loss" or "draw" for the student
        QString stats;
        QString moveText;
    };
    struct Question {
        QString question;
        QString context;
    };
    using Case = std::variant<GameStart, UserMove, GameOver, Question>;

    MasterEvent(GameStart event) : m_case(std::move(event)) {}
    MasterEvent(UserMove event) : m_case(std::move(event)) {}
    MasterEvent(GameOver event) : m_case(std::move(event)) {}
    MasterEvent(Question event) : m_case(std::move(event)) {}

    [[nodiscard]] static MasterEvent gameStart(QString opponent, Side userSide, bool trial);
    [[nodiscard]] static MasterEvent userMove(QString san, MoveReview review, QString moveText,
                                              QString fen);
    [[nodiscard]] static MasterEvent gameOver(QString summary, QString outcome, QString stats,
                                              QString moveText);
    [[nodiscard]] static MasterEvent question(QString question, QString context);

    [[nodiscard]] const Case& value() const { return m_case; }

    // The user message sent to a model; the persona travels separately.
    [[nodiscard]] QString prompt() const;

    // The prompt of a free question, shared with Master::answer.
    [[nodiscard]] static QString questionPrompt(const QString& question, const QString& context);

private:
    Case m_case;
};

} // namespace morvaint

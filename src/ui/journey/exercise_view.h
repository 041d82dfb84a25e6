#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QColor>
#include <QSize>
#include <QCoroTask>

#include "chess/move.h"
#include "chess/position.h"
#include "curriculum/exercise.h"
#include "curriculum/exercise_session.h"
#include "game/environment.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

class BoardView;
class PrimaryButton;
class SecondaryButton;
class Spinner;
class TextLabel;

// The page on which the learner solves one exercise on a live board: a
// lesson's "Try it" exercise or a puzzle of the practice hub. Every move is
// judged off the main thread on a copy of the session; an accepted move
// stays on the board for a moment before the defender's reply; the teacher's
// card shows the prompt, the feedback, the hint and, once solved, the
// explanation. A solved exercise is recorded in the progress.
//
// Nothing cancels a judgement, also not leaving the page: a solution found
// after the page was left is still recorded (and `onSolved` still runs, so it
// must not reach into the page), while everything that belongs to the page
// (board, texts, sounds) is skipped. "Start over" drops the attempt in hand:
// its judgement or reply, when it comes back, touches nothing.
class ExerciseView : public ScrollPage {
    Q_OBJECT

public:
    // The learner's accepted move, shown while the defender's reply waits.
    struct Interim {
        Position position;
        Move move;
    };

    static constexpr int replyPauseMilliseconds = 600;

    ExerciseView(Environment environment, Exercise exercise, std::function<void()> onSolved = {},
                 QWidget* parent = nullptr);
    ~ExerciseView() override;

    // The board's side for a page of `area`: max(280, min(828, W − 32, H − 320)).
    [[nodiscard]] static int boardSide(QSize area);

    [[nodiscard]] const Exercise& exercise() const { return m_exercise; }
    // Absent when the exercise's position cannot be read.
    [[nodiscard]] const std::optional<ExerciseSession>& session() const { return m_session; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QColor tone() const { return m_tone; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool showsHint() const { return m_showHint; }
    [[nodiscard]] const std::optional<Interim>& interim() const { return m_interim; }

    [[nodiscard]] BoardView* board() const { return m_board; }
    [[nodiscard]] TextLabel* sideLabel() const { return m_side; }
    [[nodiscard]] Spinner* spinner() const { return m_spinner; }
    [[nodiscard]] TextLabel* messageLabel() const { return m_messageLabel; }
    [[nodiscard]] TextLabel* hintLabel() const { return m_hintLabel; }
    [[nodiscard]] SecondaryButton* hintButton() const { return m_hintButton; }
    [[nodiscard]] SecondaryButton* startOverButton() const { return m_startOverButton; }
    [[nodiscard]] PrimaryButton* continueButton() const { return m_continueButton; }

    // The board's move: judged in the background, then shown.
    void handleMove(const Move& move);
    void startOver();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Judged {
        ExerciseSession session;
        ExerciseSession::Feedback feedback;
    };
    // One go at the exercise, from the page's start or a start over. Shared
    // with the judgement in flight, which may outlive the page.
    struct Attempt {
        bool dropped = false;
    };

    QCoro::Task<> judge(ExerciseSession copy, Move move, bool capture);
    [[nodiscard]] bool isLeft() const;
    void showSolved();
    void dismiss();
    void setMessage(const QString& message, const QColor& tone);
    void refresh();
    void applySettings();
    [[nodiscard]] bool soundOn() const;

    Environment m_environment;
    Exercise m_exercise;
    std::function<void()> m_onSolved;
    std::optional<ExerciseSession> m_session;
    QString m_message;
    QColor m_tone;
    bool m_busy = false;
    bool m_showHint = false;
    std::optional<Interim> m_interim;
    std::shared_ptr<Attempt> m_attempt = std::make_shared<Attempt>();

    TextLabel* m_side;
    Spinner* m_spinner;
    BoardView* m_board;
    TextLabel* m_messageLabel;
    TextLabel* m_hintLabel;
    SecondaryButton* m_hintButton;
    SecondaryButton* m_startOverButton;
    PrimaryButton* m_continueButton;
};

} // namespace morvaint

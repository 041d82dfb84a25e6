/*
 * Plays one exercise on a board and shows how each of the learner's moves is judged. A move goes
 * from the board to handleMove(), which marks the page busy, and on to judge(), which submits it
 * to a copy of the session on a worker thread; the judged copy then becomes the page's session.
 * The state lives in members such as m_session, m_busy and m_interim, and refresh() brings the
 * widgets in line with them, so it has to follow a change. startOver() swaps the shared Attempt,
 * which tells a judgement still under way that its result is no longer wanted.
 */
#include "ui/journey/exercise_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QtConcurrent/qtconcurrenttask.h>
#include <QCoroFuture>

#include "app/app_model.h"
#include "app/sounds.h"
#include "engine/job_priority.h"
#include "ui/board/board_theme.h"
#include "ui/board/board_view.h"
#include "ui/journey/journey_parts.h"
#include "ui/kit/card.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/spinner.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

using JourneyParts::text;
using Kind = ExerciseSession::Feedback::Kind;

constexpr float chimeVolume = 0.5f;

} // namespace

ExerciseView::ExerciseView(Environment environment, Exercise exercise,
                           std::function<void()> onSolved, QWidget* parent)
    : ScrollPage(14, 16, parent), m_environment(std::move(environment)),
      m_exercise(std::move(exercise)), m_onSolved(std::move(onSolved)),
      m_side(new TextLabel(QString(),
                           TextLook(TextStyle::caption, Color::paperDim()).bold().tracked(1))),
      m_spinner(new Spinner(16)), m_board(new BoardView),
      m_messageLabel(new TextLabel(QString(), TextLook(TextStyle::body).serif())),
      m_hintLabel(new TextLabel(text(m_exercise.hint),
                                TextLook(TextStyle::callout, Color::paperDim()).serif().italic())),
      m_hintButton(new SecondaryButton(tr("Hint"))),
      m_startOverButton(new SecondaryButton(tr("Start over"))),
      m_continueButton(new PrimaryButton(tr("Continue"), Color::sage())) {
    setWindowTitle(text(m_exercise.id));
    // A position that cannot be read would stop the program inside the session.
    if (Position::fromFen(m_exercise.fen)) {
        m_session.emplace(m_exercise);
        setMessage(text(m_exercise.prompt), Color::paper());
    } else {
        // m_session stays empty here, and the other methods treat that as a page without an
        // exercise: refresh() disables the buttons, and moves and starting over are ignored.
        setMessage(tr("This exercise's position can't be read."), Color::ember());
    }

    auto* header = new QHBoxLayout;
    m_side->setWordWrap(false);
    header->addWidget(m_side);
    header->addStretch(1);
    header->addWidget(m_spinner);
    addLayout(header);

    m_board->setFixedSize(boardSide(size()), boardSide(size()));
    add(m_board, Qt::AlignHCenter);

    auto* card = new Card(16);
    card->contentLayout()->setSpacing(8);
    card->contentLayout()->addWidget(
        new TextLabel(tr("Master Kū"), TextLook(TextStyle::caption, Color::gold()).semibold()));
    card->contentLayout()->addWidget(m_messageLabel);
    card->contentLayout()->addWidget(m_hintLabel);
    add(card);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_hintButton->setSymbol(QStringLiteral("lightbulb"));
    m_startOverButton->setSymbol(QStringLiteral("arrow.counterclockwise"));
    buttons->addWidget(m_hintButton);
    buttons->addWidget(m_startOverButton);
    addLayout(buttons);
    add(m_continueButton);

    connect(m_board, &BoardView::moveChosen, this, &ExerciseView::handleMove);
    connect(m_hintButton, &QAbstractButton::clicked, this, [this] {
        m_showHint = true;
        refresh();
    });
    connect(m_startOverButton, &QAbstractButton::clicked, this, &ExerciseView::startOver);
    connect(m_continueButton, &QAbstractButton::clicked, this, &ExerciseView::dismiss);
    if (m_environment.app != nullptr) {
        connect(m_environment.app, &AppModel::settingsChanged, this, &ExerciseView::applySettings);
    }
    applySettings();
    refresh();
}

ExerciseView::~ExerciseView() = default;

int ExerciseView::boardSide(QSize area) {
    // The board takes the smallest of three limits but is never under 280. An area of 900 by 800
    // gives min(828, 868, 480) = 480; one of 300 by 500 would give 180 and is raised to 280.
    return std::max(280, std::min({828, area.width() - 32, area.height() - 320}));
}

void ExerciseView::resizeEvent(QResizeEvent* event) {
    ScrollPage::resizeEvent(event);
    const int side = boardSide(event->size());
    m_board->setFixedSize(side, side);
}

void ExerciseView::handleMove(const Move& move) {
    // One move at a time: none is taken while another is being judged or while the learner's last
    // move stands alone on the board before the reply.
    if (!m_session || m_busy || m_interim) {
        return;
    }
    m_busy = true;
    // Asked before the move is made, because afterwards the captured piece is no longer on its
    // square.
    const bool capture = m_session->game().position.isCapture(move);
    // Shows the spinner and takes the board out of the learner's hands before the judging starts.
    refresh();
    // The session is passed by value, so the page's own one stays at the position before the move
    // until the result is accepted.
    judge(*m_session, move, capture);
}

QCoro::Task<> ExerciseView::judge(ExerciseSession copy, Move move, bool capture) {
    // The page may be gone when the judgement comes back; the frame keeps
    // what a solution owes the progress, and touches the page only through
    // `self`.
    const QPointer<ExerciseView> self(this);
    // Shares the flag of the attempt this move belongs to; startOver() may give the page another
    // Attempt while this frame still holds the old one.
    const std::shared_ptr<const Attempt> attempt = m_attempt;
    const QPointer<AppModel> app(m_environment.app);
    const QString id = text(m_exercise.id);
    const std::function<void()> onSolved = m_onSolved;
    const GameTiming::Sleep sleep = m_environment.timing.sleep;
    // Taken before the copy is moved into the job, after which it must not be read here.
    const Position before = copy.game().position;
    // The session may search for seconds: never on the main thread.
    QFuture<Judged> job = QtConcurrent::task([copy = std::move(copy), move]() mutable {
                              ExerciseSession::Feedback feedback = copy.submit(move);
                              return Judged{std::move(copy), std::move(feedback)};
                          })
                              .withPriority(JobPriority::userInitiated)
                              .spawn();
    Judged judged = co_await job;
    // Tested before the result is looked at, so even a solving move counts for nothing once the
    // learner has started over.
    if (attempt->dropped) {
        co_return;
    }
    const ExerciseSession::Feedback& feedback = judged.feedback;
    // The page must both exist and still be in its navigation stack; either one failing means
    // nobody is looking at it.
    const bool shown = self && !self->isLeft();
    if (feedback.kind() == Kind::solved) {
        if (shown) {
            m_busy = false;
            // Taken over before the sounds, since the test for check below needs the position
            // after the move.
            m_session = std::move(judged.session);
            if (m_environment.sounds != nullptr) {
                m_environment.sounds->playMove(capture, m_session->game().position.isInCheck(),
                                               soundOn());
                m_environment.sounds->play(QStringLiteral("chime"), soundOn(), chimeVolume);
            }
            showSolved();
        }
        // Owed to the progress whether or not the page is still there.
        if (app) {
            app->markSolved(id);
        }
        // Called through the frame's copy, because m_onSolved goes away with the page.
        if (onSolved) {
            onSolved();
        }
        co_return;
    }
    if (!shown) {
        co_return;
    }
    m_busy = false;
    switch (feedback.kind()) {
    case Kind::tryAgain:
    case Kind::failed:
        // The judged session carries its new status with it, and refresh() reads that to decide
        // whether the board takes another move.
        m_session = std::move(judged.session);
        setMessage(text(feedback.text()), Color::ember());
        refresh();
        co_return;
    case Kind::solved: // recorded above
    case Kind::keepGoing:
        break;
    }

    // The move stands on the board for a moment before the defender answers.
    if (m_environment.sounds != nullptr) {
        m_environment.sounds->playMove(capture, false, soundOn());
    }
    // Rebuilt from the position before the move, so the learner's move can be shown without the
    // reply that the judged session already holds.
    const Position afterMove = before.applying(move);
    // m_busy is already false here, so it is m_interim that keeps further moves out during the
    // pause.
    m_interim = Interim{afterMove, move};
    setMessage(tr("Good."), Color::sage());
    refresh();
    // The sleep is held by this frame, not by the page, which may go meanwhile.
    co_await sleep(GameTiming::Duration(replyPauseMilliseconds));
    // A move that keeps going owes the progress nothing: a page gone or
    // started over meanwhile is simply left alone.
    if (attempt->dropped || !self || self->isLeft()) {
        co_return;
    }
    m_interim.reset();
    m_session = std::move(judged.session);
    if (const std::optional<Move>& reply = feedback.reply()) {
        if (m_environment.sounds != nullptr) {
            m_environment.sounds->playMove(false, m_session->game().position.isInCheck(),
                                           soundOn());
        }
        // The reply is written in notation from the position it is played in, which is the one
        // after the learner's move, not the session's current one.
        m_message = tr("Good. The reply is %1. Continue.").arg(text(afterMove.san(*reply)));
    }
    // Without a reply m_message still holds "Good." from before the pause, and only its colour
    // changes.
    setMessage(m_message, Color::paper());
    refresh();
}

bool ExerciseView::isLeft() const {
    // A page gone back from leaves its stack at once, before it is destroyed.
    const NavigationStack* stack = NavigationStack::of(this);
    // A page used outside a navigation stack cannot have been gone back from, so it counts as
    // present.
    if (stack == nullptr) {
        return false;
    }
    for (int i = 0; i < stack->depth(); ++i) {
        if (stack->page(i) == this) {
            return false;
        }
    }
    return true;
}

void ExerciseView::showSolved() {
    setMessage(text(m_exercise.explanation), Color::sage());
    refresh();
}

void ExerciseView::startOver() {
    if (!m_session) {
        return;
    }
    // Whatever is still being judged belongs to the attempt left behind.
    m_attempt->dropped = true;
    // A new object, not the old one with its flag cleared: a frame still waiting has to find its
    // own attempt dropped when it wakes.
    m_attempt = std::make_shared<Attempt>();
    // Cleared here because a dropped judgement returns without touching the page, which would
    // otherwise stay busy.
    m_busy = false;
    m_interim.reset();
    m_session->reset();
    m_showHint = false;
    setMessage(text(m_exercise.prompt), Color::paper());
    refresh();
}

void ExerciseView::dismiss() {
    NavigationStack* stack = NavigationStack::of(this);
    // Only the top page may pop; a click that arrives when another page is on top would otherwise
    // remove that one.
    if (stack != nullptr && stack->top() == this) {
        stack->pop();
    }
}

// Only stores the text and its colour; they appear at the next refresh().
void ExerciseView::setMessage(const QString& message, const QColor& tone) {
    m_message = message;
    m_tone = tone;
}

void ExerciseView::applySettings() {
    if (m_environment.app == nullptr) {
        return;
    }
    const Settings& settings = m_environment.app->settings();
    m_board->setTheme(BoardTheme::named(settings.boardTheme));
    m_board->setCoordinates(settings.coordinates);
    m_board->setLegalDots(settings.legalDots);
    m_board->setAutoQueen(settings.autoQueen);
}

void ExerciseView::refresh() {
    m_messageLabel->setPlainText(m_message);
    m_messageLabel->setColor(m_tone);
    m_spinner->setVisible(m_busy);
    if (!m_session) {
        m_side->setPlainText(QString());
        m_board->setUserSide(std::nullopt);
        m_hintLabel->hide();
        m_hintButton->setEnabled(false);
        m_startOverButton->setEnabled(false);
        m_continueButton->hide();
        return;
    }
    const ExerciseSession& session = *m_session;
    const Side learner = session.learner();
    const ExerciseSession::Status::Kind status = session.status().kind();
    const bool playing = status == ExerciseSession::Status::Kind::playing;
    m_side->setPlainText(learner == Side::white ? tr("White to move") : tr("Black to move"));
    // During the pause m_session still holds the position before the move, so the interim position
    // takes precedence.
    if (m_interim) {
        m_board->setPosition(m_interim->position, m_interim->move);
    } else {
        m_board->setPosition(session.game().position, session.game().lastMove());
    }
    m_board->setFlipped(learner == Side::black);
    // Without a user side the board accepts no moves, so a solved or failed exercise stays as it
    // is until the learner starts over.
    const bool takesMoves = !m_busy && !m_interim && playing;
    m_board->setUserSide(takesMoves ? std::optional(learner) : std::nullopt);
    // The wish for a hint outlasts a move, so the hint stays up through the exercise; it
    // disappears once play ends, and startOver() forgets it.
    m_hintLabel->setVisible(m_showHint && playing);
    m_hintButton->setEnabled(playing);
    m_continueButton->setVisible(status == ExerciseSession::Status::Kind::solved);
}

bool ExerciseView::soundOn() const {
    return m_environment.app != nullptr && m_environment.app->settings().sound;
}

} // namespace morvaint

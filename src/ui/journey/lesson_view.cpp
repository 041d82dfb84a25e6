/*
 * Lays out one lesson from top to bottom and keeps its changing parts in step with the app model.
 * The constructor creates the exercise rows, or the completion button when there are no exercises,
 * and then connects both of the model's signals to a single refresh. Each row leaves its board and
 * its mark in two lists ordered like the lesson's exercises, and the refresh relies on that order.
 * Questions take a separate path: the sheet receives an action that carries copies of the choice
 * and the lesson's context, so an answer still on its way doesn't need the page.
 */
#include "ui/journey/lesson_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "app/sounds.h"
#include "chess/position.h"
#include "masters/master.h"
#include "ui/board/board_theme.h"
#include "ui/board/board_view.h"
#include "ui/journey/journey_parts.h"
#include "ui/journey/journey_view.h"
#include "ui/journey/master_choice.h"
#include "ui/play/ask_master_sheet.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr float chimeVolume = 0.4f;
constexpr int smallBoardSide = 72;

using JourneyParts::text;

// Parameters are taken by value because a coroutine keeps them in its own frame until the answer
// arrives. Captures of a lambda would live in the closure instead, and end with it even while the
// question is waiting. The master is held by pointer only, so it must outlive the call.
QCoro::Task<QString> askAbout(Master* master, MasterChoice choice, QString context,
                              QString question) {
    co_return co_await master->answer(std::move(question), std::move(context), choice.provider,
                                      choice.model);
}

// The gold bar beside the key idea, as tall as the idea's text.
class IdeaBar : public QWidget {
public:
    IdeaBar() {
        setFixedWidth(3);
        // The width is fixed, but the height may grow, which lets the row's layout stretch the bar
        // to the height of the text beside it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Color::gold()); }
};

} // namespace

LessonView::LessonView(Environment environment, Lesson lesson, QWidget* parent)
    : ScrollPage(18, 20, parent), m_environment(std::move(environment)),
      m_lesson(std::move(lesson)) {
    setWindowTitle(tr("Lesson %1").arg(text(m_lesson.id)));

    add(new TextLabel(text(m_lesson.title), TextLook(TextStyle::largeTitle).serif().semibold()));

    auto* idea = new QWidget;
    auto* ideaRow = new QHBoxLayout(idea);
    ideaRow->setContentsMargins(0, 0, 0, 0);
    ideaRow->setSpacing(12);
    ideaRow->addWidget(new IdeaBar);
    ideaRow->addWidget(new TextLabel(text(m_lesson.idea),
                                     TextLook(TextStyle::title3, Color::gold()).serif().italic()),
                       1);
    add(idea);

    for (const std::string& paragraph : m_lesson.body) {
        auto* label = new TextLabel(
            text(paragraph),
            TextLook(TextStyle::body, Color::withOpacity(Color::paper(), 0.92)).serif());
        label->setExtraLineSpacing(4);
        add(label);
    }

    if (!m_lesson.exercises.empty()) {
        m_tryIt = new TextLabel(tr("Try it"), TextLook(TextStyle::headline));
        addSpacing(6);
        add(m_tryIt);
        // The rows are made in the order of the lesson's exercises, which is what lets the refresh
        // find an exercise by its row's index.
        for (const Exercise& exercise : m_lesson.exercises) {
            PlainButton* row = makeExerciseRow(exercise);
            add(row);
            m_exerciseRows.append(row);
        }
    }

    m_questionButton = new SecondaryButton(tr("Ask Master Kū about this"));
    m_questionButton->setSymbol(QStringLiteral("bubble.left.and.text.bubble.right"));
    connect(m_questionButton, &QAbstractButton::clicked, this, &LessonView::askQuestions);
    add(m_questionButton);

    // A lesson with exercises never gets this button; the pointer then stays null, and the refresh
    // tests for that.
    if (m_lesson.exercises.empty()) {
        m_completion = new PrimaryButton(QString(), Color::sage());
        m_completion->setSymbol(QStringLiteral("checkmark"));
        connect(m_completion, &QAbstractButton::clicked, this, &LessonView::completeLesson);
        add(m_completion);
    }

    if (m_environment.app != nullptr) {
        connect(m_environment.app, &AppModel::progressChanged, this, &LessonView::refresh);
        connect(m_environment.app, &AppModel::settingsChanged, this, &LessonView::refresh);
    }
    // Comes last, since it writes to the marks, boards and button created above.
    refresh();
}

LessonView::~LessonView() = default;

QString LessonView::goalText(const ExerciseGoal& goal) {
    // There is no default case, so a compiler can warn when a new kind has no text here. The empty
    // string after the switch serves only a value outside the listed kinds.
    switch (goal.kind()) {
    case ExerciseGoal::Kind::move:
        return tr("Find the move");
    case ExerciseGoal::Kind::mate:
        // One move is spelled out and larger numbers are shown as digits: 1 gives "Mate in one", 3
        // gives "Mate in 3".
        return goal.moves() == 1 ? tr("Mate in one") : tr("Mate in %1").arg(goal.moves());
    case ExerciseGoal::Kind::checkmate:
        return tr("Checkmate within %1 moves").arg(goal.moves());
    case ExerciseGoal::Kind::promote:
        return tr("Promote within %1 moves").arg(goal.moves());
    }
    return {};
}

QString LessonView::questionContext(const Lesson& lesson) {
    QStringList body;
    for (const std::string& paragraph : lesson.body) {
        body.append(text(paragraph));
    }
    // All three texts go into a single arg call. With chained calls, a "%2" that happened to stand
    // in the title would be taken for a placeholder and replaced by the next text.
    return QStringLiteral("A lesson titled \"%1\". Its key idea: %2 Lesson text: %3")
        .arg(text(lesson.title), text(lesson.idea), body.join(QLatin1Char(' ')));
}

PlainButton* LessonView::makeExerciseRow(const Exercise& exercise) {
    PlainButton* button = JourneyParts::cardRow(12);
    // The cast holds because cardRow gives its button a QHBoxLayout; a different layout there
    // would make it invalid.
    auto* row = static_cast<QHBoxLayout*>(button->layout());

    // Display only: always from White's side, nothing moves, a click opens the exercise.
    auto* board = new BoardView;
    board->setFixedSize(smallBoardSide, smallBoardSide);
    const std::optional<Position> position = Position::fromFen(exercise.fen);
    // An unreadable position leaves a default one on the board, so the row can be built in the
    // same way; the missing value is dealt with further down.
    board->setPosition(position.value_or(Position()));
    board->setFlipped(false);
    board->setUserSide(std::nullopt);
    board->setCoordinates(false);
    board->setLegalDots(true);
    board->setAutoQueen(false);
    row->addWidget(board, 0, Qt::AlignVCenter);

    // The two lines together in the middle of the row, beside the board.
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    words->addStretch(1);
    words->addWidget(new TextLabel(text(exercise.prompt), TextLook(TextStyle::subheadline)));
    words->addWidget(
        new TextLabel(goalText(exercise.goal), TextLook(TextStyle::caption, Color::paperDim())));
    words->addStretch(1);
    row->addLayout(words, 1);
    auto* mark = new SymbolView(QStringLiteral("chevron.right"), pixelSize(TextStyle::body),
                                Color::paperDim());
    row->addWidget(mark, 0, Qt::AlignVCenter);

    button->setAccessibleName(text(exercise.prompt));
    // Both appends come before the early return for an unreadable position. If such a row were
    // left out, the exercises after it would get the mark and theme meant for their neighbours.
    m_exerciseBoards.append(board);
    m_exerciseMarks.append(mark);
    if (!position) {
        // Its page could not set up the board; the row stays, but opens nothing.
        button->setEnabled(false);
        return button;
    }
    // The exercise is copied into the closure, so the page opened later doesn't depend on the
    // reference passed in here.
    JourneyParts::opens(button, [environment = m_environment, exercise] {
        return JourneyView::pageFor(environment, exercise);
    });
    return button;
}

// Serves the progress and the settings signal alike, so it sets everything anew instead of asking
// what changed. Solved marks are set in both directions: an exercise no longer in the progress
// gets its chevron back.
void LessonView::refresh() {
    if (m_environment.app == nullptr) {
        return;
    }
    const Progress& progress = m_environment.app->progress();
    const BoardTheme theme = BoardTheme::named(m_environment.app->settings().boardTheme);
    for (int i = 0; i < m_exerciseMarks.size(); ++i) {
        const Exercise& exercise = m_lesson.exercises[static_cast<std::size_t>(i)];
        const bool solved = progress.solvedExercises.contains(text(exercise.id));
        m_exerciseMarks[i]->setSymbol(solved ? QStringLiteral("checkmark.seal.fill")
                                             : QStringLiteral("chevron.right"));
        m_exerciseMarks[i]->setColor(solved ? Color::sage() : Color::paperDim());
        m_exerciseBoards[i]->setTheme(theme);
    }
    if (m_completion != nullptr) {
        const bool completed = progress.completedLessons.contains(text(m_lesson.id));
        m_completion->setText(completed ? tr("Lesson complete") : tr("I have taken this in"));
        // Once the lesson is in the progress the button is disabled, so a second click can't
        // complete it again or repeat the chime.
        m_completion->setEnabled(!completed);
    }
}

std::function<QCoro::Task<QString>(QString)> LessonView::askAction() const {
    Master* master = m_environment.master;
    // The choice is made when the action is created, not with each question: a change of master in
    // the settings applies from the next action, not to a sheet already open.
    const MasterChoice choice =
        m_environment.app != nullptr ? MasterChoice::of(*m_environment.app) : MasterChoice{};
    const QString context = questionContext(m_lesson);
    // Not a coroutine itself: the question's coroutine keeps copies of all it uses.
    return [master, choice, context](QString question) {
        return askAbout(master, choice, context, std::move(question));
    };
}

void LessonView::completeLesson() {
    AppModel* app = m_environment.app;
    if (app == nullptr) {
        return;
    }
    // One observed change, saved at once.
    Progress progress = app->progress();
    // The change is made on a copy and handed over whole, so the model's setter sees the new
    // progress as one step.
    progress.completedLessons.insert(text(m_lesson.id));
    app->setProgress(progress);
    if (m_environment.sounds != nullptr) {
        m_environment.sounds->play(QStringLiteral("chime"), app->settings().sound, chimeVolume);
    }
}

void LessonView::askQuestions() {
    // Only one sheet is open at a time, so a second click while it is showing does nothing.
    // Without an app model there are no settings from which to choose a master.
    if (m_questionSheet || m_environment.app == nullptr) {
        return;
    }
    m_questionSheet =
        AskMasterSheet::present(this, MasterChoice::of(*m_environment.app).provider, askAction());
    // Closed however it closes, it is no longer open (it is deleted later).
    connect(m_questionSheet, &Sheet::closed, this, [this] { m_questionSheet = nullptr; });
}

} // namespace morvaint

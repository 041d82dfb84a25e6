/*
 * Gathers the puzzles of all stages on one page, under a card of running totals, and opens a
 * puzzle when its tile is clicked. The constructor builds the card and the tiles first and keeps
 * pointers to the labels and tiles. Two updates then write into them, one for the progress and one
 * for the board theme, each run once at the start and again on its own signal. The page itself
 * records nothing: a solved puzzle comes back to it as a change in the app model's progress.
 */
#include "ui/journey/practice_hub_view.h"

#include <cmath>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "curriculum/curriculum.h"
#include "ui/board/board_theme.h"
#include "ui/board/board_view.h"
#include "ui/calm/library_view.h"
#include "ui/journey/exercise_view.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/palette.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/stats_card.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"

namespace morvaint {

PuzzleTile::PuzzleTile(Exercise exercise, QWidget* parent)
    : PlainButton(parent), m_exercise(std::move(exercise)), m_board(new BoardView(this)),
      m_seal(new SymbolView(QStringLiteral("checkmark.seal.fill"), pixelSize(TextStyle::caption),
                            Color::sage(), this)) {
    const QString id = QString::fromStdString(m_exercise.id);
    setText(id);
    setAccessibleName(id);
    setFixedWidth(side + 2 * margin);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Every built-in position reads; one that did not would show an empty
    // board and still open its exercise.
    const Position position = Position::fromFen(m_exercise.fen).value_or(Position{});
    m_board->setPosition(position);
    // The puzzle is seen from the side to move, so the board is turned when that is black.
    m_board->setFlipped(position.sideToMove == Side::black);
    m_board->setCoordinates(false);
    m_board->setLegalDots(true);
    m_board->setAutoQueen(false);
    m_board->setFixedSize(side, side);

    auto* idLabel = new TextLabel(id, TextLook(TextStyle::caption, Color::paperDim()).monospaced());
    idLabel->setWordWrap(false);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(8);
    caption->addWidget(idLabel, 0, Qt::AlignVCenter);
    caption->addStretch(1);
    caption->addWidget(m_seal, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(6);
    column->addWidget(m_board);
    column->addLayout(caption);
    // No fill; the radius rounds the focus ring like the board's corners.
    setBackground(QColor(), BoardView::cornerRadius + margin);
    // A new tile starts without its seal; the page sets the real state once all the tiles exist.
    setSolved(false);
}

void PuzzleTile::setSolved(bool solved) {
    m_seal->setVisible(solved);
}

PracticeHubView::PracticeHubView(Environment environment, QWidget* parent)
    : ScrollPage(18, 20, parent), m_environment(std::move(environment)) {
    setWindowTitle(QStringLiteral("Practice"));
    add(statsCard());
    add(new TextLabel(QStringLiteral("Puzzles from the path"),
                      TextLook(TextStyle::headline, Color::paper())));
    add(new TextLabel(QStringLiteral("Solve a few each day with a quiet mind. Patterns seen often "
                                     "are seen fast."),
                      TextLook(TextStyle::callout, Color::paperDim()).serif()));
    for (const Stage& stage : Curriculum::stages()) {
        const std::vector<Exercise> puzzles = puzzlesOf(stage);
        // A stage without lessons, or with teaching exercises only, gets no section, so no heading
        // stands above an empty strip.
        if (!puzzles.empty()) {
            add(stageSection(stage, puzzles));
        }
    }
    m_library = new SecondaryButton(QStringLiteral("Library: books and the calm checklist"));
    m_library->setSymbol(QStringLiteral("books.vertical"));
    connect(m_library, &SecondaryButton::clicked, this,
            [this] { NavigationStack::of(this)->push(new LibraryView(m_environment)); });
    add(m_library);

    // The environment must carry an app model here, because both updates read it directly.
    AppModel* app = m_environment.app;
    connect(app, &AppModel::progressChanged, this, &PracticeHubView::showProgress);
    connect(app, &AppModel::settingsChanged, this, &PracticeHubView::showTheme);
    // Both calls have to follow the building above: they write to the labels made by the stats
    // card and to the tiles collected by the stage sections.
    showProgress();
    showTheme();
}

// Returns copies in lesson order and leaves out the exercises marked as teaching. Of five
// exercises with two teaching ones, three become tiles, though all five still count in the card's
// total.
std::vector<Exercise> PracticeHubView::puzzlesOf(const Stage& stage) {
    std::vector<Exercise> puzzles;
    for (const Lesson& lesson : stage.lessons) {
        for (const Exercise& exercise : lesson.exercises) {
            if (!exercise.teaching) {
                puzzles.push_back(exercise);
            }
        }
    }
    return puzzles;
}

QWidget* PracticeHubView::statsCard() {
    auto* card = new StatsCard(TextStyle::title2);
    m_streak = card->addCell(QStringLiteral("day streak"));
    m_solved = card->addCell(QStringLiteral("solved"));
    m_minutes = card->addCell(QStringLiteral("minutes still"));
    return card;
}

QWidget* PracticeHubView::stageSection(const Stage& stage, const std::vector<Exercise>& puzzles) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The number is filled in first and the name last, so a percent sign in a name can't be taken
    // for a placeholder.
    column->addWidget(new TextLabel(QStringLiteral("Stage %1 \u00B7 %2")
                                        .arg(stage.id)
                                        .arg(QString::fromStdString(stage.zenName)),
                                    TextLook(TextStyle::subheadline, Color::gold()).semibold()));
    // The boards 12 apart; the tiles' margins make up the rest.
    auto* strip = new HorizontalStrip(12 - 2 * PuzzleTile::margin);
    for (const Exercise& exercise : puzzles) {
        auto* tile = new PuzzleTile(exercise);
        // The handler keeps its own copy of the exercise, since the list of puzzles passed in is
        // gone by the time of a click.
        connect(tile, &PuzzleTile::clicked, this, [this, exercise] { openExercise(exercise); });
        strip->add(tile);
        m_tiles.push_back(tile);
    }
    column->addWidget(strip);
    return section;
}

void PracticeHubView::showProgress() {
    const AppModel& app = *m_environment.app;
    const Progress& progress = app.progress();
    m_streak->setPlainText(QString::number(app.puzzleStreak()));
    // Teaching exercises count too, above and below the slash.
    m_solved->setPlainText(QStringLiteral("%1/%2")
                               .arg(progress.solvedExercises.size())
                               .arg(Curriculum::exercises().size()));
    // Only full minutes are shown: 119 seconds give 1, and 120 give 2.
    m_minutes->setPlainText(
        QString::number(static_cast<long long>(std::trunc(progress.meditationSeconds / 60))));
    // Each tile is set both ways, so a seal also goes away if its exercise is no longer among the
    // solved ones.
    for (PuzzleTile* tile : m_tiles) {
        tile->setSolved(
            progress.solvedExercises.contains(QString::fromStdString(tile->exercise().id)));
    }
}

// Kept apart from the progress, so a solved puzzle doesn't set the theme of every board again.
void PracticeHubView::showTheme() {
    const BoardTheme theme = BoardTheme::named(m_environment.app->settings().boardTheme);
    for (PuzzleTile* tile : m_tiles) {
        tile->board()->setTheme(theme);
    }
}

// The page must already be in a navigation stack when this runs. No callback for solving is
// passed, because the exercise page records the solution in the progress, and that signal brings
// the seals and totals up to date.
void PracticeHubView::openExercise(const Exercise& exercise) {
    NavigationStack::of(this)->push(new ExerciseView(m_environment, exercise));
}

} // namespace morvaint

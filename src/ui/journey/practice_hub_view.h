#pragma once

#include <vector>

#include "curriculum/exercise.h"
#include "curriculum/stage.h"
#include "game/environment.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

class BoardView;
class SecondaryButton;
class SymbolView;
class TextLabel;

// One puzzle of the practice hub: a small board of its position, drawn from
// the side to move, its id under it, and a seal once it is solved. The whole
// tile opens the exercise. A thin margin round the board and its caption
// holds the focus ring, so the ring covers neither.
class PuzzleTile : public PlainButton {
    Q_OBJECT

public:
    static constexpr int side = 130;
    static constexpr int margin = 4;

    explicit PuzzleTile(Exercise exercise, QWidget* parent = nullptr);

    [[nodiscard]] const Exercise& exercise() const { return m_exercise; }
    [[nodiscard]] BoardView* board() const { return m_board; }
    [[nodiscard]] SymbolView* seal() const { return m_seal; }
    void setSolved(bool solved);

private:
    Exercise m_exercise;
    BoardView* m_board;
    SymbolView* m_seal;
};

// The page of the Practice tab: the learner's streak, solved exercises and
// minutes of stillness, then every puzzle of the course grouped by stage as
// small boards that open the exercise page, and a link to the library. It
// changes nothing itself; the exercise page records a solution.
class PracticeHubView : public ScrollPage {
    Q_OBJECT

public:
    explicit PracticeHubView(Environment environment, QWidget* parent = nullptr);

    // The puzzles of a stage: its lessons' exercises in order, without the
    // teaching ones.
    [[nodiscard]] static std::vector<Exercise> puzzlesOf(const Stage& stage);

    [[nodiscard]] TextLabel* streakLabel() const { return m_streak; }
    [[nodiscard]] TextLabel* solvedLabel() const { return m_solved; }
    [[nodiscard]] TextLabel* minutesLabel() const { return m_minutes; }
    [[nodiscard]] const std::vector<PuzzleTile*>& tiles() const { return m_tiles; }
    [[nodiscard]] SecondaryButton* libraryLink() const { return m_library; }

private:
    QWidget* statsCard();
    QWidget* stageSection(const Stage& stage, const std::vector<Exercise>& puzzles);
    void showProgress();
    void showTheme();
    void openExercise(const Exercise& exercise);

    Environment m_environment;
    TextLabel* m_streak = nullptr;
    TextLabel* m_solved = nullptr;
    TextLabel* m_minutes = nullptr;
    std::vector<PuzzleTile*> m_tiles;
    SecondaryButton* m_library = nullptr;
};

} // namespace morvaint

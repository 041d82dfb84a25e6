#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QCoroTask>

#include "curriculum/exercise.h"
#include "curriculum/stage.h"
#include "game/environment.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/sheet.h"

namespace morvaint {

class BoardView;
class PlainButton;
class PrimaryButton;
class SecondaryButton;
class SymbolView;
class TextLabel;

// The reading page of one lesson: its title, key idea and paragraphs; for a
// lesson with exercises, "Try it" rows of small boards that open them; the
// question sheet in which the master answers about this lesson; and, for a
// lesson without exercises, the button that marks it as taken in. A lesson
// with exercises is completed by solving them all, not from here.
class LessonView : public ScrollPage {
    Q_OBJECT

public:
    LessonView(Environment environment, Lesson lesson, QWidget* parent = nullptr);
    ~LessonView() override;

    [[nodiscard]] const Lesson& lesson() const { return m_lesson; }

    // "Find the move", "Mate in one", "Mate in 2", "Checkmate within 12
    // moves", "Promote within 6 moves".
    [[nodiscard]] static QString goalText(const ExerciseGoal& goal);
    // What the master is told about the lesson with each question.
    [[nodiscard]] static QString questionContext(const Lesson& lesson);

    // The question sheet's action: each question goes with this lesson's
    // context to the master chosen now. It holds nothing of the page, so an
    // answer that arrives after the page has gone touches nothing.
    [[nodiscard]] std::function<QCoro::Task<QString>(QString)> askAction() const;

    // Marks the lesson as taken in, saves, and rings the chime.
    void completeLesson();
    // Opens the question sheet.
    void askQuestions();

    [[nodiscard]] bool asking() const { return m_questionSheet != nullptr; }
    [[nodiscard]] Sheet* questionSheet() const { return m_questionSheet; }
    [[nodiscard]] const QList<PlainButton*>& exerciseRows() const { return m_exerciseRows; }
    [[nodiscard]] BoardView* exerciseBoard(int index) const { return m_exerciseBoards.at(index); }
    [[nodiscard]] SymbolView* exerciseMark(int index) const { return m_exerciseMarks.at(index); }
    [[nodiscard]] TextLabel* tryItHeading() const { return m_tryIt; }
    [[nodiscard]] SecondaryButton* questionButton() const { return m_questionButton; }
    // Null for a lesson with exercises.
    [[nodiscard]] PrimaryButton* completionButton() const { return m_completion; }

private:
    void refresh();
    [[nodiscard]] PlainButton* makeExerciseRow(const Exercise& exercise);

    Environment m_environment;
    Lesson m_lesson;
    QPointer<Sheet> m_questionSheet;
    QList<PlainButton*> m_exerciseRows;
    QList<BoardView*> m_exerciseBoards;
    QList<SymbolView*> m_exerciseMarks;
    TextLabel* m_tryIt = nullptr;
    SecondaryButton* m_questionButton = nullptr;
    PrimaryButton* m_completion = nullptr;
};

} // namespace morvaint

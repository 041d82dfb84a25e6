#pragma once

#include <memory>

#include <QList>
#include <QPointer>

#include "curriculum/stage.h"
#include "game/environment.h"
#include "game/game_config.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/sheet.h"

namespace morvaint {

class GameModel;
class PlainButton;
class PrimaryButton;
class SymbolView;
class TabularLabel;
class TextLabel;

// The page of one stage: its names, koan and introduction, what it teaches,
// its breathing practice (in a sheet), its lessons with their state, the
// trial game against the stage's level and the reading list. It follows
// every change of the progress, so a lesson finished or a trial won shows
// here on the way back.
class StageView : public ScrollPage {
    Q_OBJECT

public:
    // The practice sheet never opens smaller than this.
    static constexpr QSize practiceMinimum{560, 680};

    StageView(Environment environment, Stage stage, QWidget* parent = nullptr);
    ~StageView() override;

    [[nodiscard]] const Stage& stage() const { return m_stage; }

    // The trial's game: against the stage's level as White, with the mindful
    // pause and a master that speaks but never plays, whatever the settings
    // say about those.
    [[nodiscard]] static GameConfig trialConfig(const Stage& stage, const AppModel& app);
    // Starts a fresh trial game and opens its game screen; the game is kept
    // until the learner goes back from that screen.
    void beginTrial();
    // Opens the stage's breathing practice in a sheet.
    void practise();

    [[nodiscard]] bool practicing() const { return m_practiceSheet != nullptr; }
    [[nodiscard]] Sheet* practiceSheet() const { return m_practiceSheet; }
    [[nodiscard]] const std::shared_ptr<GameModel>& trial() const { return m_trial; }

    [[nodiscard]] PlainButton* practiceButton() const { return m_practiceButton; }
    [[nodiscard]] const QList<PlainButton*>& lessonRows() const { return m_lessonRows; }
    [[nodiscard]] SymbolView* lessonState(int index) const { return m_lessonStates.at(index); }
    // Null for a lesson without exercises.
    [[nodiscard]] TabularLabel* lessonCount(int index) const { return m_lessonCounts.at(index); }
    [[nodiscard]] SymbolView* trialSeal() const { return m_trialSeal; }
    [[nodiscard]] TextLabel* trialTitle() const { return m_trialTitle; }
    [[nodiscard]] PrimaryButton* trialButton() const { return m_trialButton; }

private:
    void refresh();
    [[nodiscard]] PlainButton* makePracticeCard();
    [[nodiscard]] PlainButton* makeLessonRow(const Lesson& lesson);
    [[nodiscard]] QWidget* makeTrialCard();

    Environment m_environment;
    Stage m_stage;
    QPointer<Sheet> m_practiceSheet;
    std::shared_ptr<GameModel> m_trial;

    PlainButton* m_practiceButton = nullptr;
    QList<PlainButton*> m_lessonRows;
    QList<SymbolView*> m_lessonStates;
    QList<TabularLabel*> m_lessonCounts;
    SymbolView* m_trialSeal = nullptr;
    TextLabel* m_trialTitle = nullptr;
    PrimaryButton* m_trialButton = nullptr;
};

} // namespace morvaint

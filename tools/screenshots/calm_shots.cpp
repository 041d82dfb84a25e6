// The meditation page (empty and with sittings, wide and narrow, whole), a
// practice open in its sheet, and the practice hub with solved puzzles.

#include "tools/screenshots/shots.h"

#include "curriculum/curriculum.h"
#include "tools/screenshots/shot_models.h"
#include "ui/calm/meditate_view.h"
#include "ui/journey/practice_hub_view.h"
#include "ui/kit/navigation_stack.h"

namespace morvaint {

// Photographs the meditation page and the practice hub straight to image files, one block per set
// of models. Each block fills in progress first, then creates the page and puts it in a navigation
// stack. The stack is declared after the models, so it is destroyed before them. Within a block
// the same window is reused, so each shot starts from the state the previous one left.
void saveCalmShots(const QString& outDir) {
    {
        ShotModels models;
        auto* page = new MeditateView(models.environment);
        NavigationStack stack(page);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("meditate-empty"));
    }
    {
        ShotModels models;
        Progress progress;
        // 2820 seconds are 47 minutes, here spread over 12 sittings.
        progress.meditationSeconds = 2820;
        progress.meditationSessions = 12;
        models.app.setProgress(progress);
        auto* page = new MeditateView(models.environment);
        NavigationStack stack(page);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("meditate"));
        saveShot(shootWhole(stack, *page, 1100), outDir, QStringLiteral("meditate-whole"));
        saveShot(shootWhole(stack, *page, 520), outDir, QStringLiteral("meditate-narrow"));
        (void)shootWindow(stack, {1100, 860});
        // Opened only after the discarded shot above has asked for the 1100 by 860 window again,
        // as the one before it was 520 wide.
        page->open(MeditateView::breathPractices()[1]);
        // Gives the sheet 1.5 seconds to run before it is pictured.
        settleFor(1500);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("meditate-sheet"));
    }
    {
        ShotModels models;
        Progress progress;
        progress.solvedExercises = {"1.1a", "1.4a", "2.1a", "2.2a", "3.1a", "3.1b"};
        progress.puzzleStreakDays = {AppModel::dayFormatter().string(QDateTime::currentDateTime())};
        progress.meditationSeconds = 2820;
        models.app.setProgress(progress);
        auto* page = new PracticeHubView(models.environment);
        NavigationStack stack(page);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("practice"));
        saveShot(shootWhole(stack, *page, 1100), outDir, QStringLiteral("practice-whole"));
        saveShot(shootWhole(stack, *page, 520), outDir, QStringLiteral("practice-narrow"));
        // Settings are replaced as a whole, so the current ones are read first and only the theme
        // differs.
        Settings settings = models.app.settings();
        settings.boardTheme = QStringLiteral("walnut");
        models.app.setSettings(settings);
        saveShot(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("practice-walnut"));
    }
}

} // namespace morvaint

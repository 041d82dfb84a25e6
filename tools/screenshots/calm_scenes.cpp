// The meditation page (empty and with sittings, wide and narrow, whole), a
// practice open in its sheet, and the practice hub with solved puzzles.

#include "tools/screenshots/scenes.h"

#include "curriculum/curriculum.h"
#include "tools/screenshots/capture.h"
#include "tools/screenshots/scene_window.h"
#include "tools/screenshots/scene_world.h"
#include "tools/screenshots/shots.h"
#include "ui/calm/meditate_view.h"
#include "ui/journey/practice_hub_view.h"

namespace morvaint {

namespace {

// Brings the meditation page and the practice hub to a series of states and hands each one to the
// Capture, which decides what is done with it. Each scene builds its own world, so progress set
// for one does not show in another. The world is declared before the window and so outlives it.
// Progress is set before the page is created, while the board theme is changed under a page
// already showing.
void meditateScenes(Capture& capture) {
    {
        SceneWorld world;
        SceneWindow shot(capture, world.environment(), new MeditateView(world.environment()),
                         pageSize);
        capture.state(QStringLiteral("meditate-empty"), shot.window(),
                      {window(QStringLiteral("meditate-empty"))});
    }
    SceneWorld world;
    world.changeProgress([](Progress& progress) {
        progress.meditationSeconds = 2820;
        progress.meditationSessions = 12;
    });
    auto* page = new MeditateView(world.environment());
    SceneWindow shot(capture, world.environment(), page, pageSize);
    capture.state(QStringLiteral("meditate"), shot.window(),
                  windowAndWhole(QStringLiteral("meditate"), page));
    // Index 1 needs at least two breath practices in the list.
    page->open(MeditateView::breathPractices()[1]);
    capture.letRun(1500);
    capture.state(QStringLiteral("meditate-sheet"), shot.window(),
                  {window(QStringLiteral("meditate-sheet"))});
    // The sheet pointer may be null, so it is checked before the sheet is dismissed; the short
    // settling time follows before the window and world are destroyed.
    if (Sheet* sheet = page->sheet()) {
        sheet->dismiss();
    }
    settleFor(30);
}

void practiceHubScenes(Capture& capture) {
    SceneWorld world;
    world.changeProgress([](Progress& progress) {
        progress.solvedExercises = {"1.1a", "1.4a", "2.1a", "2.2a", "3.1a", "3.1b"};
        // Today's date goes through the app's own day formatter, so the stored text has the format
        // the app uses.
        progress.puzzleStreakDays = {AppModel::dayFormatter().string(QDateTime::currentDateTime())};
        progress.meditationSeconds = 2820;
    });
    auto* page = new PracticeHubView(world.environment());
    SceneWindow shot(capture, world.environment(), page, pageSize);
    capture.state(QStringLiteral("practice"), shot.window(),
                  windowAndWhole(QStringLiteral("practice"), page));
    world.change([](Settings& s) { s.boardTheme = QStringLiteral("walnut"); });
    capture.state(QStringLiteral("practice-walnut"), shot.window(),
                  {window(QStringLiteral("practice-walnut"))});
}

} // namespace

void calmScenes(Capture& capture) {
    meditateScenes(capture);
    practiceHubScenes(capture);
}

} // namespace morvaint

// The keyboard family: one control of each kind holding the focus after
// Tab presses, as a keyboard user meets it: a level tile, the colour picker,
// a switch and the primary button of the setup page; a control of the game
// screen and the resignation's Cancel; a stone of the path; the practice
// card and a lesson row of a stage; a theme tile, a link row and the text
// button of the settings page; a key field; a suggestion of the question
// sheet; and a tab of the shell.

#include "tools/screenshots/scenes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "curriculum/curriculum.h"
#include "game/game_model.h"
#include "tools/screenshots/capture.h"
#include "tools/screenshots/scene_window.h"
#include "tools/screenshots/scene_world.h"
#include "tools/screenshots/shots.h"
#include "ui/journey/journey_view.h"
#include "ui/journey/stage_view.h"
#include "ui/kit/confirmation_dialog.h"
#include "ui/kit/link_row.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/segmented_picker.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/toggle_row.h"
#include "ui/play/ask_master_sheet.h"
#include "ui/play/control_button.h"
#include "ui/play/game_view.h"
#include "ui/play/level_tile.h"
#include "ui/play/play_setup_view.h"
#include "ui/shell/masters_view.h"
#include "ui/shell/provider_key_section.h"
#include "ui/shell/root_view.h"
#include "ui/shell/settings_view.h"
#include "ui/shell/tab_bar.h"
#include "ui/shell/theme_tile.h"

namespace morvaint {

namespace {

QString named(const char* name) {
    return QStringLiteral("focus-") + QString::fromLatin1(name);
}

void pressKey(QWidget& window, int key) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = &window;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Presses Tab until `target` holds the focus, as a keyboard user gets there,
// then shows the state. A control Tab never reaches is what the scene missed.
void tabTo(Capture& capture, QWidget& window, QWidget* target, const char* name) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    settleFor(5);
    // A window gives its first control the focus by itself, without a ring;
    // a keyboard user comes back to it with Tab.
    if (target != nullptr && target->hasFocus()) {
        pressKey(window, Qt::Key_Backtab);
    }
    for (int press = 0; press < 120 && target != nullptr && !target->hasFocus(); ++press) {
        pressKey(window, Qt::Key_Tab);
    }
    if (target == nullptr || !target->hasFocus()) {
        capture.missed(named(name), QStringLiteral("the focus on its control"));
        return;
    }
    capture.letRun(60);
    capture.state(named(name), window, {{named(name), window.size()}});
}

void setupFocus(Capture& capture) {
    SceneWorld world;
    auto* page = new PlaySetupView(world.environment());
    SceneWindow shot(capture, world.environment(), page, pageSize);
    tabTo(capture, shot.window(), page->levelTiles().value(2), "level-tile");
    tabTo(capture, shot.window(), page->colourPicker(), "picker");
    tabTo(capture, shot.window(), page->mindfulPauseSwitch(), "switch");
    tabTo(capture, shot.window(), page->beginButton(), "begin");
}

void gameFocus(Capture& capture) {
    SceneWorld world;
    std::shared_ptr<GameModel> game = world.environment().newGame(SceneWorld::config(5));
    game->loadDemo();
    auto* view = new GameView(world.environment(), game);
    SceneWindow shot(capture, world.environment(), view, pageSize);
    tabTo(capture, shot.window(), view->control(GameView::Control::ask), "control");
    // Space on Resign asks; the question starts on Cancel.
    tabTo(capture, shot.window(), view->control(GameView::Control::resign), "resign");
    pressKey(shot.window(), Qt::Key_Space);
    auto* dialog = shot.window().findChild<ConfirmationDialog*>();
    if (dialog == nullptr || !dialog->cancelButton()->hasFocus()) {
        capture.missed(named("resign-cancel"), QStringLiteral("the question on Cancel"));
        return;
    }
    capture.letRun(60);
    capture.state(named("resign-cancel"), shot.window(),
                  {{named("resign-cancel"), shot.window().size()}});
    pressKey(shot.window(), Qt::Key_Escape);

    // The question sheet's first suggestion.
    tabTo(capture, shot.window(), view->control(GameView::Control::ask), "control");
    pressKey(shot.window(), Qt::Key_Space);
    auto* sheet = shot.window().findChild<AskMasterSheet*>();
    if (sheet == nullptr || sheet->suggestionButtons().isEmpty()) {
        capture.missed(named("suggestion"), QStringLiteral("the question sheet"));
        return;
    }
    tabTo(capture, shot.window(), sheet->suggestionButtons().front(), "suggestion");
}

void journeyFocus(Capture& capture) {
    SceneWorld world;
    // The first trial won, so the path has a second stone to Tab to.
    world.changeProgress([](Progress& progress) { progress.trialsWon = {1}; });
    {
        auto* page = new JourneyView(world.environment());
        SceneWindow shot(capture, world.environment(), page, pageSize);
        tabTo(capture, shot.window(), page->stoneLinks().value(0), "stone");
    }
    auto* page = new StageView(world.environment(), *Curriculum::stage(1));
    SceneWindow shot(capture, world.environment(), page, pageSize);
    tabTo(capture, shot.window(), page->practiceButton(), "practice-card");
    tabTo(capture, shot.window(), page->lessonRows().value(0), "lesson-row");
}

void settingsFocus(Capture& capture) {
    SceneWorld world;
    {
        auto* page = new SettingsView(world.environment());
        SceneWindow shot(capture, world.environment(), page, pageSize);
        shot.warmUp(capture);
        tabTo(capture, shot.window(), page->themeTiles().at(1), "theme-tile");
        tabTo(capture, shot.window(), page->mastersLink(), "link-row");
        tabTo(capture, shot.window(), page->resetButton(), "text-button");
    }
    auto* page = new MastersView(world.environment());
    SceneWindow shot(capture, world.environment(), page, pageSize);
    shot.warmUp(capture);
    ProviderKeySection* first = page->sections().empty() ? nullptr : page->sections().front();
    tabTo(capture, shot.window(), first != nullptr ? first->keyField() : nullptr, "key-field");
}

// The shell itself, its tabs over the first page.
void shellFocus(Capture& capture) {
    SceneWorld world;
    Environment shell = world.environment();
    shell.device = nullptr;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* root = new RootView(shell);
    layout->addWidget(root);
    window.resize(pageSize);
    window.show();
    settleFor(30);
    tabTo(capture, window, root->tabBar()->button(RootView::practice), "tab");
}

} // namespace

void focusScenes(Capture& capture) {
    setupFocus(capture);
    gameFocus(capture);
    journeyFocus(capture);
    settingsFocus(capture);
    shellFocus(capture);
}

} // namespace morvaint

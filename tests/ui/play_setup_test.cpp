/*
 * Runs the page on which a game is set up and checks what it stores, what it shows and which game
 * it opens. A test builds a harness, writes settings, keys or records through it, then shows the
 * page and drives it with real clicks and key presses. Results are read from three places: the
 * stored settings, the labels and tiles of the page, and the config of the game view that ends up
 * on top of the stack. Anything the page should find when it is built has to be stored before
 * that; the tests that store something later check that the page already on screen follows. Two
 * further paths are covered: the launch arguments that open a scripted game, and the layout at
 * several window sizes.
 */
#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

#include "app/app_model.h"
#include "game/game_model.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "play_layout_checks.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/segmented_picker.h"
#include "ui/kit/sheet.h"
#include "ui/kit/symbols.h"
#include "ui/kit/tabular_label.h"
#include "ui/kit/text_style.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"
#include "ui/kit/toggle_row.h"
#include "ui/play/game_view.h"
#include "ui/play/level_tile.h"
#include "ui/play/master_picker_sheet.h"
#include "ui/play/play_setup_view.h"
#include "ui/shell/main_window.h"
#include "ui/shell/morvaint_app.h"
#include "ui/shell/root_view.h"

using namespace morvaint;

namespace {

// Changes a copy of the settings and writes the whole copy back, so fields that `change` leaves
// alone keep their stored values.
void storeSettings(ScreenHarness& h, const std::function<void(Settings&)>& change) {
    Settings settings = h.app->settings();
    change(settings);
    h.app->setSettings(settings);
}

// A finished game whose date and outcome follow from `index`: a higher index is a later game, and
// even ones are won. Record 1 is dated nine days ago and lost, record 6 four days ago and won.
// Past 10 the date would lie in the future.
GameRecord record(int index) {
    GameRecord game;
    game.opponent = QStringLiteral("Opponent %1").arg(index);
    game.outcome = index % 2 == 0 ? "win" : "loss";
    game.summary = "Checkmate.";
    game.date = QDateTime::currentDateTime().addDays(-10 + index);
    return game;
}

// Searches the whole widget tree of the window and gives nullptr when no picker is there, which is
// how a test tells that the game began without asking.
MasterPickerSheet* openPicker(ShownPage& shown) {
    return shown.window().findChild<MasterPickerSheet*>();
}

} // namespace

// The class has no fields, and each slot that needs a harness builds its own, so no slot leans on
// what an earlier one stored.
class PlaySetupTest : public QObject {
    Q_OBJECT

private slots:
    void choicesAreStored();
    void onlyTheDeviceMaster();
    void severalMasters();
    void storedMasterWithoutKey();
    void unknownStoredLevel();
    void colours();
    void levelTileRating();
    void levelTileFocus();
    void pageWholeAtEverySize();
    void recentGames();
    void demoGame();
    void noDemoForOtherValues();
    void demoLaunchThroughTheWindow();
};

void PlaySetupTest::choicesAreStored() {
    ScreenHarness h;
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->windowTitle(), QString("Play"));
    QCOMPARE(page->levelTiles().size(), 8);
    // The default level is 2.
    QVERIFY(page->levelTiles()[1]->isSelected());
    QVERIFY(page->levelTiles()[1]->isChecked());

    // Tiles stand in level order from 1, so index 6 is level 7.
    QVERIFY(clickThrough(page->levelTiles()[6]));
    QCOMPARE(h.app->settings().lastLevel, 7);
    QVERIFY(page->levelTiles()[6]->isSelected());
    QVERIFY(!page->levelTiles()[1]->isSelected());
    QCOMPARE(page->blurbLabel()->plainText(), QString::fromStdString(Level::level(7).blurb));

    SegmentedPicker* colour = page->colourPicker();
    QTest::mouseClick(colour, Qt::LeftButton, {}, colour->segmentRect(2).center());
    QCOMPARE(h.app->settings().lastColour, 2);

    QVERIFY(clickThrough(page->mindfulPauseSwitch()));
    QCOMPARE(h.app->settings().mindfulPause, true);

    // The next start shows the stored choices.
    h.restartApp();
    // A second page is built because the first still shows the clicks made on it; only a new one
    // proves that the choices come back from storage.
    auto* again = new PlaySetupView(h.environment);
    ShownPage next(again);
    QVERIFY(again->levelTiles()[6]->isSelected());
    QCOMPARE(again->colourPicker()->currentIndex(), 2);
    QVERIFY(again->mindfulPauseSwitch()->isChecked());
}

void PlaySetupTest::onlyTheDeviceMaster() {
    ScreenHarness h;
    // Level 3 differs from the default of 2, so the config checked below can only have taken it
    // from the settings.
    storeSettings(h, [](Settings& s) {
        s.masterPlaysMoves = false;
        s.lastLevel = 3;
        s.mindfulPause = true;
    });
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->masterNameLabel()->plainText(), QString("Master: On-device model"));
    QCOMPARE(page->masterHintLabel()->plainText(),
             QString("Add ChatGPT, Claude, Gemini or DeepSeek keys in Settings to play them."));
    QCOMPARE(page->masterSymbol()->symbol(), symbol(Provider::apple));

    QVERIFY(clickThrough(page->beginButton()));
    QVERIFY(openPicker(shown) == nullptr);
    // The cast gives null if the setup page is still on top, so the check after it also proves
    // that the game was opened.
    auto* screen = qobject_cast<GameView*>(shown.top());
    QVERIFY(screen != nullptr);
    QCOMPARE(page->activeGame(), screen->model());
    const GameConfig& config = screen->model()->config();
    QCOMPARE(config.master, Provider::apple);
    QCOMPARE(config.masterPlaysMoves, false);
    QCOMPARE(config.level.id, 3);
    // No colour was stored in this test, so this is the side that the default colour gives.
    QCOMPARE(config.userSide, Side::white);
    QCOMPARE(config.mindfulPause, true);
    QVERIFY(!config.trialStage);
    // Nothing about the master was stored.
    QCOMPARE(h.app->settings().master, Provider::apple);
    QCOMPARE(h.app->settings().masterPlaysMoves, false);

    // Going back lets go of the game.
    QVERIFY(clickThrough(shown.stack().backButton()));
    settle();
    QCOMPARE(shown.top(), page);
    QVERIFY(!page->activeGame());
}

void PlaySetupTest::severalMasters() {
    ScreenHarness h;
    // Both keys are stored before the page is built. With them "Begin" leads to the picker instead
    // of straight to a game.
    h.storeKey(Provider::gemini, QStringLiteral("sk-g"));
    h.storeKey(Provider::deepseek, QStringLiteral("sk-d"));
    storeSettings(h, [](Settings& s) { s.masterPlaysMoves = true; });
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->masterHintLabel()->plainText(),
             QString("You'll choose your master before the game."));

    QVERIFY(clickThrough(page->beginButton()));
    MasterPickerSheet* picker = openPicker(shown);
    QVERIFY(picker != nullptr);
    // While the picker is open the setup page stays on top of the stack; the game comes only with
    // the picker's own button.
    QCOMPARE(shown.top(), page);
    QVERIFY(clickThrough(picker->row(Provider::gemini)));
    QVERIFY(clickThrough(picker->beginButton()));
    settle();

    // The choice is stored and the game plays with it.
    QCOMPARE(h.app->settings().master, Provider::gemini);
    QCOMPARE(h.app->settings().masterPlaysMoves, true);
    auto* screen = qobject_cast<GameView*>(shown.top());
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->model()->config().master, Provider::gemini);
    // No model was chosen here, so the config carries the provider's default one.
    QCOMPARE(screen->model()->config().model, Settings::defaultModel(Provider::gemini));
    QVERIFY(screen->model()->config().masterPlaysMoves);
    QCOMPARE(page->masterNameLabel()->plainText(), QString("Master: Gemini"));
}

void PlaySetupTest::storedMasterWithoutKey() {
    ScreenHarness h;
    // The stored master has no key: the name falls back to the on-device model, while the symbol
    // stays that of the stored provider.
    storeSettings(h, [](Settings& s) { s.master = Provider::anthropic; });
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->masterNameLabel()->plainText(), QString("Master: On-device model"));
    QCOMPARE(page->masterSymbol()->symbol(), symbol(Provider::anthropic));

    // A key saved elsewhere (raising the keys' version) names it at once.
    h.storeKey(Provider::anthropic, QStringLiteral("sk-a"));
    h.app->setKeysVersion(h.app->keysVersion() + 1);
    // Compared without settling first, so the label must have changed by the time setKeysVersion()
    // returns.
    QCOMPARE(page->masterNameLabel()->plainText(), QString("Master: Claude"));
}

void PlaySetupTest::unknownStoredLevel() {
    ScreenHarness h;
    // 42 matches none of the eight tiles, so none is selected. The blurb and the game both fall
    // back to level 1, not to the default level 2.
    storeSettings(h, [](Settings& s) { s.lastLevel = 42; });
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    for (const LevelTile* tile : page->levelTiles()) {
        QVERIFY(!tile->isSelected());
    }
    QCOMPARE(page->blurbLabel()->plainText(), QString::fromStdString(Level::level(1).blurb));
    QVERIFY(clickThrough(page->beginButton()));
    auto* screen = qobject_cast<GameView*>(shown.top());
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->model()->config().level.id, 1);
}

void PlaySetupTest::colours() {
    // The fixed seed gives the same draws on every run, so the bounds below cannot fail by chance
    // now and then.
    QRandomGenerator random(7);
    int white = 0;
    for (int i = 0; i < 1000; ++i) {
        QCOMPARE(PlaySetupView::sideFor(0, random), Side::white);
        QCOMPARE(PlaySetupView::sideFor(2, random), Side::black);
        white += PlaySetupView::sideFor(1, random) == Side::white ? 1 : 0;
    }
    // A fair draw gives about 500 of 1000 with a standard deviation near 16, so the limits lie
    // more than four deviations away on either side.
    QVERIFY2(white > 430 && white < 570, qPrintable(QString::number(white)));
    // A stored value outside the three is taken as Random too.
    bool both[2] = {false, false};
    // Slot 0 notes White and slot 1 Black. With 64 fair draws, missing one side entirely is
    // practically impossible.
    for (int i = 0; i < 64; ++i) {
        both[PlaySetupView::sideFor(5, random) == Side::white ? 0 : 1] = true;
    }
    QVERIFY(both[0] && both[1]);
}

void PlaySetupTest::levelTileRating() {
    ScreenHarness h;
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    for (const LevelTile* tile : page->levelTiles()) {
        // The rating in the page's own face (not the code face), in caption
        // size, its digits of one width.
        const auto* elo = tile->findChild<TabularLabel*>();
        QVERIFY(elo != nullptr);
        QCOMPARE(elo->plainText(), QString::number(tile->level().elo));
        QCOMPARE(elo->font().family(), textFont(TextStyle::caption).family());
        QCOMPARE(elo->font().pixelSize(), textFont(TextStyle::caption).pixelSize());
        QCOMPARE(elo->color(), Color::paperDim());
    }
}

void PlaySetupTest::levelTileFocus() {
    ScreenHarness h;
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    // Key presses and focusWidget() depend on the window being active, so this comes before any
    // focus step.
    QVERIFY(activate(shown.window()));
    LevelTile* selected = page->levelTiles()[1]; // the stored level, 2
    LevelTile* other = page->levelTiles()[4];
    QVERIFY(selected->isSelected() && !other->isSelected());
    // Both pictures are taken before Tab is pressed, to have the unfocused looks to compare with.
    const QImage plain = other->grab().toImage();
    const QImage chosen = selected->grab().toImage();

    // Tab reaches the tiles one by one.
    shown.window().setFocus(Qt::OtherFocusReason);
    // The limit of 20 presses ends the loop if Tab never reaches the tile; the comparison after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 20 && QApplication::focusWidget() != other; ++i) {
        press(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), other);
    const QImage focused = other->grab().toImage();
    // Focus shows as the kit's mist ring along the tile's edge, where the
    // chosen tile is sage; inside, the tile keeps the look of one not chosen.
    const int middle = focused.height() / 2;
    // Column 1 lies on the ring and column 6 inside it; half the height keeps both samples away
    // from the corners.
    QCOMPARE(focused.pixelColor(1, middle).rgb(), Color::mist().rgb());
    QVERIFY(plain.pixelColor(1, middle).rgb() != Color::mist().rgb());
    QVERIFY(chosen.pixelColor(1, middle).rgb() != Color::mist().rgb());
    QCOMPARE(focused.pixelColor(6, middle), plain.pixelColor(6, middle));
    QVERIFY(focused.pixelColor(6, middle) != chosen.pixelColor(6, middle));

    // Space chooses the focused level.
    QTest::keyClick(other, Qt::Key_Space);
    QCOMPARE(h.app->settings().lastLevel, other->level().id);
    QVERIFY(other->isSelected());
}

void PlaySetupTest::pageWholeAtEverySize() {
    ScreenHarness h;
    // Without a key "Begin" would open a game at once, and there would be no picker to measure.
    h.storeKey(Provider::anthropic, QStringLiteral("sk-a"));
    // Five records fill the recent games list to the most it shows, which makes the page as tall
    // as that list can.
    for (int i = 1; i <= 5; ++i) {
        h.app->record(record(i));
    }
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page, {1100, 785});
    // The page and the master picker over it, from the smallest window up.
    QVERIFY(clickThrough(page->beginButton()));
    auto* picker = openPicker(shown);
    QVERIFY(picker != nullptr);
    QVERIFY(clickThrough(picker->row(Provider::anthropic)));
    for (const QSize size :
         {QSize(1100, 785), QSize(640, 625), QSize(820, 625), QSize(1400, 925)}) {
        // The picker stays open through all the sizes, so one pass over the window measures it and
        // the page together. The widths shrink first and then grow, which tests the layout in both
        // directions. Settling and the short wait come before measuring, so that sizes still on
        // their way are not taken for faults.
        shown.window().resize(size);
        settle();
        QTest::qWait(20);
        const QStringList faults = layoutFaults(shown.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
}

void PlaySetupTest::recentGames() {
    ScreenHarness h;
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    QVERIFY(!page->showsRecentGames());

    // The records are added while the page is already shown, so the list has to appear without the
    // page being rebuilt.
    for (int i = 1; i <= 7; ++i) {
        h.app->record(record(i));
    }
    // Newest first, five of seven, shown at once.
    QVERIFY(page->showsRecentGames());
    const QStringList rows = page->recentGameRows();
    QCOMPARE(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // Row 0 is opponent 7 and row 4 is opponent 3; 1 and 2 drop out. Only the start of the row
        // is compared, which leaves the text after the last bar open.
        QVERIFY2(rows[i].startsWith(QString("vs Opponent %1 | Checkmate. | ").arg(7 - i)),
                 qPrintable(rows[i]));
    }
    // The opponent and the summary stand the default spacing apart.
    const auto labelReading = [page](const QString& text) {
        for (TextLabel* label : page->findChildren<TextLabel*>()) {
            if (label->plainText() == text) {
                return label;
            }
        }
        // The cast gives this return the same type as the one in the loop, which a lambda with a
        // deduced return type requires.
        return static_cast<TextLabel*>(nullptr);
    };
    const TextLabel* opponent = labelReading("vs Opponent 7");
    QVERIFY(opponent != nullptr);
    // Takes the second text label of the row, which relies on the order of its children; the next
    // check confirms that it is the summary.
    const TextLabel* summary = opponent->parentWidget()->findChildren<TextLabel*>().at(1);
    QCOMPARE(summary->plainText(), QString("Checkmate."));
    // QRect's bottom() is the last row inside the rectangle, hence the extra 1: a label at y 10
    // and 16 high has its bottom at 25, and a summary at y 34 gives 34 - 25 - 1 = 8. The
    // comparison is retried because the layout may still be settling.
    QTRY_COMPARE(summary->y() - opponent->geometry().bottom() - 1, 8);
}

void PlaySetupTest::demoGame() {
    ScreenHarness h({"morvaint", "-demoScreen", "game"});
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    // Nothing is clicked here: the page opens the game by itself, so the test waits for it.
    QTRY_VERIFY(qobject_cast<GameView*>(shown.top()) != nullptr);
    auto* screen = qobject_cast<GameView*>(shown.top());
    const GameModel& game = *screen->model();
    QCOMPARE(game.config().level.id, 5);
    QCOMPARE(game.config().userSide, Side::white);
    QCOMPARE(game.config().master, Provider::apple);
    QVERIFY(!game.config().mindfulPause);
    // Fourteen entries, one for each move by either side, so seven each.
    QCOMPARE(game.game().history.size(), std::size_t(14));
    // The scripted game is not started again: no greeting is asked for.
    settle();
    // Settling first gives a greeting the time to show up as a third message.
    QCOMPARE(game.messages().size(), 2);
    QVERIFY(!game.speaking());
    // Back on the page, the demo does not trap the user in it again.
    QVERIFY(clickThrough(shown.stack().backButton()));
    settle();
    QCOMPARE(shown.top(), page);
    // A repeated start could come a moment after the return, so the top is checked again after a
    // wait.
    QTest::qWait(20);
    QCOMPARE(shown.top(), page);
}

void PlaySetupTest::noDemoForOtherValues() {
    ScreenHarness h({"morvaint", "-demoScreen", "stage"});
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    // That nothing opens cannot be polled for, so the test gives the page a little time and then
    // looks.
    QTest::qWait(20);
    QCOMPARE(shown.top(), page);
}

void PlaySetupTest::demoLaunchThroughTheWindow() {
    ScreenHarness h({"morvaint", "-demoScreen", "game"});
    // Here the app builds its own window and page, so the launch arguments take the whole way from
    // the start to the game.
    MorvaintApp app(h.environment);
    MainWindow* window = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    RootView* root = window->rootView();
    QCOMPARE(root->tab(), int(RootView::play));
    NavigationStack* play = root->stack(RootView::play);
    // The setup page stays the root of the stack, with the game above it.
    QVERIFY(qobject_cast<PlaySetupView*>(play->root()) != nullptr);
    QTRY_VERIFY(qobject_cast<GameView*>(play->top()) != nullptr);
    const GameModel& game = *qobject_cast<GameView*>(play->top())->model();
    QCOMPARE(game.config().level.id, 5);
    QCOMPARE(game.game().history.size(), std::size_t(14));
    QCOMPARE(play->title(), QString("Game"));
}

QTEST_MAIN(PlaySetupTest)
#include "play_setup_test.moc"

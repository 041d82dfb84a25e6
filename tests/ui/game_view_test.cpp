#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVariantAnimation>
#include <QTest>
#include <QCoroTimer>

#include "app/app_model.h"
#include "chess/square.h"
#include "game/game_model.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "play_layout_checks.h"
#include "ui/board/board_view.h"
#include "ui/kit/confirmation_dialog.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/segmented_picker.h"
#include "ui/kit/sheet.h"
#include "ui/kit/symbol_label.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/play/ask_master_sheet.h"
#include "ui/play/breath_overlay.h"
#include "ui/play/control_button.h"
#include "ui/play/eval_bar.h"
#include "ui/play/game_view.h"
#include "ui/play/level_tile.h"
#include "ui/play/master_card.h"
#include "ui/play/move_strip.h"
#include "ui/play/play_setup_view.h"
#include "ui/play/player_bar.h"
#include "ui/play/result_sheet.h"

using namespace morvaint;
using Control = GameView::Control;

namespace {

GameConfig config(int level, Side side = Side::white) {
    GameConfig c;
    c.level = Level::level(level);
    c.userSide = side;
    return c;
}

// The title bar of a navigation stack takes this much of the window.
constexpr int titleBar = 44;

// The game screen's area in a window of the smallest size the program allows
// (640 × 700, less the menu bar, the tab bar and the title bar), the
// narrowest area that still takes the wide layout at that height, and the
// area at 820 × 700, where wrapped texts were once cut.
const QSize smallestArea(640, 581);
const QSize narrowestWideArea(669, 581);
const QSize mediumArea(820, 581);

// The controls under the board, in their row's order.
constexpr Control everyControl[] = {Control::hint, Control::takeBack, Control::ask, Control::flip,
                                    Control::resign};

// A game with moves and two messages, the second long enough to wrap.
std::shared_ptr<GameModel> demoGame(ScreenHarness& h) {
    GameConfig c = config(5);
    std::shared_ptr<GameModel> game = h.environment.newGame(c);
    game->loadDemo();
    return game;
}

struct Screen {
    std::shared_ptr<GameModel> game;
    GameView* view;
    ShownPage shown;

    Screen(ScreenHarness& h, const GameConfig& config, QSize area = {1100, 800})
        : Screen(h, h.environment.newGame(config), area) {}
    Screen(ScreenHarness& h, std::shared_ptr<GameModel> model, QSize area)
        : game(std::move(model)), view(new GameView(h.environment, game)),
          shown(view, area + QSize(0, titleBar)) {}

    // Resizes the window so the game screen gets `area`.
    void resizeTo(QSize area) {
        shown.window().resize(area + QSize(0, titleBar));
        if (!QTest::qWaitFor([&] { return view->size() == area; }, 5000)) {
            qWarning("the screen did not take its new size");
        }
        settle();
    }

    ControlButton* control(Control which) const { return view->control(which); }

    void tap(const char* square) const {
        BoardView* board = view->board();
        const QPointF at =
            board->boardRect().topLeft() + board->boardGeometry().centre(*Square::parse(square));
        QTest::mouseClick(board, Qt::LeftButton, {}, at.toPoint());
    }
    // The user's move by two taps on the board, once the board takes it.
    void move(const char* from, const char* to) const {
        if (!QTest::qWaitFor([this] { return view->board()->userSide().has_value(); }, 10000)) {
            qFatal("the board never took the move %s%s", from, to);
        }
        tap(from);
        tap(to);
    }
    TextButton* toolbarButton(QAction* action) { return shown.stack().toolbarButton(action); }
};

bool enabled(const Screen& s, Control which) {
    return s.control(which)->isEnabled();
}

} // namespace

class GameViewTest : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void textsWholeAtEverySize();
    void controlsShareTheRow_data();
    void controlsShareTheRow();
    void noFocusStopsWithoutKeys();
    void focusStaysAcrossTheLayouts();
    void titles();
    void opponentBar_data();
    void opponentBar();
    void materialAdvantage();
    void controlsWhileTheOpponentThinks();
    void controlsInATrial();
    void hint();
    void cloudMasterWithoutKey();
    void resignAndTheResult();
    void resignConfirmationGoesWhenTheGameEnds();
    void takeBackBeforeTheResultSheet();
    void evaluationBarFollowsTheSetting();
    void flip();
    void breathingOverlay();
    void blackUserGameOpensOnce();
    void wholeGameThroughTheWindow();
    void leavingWhileAnswerAndReplyPending();
};

void GameViewTest::layout_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("column");
    QTest::newRow("1200 x 800") << QSize(1200, 800) << true << 680;
    QTest::newRow("1100 x 760, by height") << QSize(1100, 760) << true << 640;
    QTest::newRow("1400 x 600, by width") << QSize(1400, 600) << true << 480;
    QTest::newRow("900 x 800") << QSize(900, 800) << false << 0;
    QTest::newRow("920 x 800, not above 1.15") << QSize(920, 800) << false << 0;
}

void GameViewTest::layout() {
    QFETCH(QSize, area);
    QFETCH(bool, wide);
    QFETCH(int, column);
    QCOMPARE(GameView::usesWideLayout(area), wide);
    ScreenHarness h;
    Screen s(h, config(1), area);
    QCOMPARE(s.view->size(), area);
    QCOMPARE(s.view->isWide(), wide);
    if (wide) {
        QCOMPARE(GameView::boardColumnWidth(area), column);
        QCOMPARE(s.view->boardColumn()->width(), column);
        QCOMPARE(s.view->board()->width(), column);
        // The panel stands to the right of the board column.
        QVERIFY(s.view->masterCard()->mapTo(s.view, QPoint()).x() > column);
    } else {
        // One column: the panel below the board, the opponent's bar right
        // under the title bar.
        QVERIFY(s.view->masterCard()->mapTo(s.view, QPoint()).y() >
                s.view->board()->mapTo(s.view, QPoint()).y() + s.view->board()->height());
        QCOMPARE(s.view->opponentBar()->mapTo(s.view, QPoint()).y(), 0);
    }
    QCOMPARE(s.view->board()->height(), s.view->board()->width());
    // Straight down to the narrowest window the program allows: the board's
    // fixed width in one layout never holds the window's size.
    s.shown.window().resize(QSize(640, 760));
    QTRY_COMPARE(s.view->width(), 640);
    QVERIFY(!s.view->isWide());
    QVERIFY(s.view->board()->width() < 640);
    // And back to the first size, with the same game.
    s.shown.window().resize(area + QSize(0, titleBar));
    QTRY_COMPARE(s.view->size(), area);
    QCOMPARE(s.view->isWide(), wide);
    QCOMPARE(s.view->model(), s.game);
}

void GameViewTest::textsWholeAtEverySize() {
    ScreenHarness h;
    Screen s(h, demoGame(h), {1100, 741});
    // The earlier message is shown too.
    QVERIFY(clickThrough(s.view->masterCard()->toggleButton()));
    QTRY_COMPARE(s.view->masterCard()->unfolding()->state(), QAbstractAnimation::Stopped);
    // Narrower and wider in turn, as a person drags the window's edge: each
    // wrapped text takes the lines its new width needs.
    for (const QSize area : {QSize(1100, 741), mediumArea, narrowestWideArea, smallestArea,
                             QSize(900, 581), mediumArea, QSize(1400, 881), smallestArea}) {
        s.resizeTo(area);
        const QStringList faults = layoutFaults(s.shown.window());
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1×%2: ").arg(area.width()).arg(area.height()) +
                            faults.join(QStringLiteral("; "))));
        QCOMPARE(s.view->masterCard()->earlierTexts().size(), 1);
    }
}

void GameViewTest::controlsShareTheRow_data() {
    QTest::addColumn<QSize>("area");
    QTest::newRow("820 wide") << mediumArea;
    QTest::newRow("narrowest wide") << narrowestWideArea;
    QTest::newRow("smallest window, narrow") << smallestArea;
    QTest::newRow("default") << QSize(1100, 741);
}

void GameViewTest::controlsShareTheRow() {
    QFETCH(QSize, area);
    ScreenHarness h;
    Screen s(h, demoGame(h), area);
    const ControlButton* first = s.control(Control::hint);
    const QWidget* panel = first->parentWidget();
    int right = -1;
    for (const Control which : everyControl) {
        const ControlButton* control = s.control(which);
        // Equal shares, "Take back" as wide as "Ask", its title whole.
        QVERIFY2(
            std::abs(control->width() - first->width()) <= 1,
            qPrintable(
                control->text() +
                QStringLiteral(" is %1 wide, Hint %2").arg(control->width()).arg(first->width())));
        QCOMPARE(control->height(), first->height());
        QVERIFY(control->height() >= control->heightForWidth(control->width()));
        QVERIFY(control->x() > right);
        right = control->geometry().right();
    }
    // The row fills the panel, and the panel its view.
    QCOMPARE(first->x(), 0);
    QCOMPARE(right, panel->width() - 1);
    QVERIFY(layoutFaults(s.shown.window()).isEmpty());
}

void GameViewTest::noFocusStopsWithoutKeys() {
    ScreenHarness h;
    Screen s(h, demoGame(h), {1100, 741});
    for (const QSize area : {QSize(1100, 741), smallestArea}) {
        s.resizeTo(area);
        QVERIFY(activate(s.shown.window()));
        s.control(Control::flip)->setFocus(Qt::TabFocusReason);
        // Round the whole window once: no stop on the scroll views or the
        // move strip, which act on no key; the controls are all reached.
        QSet<QWidget*> reached;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused != nullptr);
            QVERIFY2(qobject_cast<QScrollArea*>(focused) == nullptr, qPrintable(describe(focused)));
            QVERIFY(focused != s.view->moveStrip());
            reached << focused;
        }
        for (const Control which : everyControl) {
            QVERIFY(reached.contains(s.control(which)));
        }
    }
}

void GameViewTest::focusStaysAcrossTheLayouts() {
    // Narrowing the window past the wide layout moves the panels into the
    // scrolling column; the control a keyboard user is on keeps the focus.
    ScreenHarness h;
    Screen s(h, demoGame(h), {1100, 741});
    QVERIFY(activate(s.shown.window()));
    s.control(Control::resign)->setFocus(Qt::TabFocusReason);
    for (const QSize area : {smallestArea, QSize(1100, 741)}) {
        s.resizeTo(area);
        QVERIFY2(s.control(Control::resign)->hasFocus(),
                 qPrintable(describe(QApplication::focusWidget())));
    }
}

void GameViewTest::titles() {
    ScreenHarness h;
    Screen game(h, config(1));
    QCOMPARE(game.shown.stack().title(), QString("Game"));
    GameConfig trial = config(3);
    trial.trialStage = 6;
    Screen stage(h, trial);
    QCOMPARE(stage.shown.stack().title(), QString("Trial · Stage 6"));
}

void GameViewTest::opponentBar_data() {
    QTest::addColumn<Provider>("master");
    QTest::addColumn<bool>("playsMoves");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("Gemini plays") << Provider::gemini << true << "Gemini"
                                  << "sparkle";
    QTest::newRow("Gemini teaches") << Provider::gemini << false << "Crane · 1400"
                                    << "cpu";
    QTest::newRow("on-device") << Provider::apple << true << "Crane · 1400"
                               << "cpu";
}

void GameViewTest::opponentBar() {
    QFETCH(Provider, master);
    QFETCH(bool, playsMoves);
    ScreenHarness h;
    GameConfig c = config(5);
    c.master = master;
    c.masterPlaysMoves = playsMoves;
    Screen s(h, c);
    QTEST(s.view->opponentBar()->name(), "name");
    QTEST(s.view->opponentBar()->symbol(), "symbol");
    QCOMPARE(s.view->userBar()->name(), QString("You"));
    QCOMPARE(s.view->userBar()->symbol(), QString("person.fill"));
}

void GameViewTest::materialAdvantage() {
    ScreenHarness h;
    h.scriptOpponent({"Nc6", "Nxd4"});
    Screen s(h, config(1));
    s.move("e2", "e4");
    s.move("d2", "d4");
    QTRY_COMPARE(s.game->game().history.size(), std::size_t(4));
    // The opponent is a pawn up.
    QVERIFY(s.view->userBar()->advantageText().isEmpty());
    QCOMPARE(s.view->opponentBar()->advantageText(), QString("+1"));
    h.time.hold();
    // The user takes a knight, having lost a pawn: (320 − 100) / 100 = 2.
    s.move("d1", "d4");
    QCOMPARE(GameView::materialAdvantage(s.game->game(), Side::white), 2);
    QCOMPARE(s.view->userBar()->advantageText(), QString("+2"));
    QCOMPARE(s.view->opponentBar()->advantageText(), QString());
    QCOMPARE(s.view->opponentBar()->advantage(), -2);
    QCOMPARE(s.view->userBar()->captured(), (std::vector<Piece>{{PieceKind::knight, Side::black}}));
    QCOMPARE(s.view->opponentBar()->captured(),
             (std::vector<Piece>{{PieceKind::pawn, Side::white}}));
    h.time.release();
}

void GameViewTest::controlsWhileTheOpponentThinks() {
    ScreenHarness h;
    Screen s(h, config(1));
    QTRY_VERIFY(enabled(s, Control::hint));
    QVERIFY(!enabled(s, Control::takeBack));
    h.time.hold();
    s.move("e2", "e4");
    QVERIFY(s.game->thinking());
    QVERIFY(!enabled(s, Control::hint));
    QVERIFY(!enabled(s, Control::takeBack));
    QVERIFY(enabled(s, Control::ask));
    QVERIFY(enabled(s, Control::flip));
    QVERIFY(enabled(s, Control::resign));
    QVERIFY(s.view->opponentBar()->isThinking());
    QVERIFY(!s.view->userBar()->isThinking());
    // The board takes no input meanwhile.
    QVERIFY(!s.view->board()->userSide());
    s.tap("d2");
    QVERIFY(!s.view->board()->selected());

    h.time.release();
    QTRY_VERIFY(s.game->canMove());
    QVERIFY(enabled(s, Control::hint));
    QVERIFY(enabled(s, Control::takeBack));
    QVERIFY(!s.view->opponentBar()->isThinking());
    QCOMPARE(s.view->board()->userSide(), std::optional<Side>(Side::white));

    // Take back through its control.
    QVERIFY(clickThrough(s.control(Control::takeBack)));
    QCOMPARE(s.game->game().history.size(), std::size_t(0));
    QVERIFY(!enabled(s, Control::takeBack));
}

void GameViewTest::controlsInATrial() {
    ScreenHarness h;
    GameConfig trial = config(2);
    trial.trialStage = 2;
    Screen s(h, trial);
    QVERIFY(!enabled(s, Control::hint));
    s.move("e2", "e4");
    QTRY_VERIFY(s.game->canMove());
    QVERIFY(!enabled(s, Control::hint));
    QVERIFY(!enabled(s, Control::takeBack));
    QVERIFY(enabled(s, Control::resign));
}

void GameViewTest::hint() {
    ScreenHarness h;
    Screen s(h, config(1));
    QTRY_VERIFY(enabled(s, Control::hint) && !s.game->speaking());
    const qsizetype before = s.game->messages().size();
    QVERIFY(clickThrough(s.control(Control::hint)));
    QTRY_VERIFY(s.view->board()->hint().has_value());
    QCOMPARE(s.view->board()->hint(), s.game->hint());
    QTRY_COMPARE(s.view->masterCard()->messages().size(), before + 1);
    QVERIFY(s.view->masterCard()->latestText().startsWith("Consider "));
    // The user's move takes the arrow away.
    s.move("e2", "e4");
    QVERIFY(!s.view->board()->hint());
}

void GameViewTest::cloudMasterWithoutKey() {
    ScreenHarness h;
    GameConfig c = config(1);
    c.master = Provider::gemini;
    c.masterPlaysMoves = true;
    Screen s(h, c);
    QVERIFY(!s.view->moveSourceLabel()->isVisible());
    s.move("e2", "e4");
    // No key: the engine plays on and the side panel says why.
    QTRY_VERIFY(s.view->moveSourceLabel()->isVisible());
    QCOMPARE(s.view->moveSourceLabel()->textLabel()->plainText(), *s.game->moveSource());
    QVERIFY(s.game->moveSource()->endsWith(
        "The engine (Pebble) plays the rest of this game; check the key in Settings."));
    QCOMPARE(s.view->moveSourceLabel()->symbolView()->symbol(), QString("cpu"));
    s.move("d2", "d4");
    QTRY_VERIFY(s.game->moveSource()->startsWith("The engine (Pebble) is playing for Gemini"));
    // The user's next move clears the note.
    s.move("g1", "f3");
    QVERIFY(!s.view->moveSourceLabel()->isVisible());
}

void GameViewTest::resignAndTheResult() {
    ScreenHarness h;
    Screen s(h, config(1));
    QVERIFY(!s.view->resultAction()->isVisible());
    s.move("e2", "e4");
    QTRY_VERIFY(s.game->canMove());

    // Any way out of the confirmation but its button changes nothing.
    QVERIFY(clickThrough(s.control(Control::resign)));
    auto* dialog = s.shown.window().findChild<ConfirmationDialog*>();
    QVERIFY(dialog != nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle();
    QVERIFY(!s.game->game().isOver());

    QVERIFY(clickThrough(s.control(Control::resign)));
    dialog = s.shown.window().findChild<ConfirmationDialog*>();
    QCOMPARE(dialog->findChild<TextLabel*>()->plainText(), QString("Resign this game?"));
    QCOMPARE(dialog->actionButton()->text(), QString("Resign"));
    QVERIFY(clickThrough(dialog->actionButton()));
    QVERIFY(s.game->game().isOver());
    QCOMPARE(s.game->outcome(), QString("loss"));
    QVERIFY(!enabled(s, Control::resign));
    QVERIFY(enabled(s, Control::takeBack));
    QVERIFY(enabled(s, Control::ask));
    QVERIFY(s.view->resultAction()->isVisible());
    settle();
    QVERIFY(s.toolbarButton(s.view->resultAction()) != nullptr);

    // The result sheet opens by itself a moment later.
    QTRY_VERIFY(s.view->resultSheet() != nullptr);
    auto* result = s.view->resultSheet()->findChild<ResultSheet*>();
    QCOMPARE(result->headline(), QString("A lesson"));
    QVERIFY(clickThrough(result->lookButton()));
    settle();
    QVERIFY(s.view->resultSheet() == nullptr);
    QVERIFY(!s.game->showResult());
    QCOMPARE(s.shown.top(), s.view);

    // The toolbar's "Result" opens it again; Escape closes it.
    QVERIFY(clickThrough(s.toolbarButton(s.view->resultAction())));
    QVERIFY(s.view->resultSheet() != nullptr);
    QVERIFY(s.game->showResult());
    QTest::keyClick(s.view->resultSheet()->findChild<ResultSheet*>(), Qt::Key_Escape);
    settle();
    QVERIFY(s.view->resultSheet() == nullptr);
    QVERIFY(!s.game->showResult());
}

void GameViewTest::resignConfirmationGoesWhenTheGameEnds() {
    ScreenHarness h;
    h.scriptOpponent({"e5", "Qh4#"});
    Screen s(h, config(1));
    s.move("f2", "f3");
    QTRY_VERIFY(s.game->canMove());
    // The opponent's mating reply is on its way while the user asks to resign.
    h.time.hold();
    s.move("g2", "g4");
    QVERIFY(s.game->thinking());
    QVERIFY(clickThrough(s.control(Control::resign)));
    auto* dialog = s.shown.window().findChild<ConfirmationDialog*>();
    QVERIFY(dialog != nullptr);
    QPointer<Sheet> confirmation = dialog->sheet();
    h.time.release();
    QTRY_VERIFY(s.game->game().isOver());
    // Mated, not resigned, and nothing left to confirm.
    QCOMPARE(QString::fromStdString(s.game->game().result()->text()),
             QString("Checkmate. Black wins."));
    settle();
    QVERIFY(confirmation.isNull() || confirmation->isDismissed());
    QTRY_VERIFY(s.view->resultSheet() != nullptr);
    QVERIFY(s.shown.window().findChild<ConfirmationDialog*>() == nullptr);
}

void GameViewTest::takeBackBeforeTheResultSheet() {
    ScreenHarness h;
    h.scriptOpponent({"e5", "Nc6", "Nf6"});
    Screen s(h, config(1));
    s.move("e2", "e4");
    s.move("f1", "c4");
    s.move("d1", "h5");
    QTRY_VERIFY(s.game->canMove());
    // Mate, and take it back before the result sheet's moment has come.
    h.time.hold();
    s.move("h5", "f7");
    QVERIFY(s.game->game().isOver());
    QVERIFY(clickThrough(s.control(Control::takeBack)));
    QVERIFY(!s.game->game().isOver());
    h.time.release();
    QTRY_COMPARE(h.time.sleeping(), 0);
    QTest::qWait(20);
    settle();
    QVERIFY(s.view->resultSheet() == nullptr);
    QVERIFY(!s.game->showResult());
    QVERIFY(!s.view->resultAction()->isVisible());
    // Nor does a stale request open it over the running game.
    s.game->setShowResult(true);
    settle();
    QVERIFY(s.view->resultSheet() == nullptr);
}

void GameViewTest::evaluationBarFollowsTheSetting() {
    ScreenHarness h;
    Screen s(h, config(1));
    EvalBar* bar = s.view->evalBar();
    QVERIFY(!bar->isVisible());
    Settings settings = h.app->settings();
    settings.showEvaluation = true;
    h.app->setSettings(settings);
    QVERIFY(bar->isVisible());
    // Beside the board's leading edge, as tall as the board, 10 points out.
    const QRect board(s.view->board()->mapTo(s.view, QPoint()), s.view->board()->size());
    const QRect placed(bar->mapTo(s.view, QPoint()), bar->size());
    QCOMPARE(placed.left(), board.left() - 10);
    QCOMPARE(placed.width(), EvalBar::barWidth);
    QCOMPARE(placed.top(), board.top());
    QCOMPARE(placed.height(), board.height());
    s.move("e2", "e4");
    QTRY_COMPARE(s.game->reviews().size(), 1);
    QCOMPARE(bar->score(), s.game->evaluation());
}

void GameViewTest::flip() {
    ScreenHarness h;
    Screen s(h, config(1, Side::black));
    QVERIFY(s.view->board()->isFlipped());
    QVERIFY(clickThrough(s.control(Control::flip)));
    QVERIFY(!s.game->flipped());
    QVERIFY(!s.view->board()->isFlipped());
}

void GameViewTest::breathingOverlay() {
    ScreenHarness h;
    // Sleeps of the pause and of the overlay's breath wait; the reply does not.
    auto holding = std::make_shared<bool>(true);
    const GameTiming::Sleep virtualSleep = h.environment.timing.sleep;
    h.environment.timing.sleep = [holding, virtualSleep](GameTiming::Duration d) -> QCoro::Task<> {
        while (*holding && d >= GameTiming::Duration(2000)) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(2));
        }
        co_await virtualSleep(d);
    };
    GameConfig pausing = config(1);
    pausing.mindfulPause = true;
    Screen s(h, pausing);
    QVERIFY(s.view->breathOverlay() == nullptr);
    s.move("e2", "e4");
    QTRY_VERIFY(s.game->breathing());
    BreathOverlay* overlay = s.view->breathOverlay();
    QVERIFY(overlay != nullptr);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->text(), QString("breathe out"));
    QCOMPARE(overlay->geometry(), s.view->board()->geometry());
    QVERIFY(!s.view->board()->userSide());
    *holding = false;
    QTRY_VERIFY(!s.game->breathing());
    settle();
    QVERIFY(s.view->breathOverlay() == nullptr);
    QVERIFY(s.view->board()->userSide());
}

void GameViewTest::blackUserGameOpensOnce() {
    ScreenHarness h;
    h.time.hold();
    Screen s(h, config(1, Side::black));
    QTRY_VERIFY(s.game->thinking());
    // The screen leaves and comes back while the first reply is on its way.
    auto* other = new QWidget;
    s.shown.stack().push(other);
    settle();
    s.shown.stack().pop();
    settle();
    QCOMPARE(s.shown.top(), s.view);
    h.time.release();
    QTRY_COMPARE(s.game->game().history.size(), std::size_t(1));
    QTRY_VERIFY(!s.game->speaking());
    settle();
    // One greeting and one opening move, not two.
    QCOMPARE(s.game->messages().size(), 1);
    QCOMPARE(s.game->game().history.size(), std::size_t(1));
}

void GameViewTest::wholeGameThroughTheWindow() {
    ScreenHarness h;
    h.scriptOpponent({"e5", "Nc6", "Nf6"});
    auto* page = new PlaySetupView(h.environment);
    ShownPage shown(page);
    QVERIFY(!page->showsRecentGames());

    QVERIFY(clickThrough(page->levelTiles().front()));
    SegmentedPicker* colour = page->colourPicker();
    QTest::mouseClick(colour, Qt::LeftButton, {}, colour->segmentRect(0).center());
    QVERIFY(clickThrough(page->beginButton()));
    QPointer<GameView> view = qobject_cast<GameView*>(shown.top());
    QVERIFY(view != nullptr);
    QCOMPARE(view->model()->config().level.id, 1);

    const auto tap = [&view](const char* square) {
        BoardView* board = view->board();
        const QPointF at =
            board->boardRect().topLeft() + board->boardGeometry().centre(*Square::parse(square));
        QTest::mouseClick(board, Qt::LeftButton, {}, at.toPoint());
    };
    const std::pair<const char*, const char*> moves[] = {
        {"e2", "e4"}, {"f1", "c4"}, {"d1", "h5"}, {"h5", "f7"}};
    for (const auto& [from, to] : moves) {
        QTRY_VERIFY(view->board()->userSide().has_value());
        tap(from);
        tap(to);
    }
    QCOMPARE(view->model()->game().history.size(), std::size_t(7));
    QVERIFY(view->model()->game().isOver());
    QCOMPARE(view->moveStrip()->chipCount(), 7);

    // The result sheet, then the board, then the sheet again from the toolbar.
    QTRY_VERIFY(view->resultSheet() != nullptr);
    auto* result = view->resultSheet()->findChild<ResultSheet*>();
    QCOMPARE(result->headline(), QString("Victory"));
    QCOMPARE(result->resultText(), QString("Checkmate. White wins."));
    QVERIFY(clickThrough(result->lookButton()));
    settle();
    QVERIFY(view->resultSheet() == nullptr);
    QCOMPARE(shown.top(), view.data());
    QVERIFY(clickThrough(shown.stack().toolbarButton(view->resultAction())));
    QVERIFY(view->resultSheet() != nullptr);

    // "Done" leaves the game for the setup page, the game first among the recent ones.
    result = view->resultSheet()->findChild<ResultSheet*>();
    QVERIFY(clickThrough(result->doneButton()));
    settle();
    QVERIFY(view.isNull());
    QCOMPARE(shown.top(), page);
    QVERIFY(!page->activeGame());
    QVERIFY(page->showsRecentGames());
    QVERIFY2(page->recentGameRows().front().startsWith("vs Pebble · 400 | Checkmate. White wins."),
             qPrintable(page->recentGameRows().front()));
}

void GameViewTest::leavingWhileAnswerAndReplyPending() {
    ScreenHarness h;
    // An on-device model that lists itself and then keeps every answer to
    // itself, until it goes away.
    auto model = std::make_unique<TestHttpServer>();
    model->setHandler([](const TestHttpServer::Request& request) {
        if (request.target.endsWith("/v1/models")) {
            return TestHttpServer::modelAnswering(QString())(request);
        }
        TestHttpServer::Response silent;
        silent.silent = true;
        return silent;
    });
    Master master(Cloud::Client(h.keys, h.chat.baseUrl()), LocalModel(model->baseUrl()));
    h.environment.master = &master;
    h.environment.gameServices.master = &master;

    auto* root = new QWidget;
    ShownPage shown(root);
    std::shared_ptr<GameModel> game = h.environment.newGame(config(1));
    QPointer<GameView> view = new GameView(h.environment, game);
    shown.stack().push(view);
    QTRY_VERIFY(game->speaking()); // the greeting is awaited

    // A reply pending…
    h.time.hold();
    QTRY_VERIFY(view->board()->userSide().has_value());
    const auto tap = [&view](const char* square) {
        BoardView* board = view->board();
        const QPointF at =
            board->boardRect().topLeft() + board->boardGeometry().centre(*Square::parse(square));
        QTest::mouseClick(board, Qt::LeftButton, {}, at.toPoint());
    };
    tap("e2");
    tap("e4");
    QVERIFY(game->thinking());

    // … and an answer pending in the question sheet, which is then closed.
    QVERIFY(clickThrough(view->control(Control::ask)));
    QPointer<Sheet> sheet = view->askSheet();
    QVERIFY(sheet != nullptr);
    auto* ask = sheet->findChild<AskMasterSheet*>();
    QTest::keyClicks(ask->questionField(), "What now?");
    QTest::keyClick(ask->questionField(), Qt::Key_Return);
    QVERIFY(ask->isWaiting());
    QTRY_VERIFY(model->requests().size() >= 3);
    NavigationStack* sheetStack = NavigationStack::of(ask);
    QVERIFY(clickThrough(sheetStack->toolbarButton(ask->actions().front())));
    settle();
    QVERIFY(sheet.isNull());

    // Leaving the game while both are under way.
    QVERIFY(clickThrough(shown.stack().backButton()));
    settle();
    QVERIFY(view.isNull());

    // The work ends on the controller alone: the reply is still played.
    h.time.release();
    model.reset();
    QTRY_COMPARE(game->game().history.size(), std::size_t(2));
    QTRY_VERIFY(!game->speaking() && !game->thinking() && game->reviews().size() == 1);
    std::weak_ptr<GameModel> weak = game;
    game.reset();
    QTRY_VERIFY(weak.expired());
}

QTEST_MAIN(GameViewTest)
#include "game_view_test.moc"

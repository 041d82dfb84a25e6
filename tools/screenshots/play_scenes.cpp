// The Play tab: the setup page with one master and with several (and its
// recent games), the master picker, the game screen wide and narrow in the
// middle of a game (messages, marks, the evaluation bar, the opponent
// thinking, the master's earlier words, the breathing pause) and asking
// whether to resign, the result sheet after a won trial and after a lost
// game, and the question sheet with two exchanges.

#include "tools/screenshots/scenes.h"

#include "game/game_model.h"
#include "tools/screenshots/capture.h"
#include "tools/screenshots/scene_window.h"
#include "tools/screenshots/scene_world.h"
#include "tools/screenshots/shots.h"
#include "ui/kit/confirmation_dialog.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/play/ask_master_sheet.h"
#include "ui/play/control_button.h"
#include "ui/play/game_view.h"
#include "ui/play/master_card.h"
#include "ui/play/master_picker_sheet.h"
#include "ui/play/play_setup_view.h"

namespace morvaint {

namespace {

using Duration = GameTiming::Duration;

const QSize narrowSize(640, 900);

// The notation is read against the current position, so "Bb3" means whichever bishop can go there
// now. Text that gives no move is dropped without a word, and only a later wait that is never met
// will show it.
void play(GameModel& game, const char* san) {
    const std::optional<Move> move = game.game().position.parseMove(san);
    if (move) {
        game.userMove(move->from, move->to, move->promotion);
    }
}

// Plays the user's moves, each once the game takes one.
void playMoves(Capture& capture, const QString& scene, GameModel& game,
               std::initializer_list<const char*> sans) {
    // Each move waits for the game to be ready, because its notation makes sense only after the
    // opponent's reply. With "e4" and then "Bc4", the bishop move is read once Black has answered;
    // any earlier it would be Black's turn.
    for (const char* san : sans) {
        reach(capture, scene, QStringLiteral("the turn to play ") + QString::fromLatin1(san),
              [&] { return game.canMove(); });
        play(game, san);
    }
}

void setupScenes(Capture& capture) {
    {
        SceneWorld world;
        SceneWindow shot(capture, world.environment(), new PlaySetupView(world.environment()),
                         pageSize);
        capture.state(QStringLiteral("play-setup"), shot.window(),
                      {window(QStringLiteral("play-setup")),
                       window(QStringLiteral("play-setup-narrow"), narrowSize)});
    }
    // Keys, settings and recorded games are all in place before the page is made, so its first
    // layout already shows them.
    SceneWorld world;
    world.addKey(Provider::anthropic);
    world.addKey(Provider::gemini);
    world.change([](Settings& s) {
        s.lastLevel = 5;
        s.lastColour = 1;
        s.mindfulPause = true;
        s.master = Provider::anthropic;
    });
    world.recordGames();
    auto* page = new PlaySetupView(world.environment());
    SceneWindow shot(capture, world.environment(), page, pageSize);
    capture.state(QStringLiteral("play-setup-masters"), shot.window(),
                  {window(QStringLiteral("play-setup-masters"))});
    // With more than one master to choose from, this brings up the picker over the page instead of
    // going straight to a game.
    page->begin();
    capture.letRun(80);
    capture.state(QStringLiteral("play-picker"), shot.window(),
                  {window(QStringLiteral("play-picker"))});
    // The picker is looked up by type in the window's tree and is null if it never opened. That is
    // reported as missed, which makes the program exit with 1, yet the images below are still
    // taken.
    if (auto* picker = shot.window().findChild<MasterPickerSheet*>()) {
        picker->row(Provider::anthropic)->click();
    } else {
        capture.missed(QStringLiteral("play-picker-cloud"), QStringLiteral("the master picker"));
    }
    capture.letRun(80);
    capture.state(QStringLiteral("play-picker-cloud"), shot.window(),
                  {window(QStringLiteral("play-picker-cloud")),
                   window(QStringLiteral("play-picker-narrow"), narrowSize)});
}

// The demo game with one more move played, its review in and the opponent
// still thinking over its reply; then the question whether to resign.
void gameScenes(Capture& capture) {
    {
        SceneWorld world;
        world.change([](Settings& s) { s.showEvaluation = true; });
        std::shared_ptr<GameModel> game = world.environment().newGame(SceneWorld::config(5));
        game->loadDemo();
        auto* view = new GameView(world.environment(), game);
        SceneWindow shot(capture, world.environment(), view, pageSize);
        // Held after the demo is loaded and the window is up, but before the move, so that the
        // opponent's reply to Bb3 stays pending through every image of this block.
        world.hold();
        play(*game, "Bb3");
        // A review can be there while the master is still speaking, so both are awaited to get the
        // full words in the picture.
        reach(capture, QStringLiteral("play-game"), QStringLiteral("the review of Bb3"),
              [&] { return !game->reviews().isEmpty() && !game->speaking(); });
        capture.letRun(400); // the piece's slide and the master's words fading in
        capture.state(QStringLiteral("play-game"), shot.window(),
                      {window(QStringLiteral("play-game")),
                       window(QStringLiteral("play-game-narrow"), narrowSize)});

        // The master's earlier words opened under the latest.
        view->masterCard()->toggleButton()->click();
        capture.letRun(450); // unfolded
        capture.state(QStringLiteral("play-game-earlier"), shot.window(),
                      {window(QStringLiteral("play-game-earlier"))});
        // Folded again so that the question about resigning appears over the same game screen as
        // in the first image.
        view->masterCard()->toggleButton()->click();
        capture.letRun(450); // folded again

        // The button only asks, so the game goes on behind the question.
        view->control(GameView::Control::resign)->click();
        auto* dialog = shot.window().findChild<ConfirmationDialog*>();
        // Without the question there is nothing to show or cancel. This leaves the whole function,
        // so the breathing scene below is not taken either.
        if (dialog == nullptr) {
            capture.missed(QStringLiteral("play-resign"), QStringLiteral("the question"));
            return;
        }
        capture.letRun(80);
        capture.state(QStringLiteral("play-resign"), shot.window(),
                      {window(QStringLiteral("play-resign")),
                       window(QStringLiteral("play-resign-narrow"), narrowSize)});
        // The question is answered with Cancel, so it is closed and the game left unresigned
        // before the window goes.
        dialog->cancelButton()->click();
    }
    SceneWorld world;
    world.scriptOpponent({"e5", "Nc6"});
    world.change([](Settings& s) { s.boardTheme = QStringLiteral("night"); });
    // The second argument goes with the breathing pause awaited below; the other games leave it
    // out or pass false.
    std::shared_ptr<GameModel> game = world.environment().newGame(SceneWorld::config(2, true));
    auto* view = new GameView(world.environment(), game);
    SceneWindow shot(capture, world.environment(), view, pageSize);
    // The pause and the overlay's breath out wait; the reply does not.
    world.hold(Duration(2000));
    // Only this one move is played: the pause it sets off is the subject of the picture.
    play(*game, "e4");
    reach(capture, QStringLiteral("play-game-breathing"), QStringLiteral("the breathing pause"),
          [&] { return game->breathing(); });
    // Counted from the moment the pause is seen to begin, not from the move, so the time taken by
    // the reply does not change how far the circle has grown.
    capture.letRun(2200); // the circle grown
    capture.state(QStringLiteral("play-game-breathing"), shot.window(),
                  {window(QStringLiteral("play-game-breathing"))});
}

void resultScenes(Capture& capture) {
    {
        SceneWorld world;
        // Three replies are enough for four moves: 1 e4 e5 2 Bc4 Nc6 3 Qh5 Nf6 4 Qxf7 is mate, so
        // Black never answers the last one.
        world.scriptOpponent({"e5", "Nc6", "Nf6"});
        std::shared_ptr<GameModel> game =
            world.environment().newGame(SceneWorld::config(3, false, 3));
        SceneWindow shot(capture, world.environment(), new GameView(world.environment(), game),
                         pageSize);
        playMoves(capture, QStringLiteral("play-result-win"), *game, {"e4", "Bc4", "Qh5", "Qxf7#"});
        // The result can be up before the reviews are all in. Four moves by the user mean four
        // reviews, and the last must have finished speaking before the sheet is complete; changing
        // the list of moves means changing this number.
        reach(
            capture, QStringLiteral("play-result-win"), QStringLiteral("the result and reviews"),
            [&] { return game->showResult() && game->reviews().size() == 4 && !game->speaking(); });
        capture.letRun(300);
        capture.state(QStringLiteral("play-result-win"), shot.window(),
                      {window(QStringLiteral("play-result-win")),
                       window(QStringLiteral("play-result-win-narrow"), narrowSize)});
    }
    SceneWorld world;
    // The shortest loss there is: 1 f3 e5 2 g4 Qh4 mate. Here the opponent has the last word, so
    // it needs as many replies as the user has moves.
    world.scriptOpponent({"e5", "Qh4"});
    std::shared_ptr<GameModel> game = world.environment().newGame(SceneWorld::config(4));
    SceneWindow shot(capture, world.environment(), new GameView(world.environment(), game),
                     pageSize);
    playMoves(capture, QStringLiteral("play-result-loss"), *game, {"f3", "g4"});
    // Two reviews, one for each of the user's moves; the mating move is the opponent's and adds
    // none.
    reach(capture, QStringLiteral("play-result-loss"), QStringLiteral("the result and reviews"),
          [&] { return game->showResult() && game->reviews().size() == 2 && !game->speaking(); });
    capture.letRun(300);
    capture.state(QStringLiteral("play-result-loss"), shot.window(),
                  {window(QStringLiteral("play-result-loss"))});
}

void questionScenes(Capture& capture) {
    SceneWorld world;
    std::shared_ptr<GameModel> game = world.environment().newGame(SceneWorld::config(5));
    game->loadDemo();
    auto* view = new GameView(world.environment(), game);
    SceneWindow shot(capture, world.environment(), view, pageSize);
    view->control(GameView::Control::ask)->click();
    capture.letRun(80);
    // Taken before the first question is sent, while the sheet has no exchanges yet.
    capture.state(QStringLiteral("play-question-empty"), shot.window(),
                  {window(QStringLiteral("play-question-empty"))});
    auto* sheet = shot.window().findChild<AskMasterSheet*>();
    // The rest of the scene types into the sheet, so it cannot go on without one.
    if (sheet == nullptr) {
        capture.missed(QStringLiteral("play-question"), QStringLiteral("the question sheet"));
        return;
    }
    // send() takes no text of its own, so the field is filled first. Each answer is awaited before
    // the next question goes out, which gives two finished exchanges in order.
    for (const char* question :
         {"What is my plan here?", "Why is the rook better on e1 than on f1 in this position?"}) {
        sheet->questionField()->setText(QString::fromUtf8(question));
        sheet->send();
        reach(capture, QStringLiteral("play-question"), QStringLiteral("the master's answer"),
              [&] { return !sheet->isWaiting(); });
    }
    // This third question is typed but never sent, so the picture shows text in the field below
    // the two exchanges.
    sheet->questionField()->setText(QStringLiteral("And what if Black plays d5?"));
    capture.letRun(80);
    capture.state(QStringLiteral("play-question"), shot.window(),
                  {window(QStringLiteral("play-question"))});
}

} // namespace

// Each of these builds its own worlds, so no keys, settings or held waits pass from one to the
// next.
void playScenes(Capture& capture) {
    setupScenes(capture);
    gameScenes(capture);
    resultScenes(capture);
    questionScenes(capture);
}

} // namespace morvaint

// The Play tab: the setup page with one master and with several (and its
// recent games), the master picker, the game screen wide and narrow in the
// middle of a game (messages, marks, the evaluation bar, the opponent
// thinking, the breathing pause), the result sheet after a won trial and
// after a lost game, and the question sheet with two exchanges.

#include "tools/screenshots/shots.h"

#include <QApplication>
#include <QCoroTimer>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "app/settings_store.h"
#include "app/sounds.h"
#include "game/game_model.h"
#include "masters/key_store.h"
#include "masters/master.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/text_field.h"
#include "ui/play/ask_master_sheet.h"
#include "ui/play/control_button.h"
#include "ui/play/game_view.h"
#include "ui/play/master_picker_sheet.h"
#include "ui/play/play_setup_view.h"

using namespace morvaint;
using namespace std::chrono_literals;

namespace {

const QSize wideSize(1100, 860);
const QSize narrowSize(640, 900);

// Runs the event loop until `condition` holds or the time is up.
void waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        settleFor(5);
    }
}

class SilentPlayer final : public Sounds::Player {
public:
    void setVolume(float) override {}
    void rewind() override {}
    void play() override {}
};

// Nowhere listens here, so the masters speak their built-in lines.
QUrl unreachable() {
    return QUrl(QStringLiteral("http://127.0.0.1:9"));
}

// Everything a page needs, in a temporary settings file, with sleeps that
// wait while held so a shot can catch the opponent thinking or a pause.
struct World {
    QTemporaryDir dir;
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    Master master{Cloud::Client(keys, unreachable()), LocalModel(unreachable())};
    Sounds sounds{QStringLiteral(":/sounds"),
                  [](const QString&) { return std::make_unique<SilentPlayer>(); }};
    std::unique_ptr<AppModel> app;
    // Sleeps at least this long wait until it is lowered again.
    std::shared_ptr<GameTiming::Duration> holdFrom =
        std::make_shared<GameTiming::Duration>(GameTiming::Duration::max());
    Environment environment;
    std::vector<std::shared_ptr<GameModel>> games;

    explicit World(std::vector<std::string> opponentMoves = {}) {
        app = std::make_unique<AppModel>(
            std::make_unique<QSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))), keys,
            QStringList{});
        environment.app = app.get();
        environment.master = &master;
        environment.sounds = &sounds;
        auto next = std::make_shared<std::atomic<std::size_t>>(0);
        environment.gameServices = {
            &master, &sounds, [] { return 1.0; },
            [opponentMoves, next](const Position& position, const Level&,
                                  std::span<const std::uint64_t>, double) -> std::optional<Move> {
                const std::size_t index = (*next)++;
                if (index < opponentMoves.size()) {
                    return position.parseMove(opponentMoves[index]);
                }
                const auto moves = position.legalMoves();
                return moves.empty() ? std::nullopt : std::optional(moves.front());
            }};
        const std::shared_ptr<GameTiming::Duration> hold = holdFrom;
        environment.timing.sleep = [hold](GameTiming::Duration duration) -> QCoro::Task<> {
            while (duration >= *hold) {
                co_await QCoro::sleepFor(5ms);
            }
            co_await QCoro::sleepFor(std::min<GameTiming::Duration>(duration, 1ms));
        };
        environment.localModel = LocalModel(unreachable());
        environment.gameCreated = [this](const std::shared_ptr<GameModel>& game) {
            games.push_back(game);
        };
    }
    ~World() {
        // Pending replies, pauses and comments run out before the world goes.
        *holdFrom = GameTiming::Duration::max();
        waitFor([this] {
            return std::all_of(games.begin(), games.end(),
                               [](const auto& game) { return game.use_count() == 1; });
        });
    }

    void change(const std::function<void(Settings&)>& edit) {
        Settings settings = app->settings();
        edit(settings);
        app->setSettings(settings);
    }
    void addKey(Provider provider) {
        keys->save(QStringLiteral("sk-shot"), provider);
        app->setKeysVersion(app->keysVersion() + 1);
    }
    void recordGames() {
        const QStringList opponents{QStringLiteral("Crane \u00B7 1400"),
                                    QStringLiteral("Pebble \u00B7 400"), QStringLiteral("Claude"),
                                    QStringLiteral("Heron \u00B7 1100")};
        const QStringList outcomes{QStringLiteral("win"), QStringLiteral("loss"),
                                   QStringLiteral("draw"), QStringLiteral("win")};
        const QStringList summaries{QStringLiteral("Checkmate. White wins."),
                                    QStringLiteral("Black resigned. White wins."),
                                    QStringLiteral("Draw by threefold repetition."),
                                    QStringLiteral("Checkmate. Black wins.")};
        for (int i = 3; i >= 0; --i) {
            GameRecord record;
            record.opponent = opponents[i];
            record.outcome = outcomes[i];
            record.summary = summaries[i];
            record.date = QDateTime::currentDateTime().addDays(-i * 3);
            app->record(record);
        }
    }
    GameConfig config(int level, bool pause = false, std::optional<int> trial = {}) const {
        GameConfig config;
        config.level = Level::level(level);
        config.mindfulPause = pause;
        config.trialStage = trial;
        return config;
    }
};

// A page at the root of a navigation stack in a window, as the tab shows it.
struct Window {
    QWidget window;
    NavigationStack* stack;

    Window(QWidget* root, QSize size) : stack(new NavigationStack(root)) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(stack);
        window.resize(size);
        window.show();
        settleFor(80);
    }
    QPixmap grab(int settleMilliseconds = 80) {
        settleFor(settleMilliseconds);
        return window.grab();
    }
};

void play(GameModel& game, const char* san) {
    const std::optional<Move> move = game.game().position.parseMove(san);
    if (move) {
        game.userMove(move->from, move->to, move->promotion);
    }
}

void setupShots(const QString& outDir) {
    {
        World world;
        Window shot(new PlaySetupView(world.environment), wideSize);
        shot.grab().save(outDir + QStringLiteral("/play-setup.png"));
        shot.window.resize(narrowSize);
        shot.grab().save(outDir + QStringLiteral("/play-setup-narrow.png"));
    }
    {
        World world;
        world.addKey(Provider::anthropic);
        world.addKey(Provider::gemini);
        world.change([](Settings& s) {
            s.lastLevel = 5;
            s.lastColour = 1;
            s.mindfulPause = true;
            s.master = Provider::anthropic;
        });
        world.recordGames();
        auto* page = new PlaySetupView(world.environment);
        Window shot(page, wideSize);
        shot.grab().save(outDir + QStringLiteral("/play-setup-masters.png"));
        page->begin();
        shot.grab().save(outDir + QStringLiteral("/play-picker.png"));
        if (auto* picker = shot.window.findChild<MasterPickerSheet*>()) {
            picker->row(Provider::anthropic)->click();
        }
        shot.grab().save(outDir + QStringLiteral("/play-picker-cloud.png"));
        shot.window.resize(narrowSize);
        shot.grab().save(outDir + QStringLiteral("/play-picker-narrow.png"));
    }
}

// The demo game with one more move played, its review in and the opponent
// still thinking over its reply.
void gameShots(const QString& outDir) {
    for (const auto& [size, name] : {std::pair{wideSize, QStringLiteral("play-game")},
                                     std::pair{narrowSize, QStringLiteral("play-game-narrow")}}) {
        World world;
        world.change([](Settings& s) { s.showEvaluation = true; });
        std::shared_ptr<GameModel> game = world.environment.newGame(world.config(5));
        game->loadDemo();
        auto* view = new GameView(world.environment, game);
        Window shot(view, size);
        *world.holdFrom = GameTiming::Duration(0);
        play(*game, "Bb3");
        waitFor([&] { return !game->reviews().isEmpty(); });
        shot.grab(400).save(outDir + QStringLiteral("/") + name + QStringLiteral(".png"));
    }
    {
        World world({"e5", "Nc6"});
        world.change([](Settings& s) { s.boardTheme = QStringLiteral("night"); });
        std::shared_ptr<GameModel> game = world.environment.newGame(world.config(2, true));
        auto* view = new GameView(world.environment, game);
        Window shot(view, wideSize);
        // The pause and the overlay's breath out wait; the reply does not.
        *world.holdFrom = GameTiming::Duration(2000);
        play(*game, "e4");
        waitFor([&] { return game->breathing(); });
        shot.grab(2200).save(outDir + QStringLiteral("/play-game-breathing.png"));
    }
}

void resultShots(const QString& outDir) {
    {
        World world({"e5", "Nc6", "Nf6"});
        std::shared_ptr<GameModel> game = world.environment.newGame(world.config(3, false, 3));
        Window shot(new GameView(world.environment, game), wideSize);
        for (const char* san : {"e4", "Bc4", "Qh5", "Qxf7#"}) {
            waitFor([&] { return game->canMove(); });
            play(*game, san);
        }
        waitFor([&] { return game->showResult() && game->reviews().size() == 4; });
        shot.grab(300).save(outDir + QStringLiteral("/play-result-win.png"));
        shot.window.resize(narrowSize);
        shot.grab().save(outDir + QStringLiteral("/play-result-win-narrow.png"));
    }
    {
        World world({"e5", "Qh4"});
        std::shared_ptr<GameModel> game = world.environment.newGame(world.config(4));
        Window shot(new GameView(world.environment, game), wideSize);
        for (const char* san : {"f3", "g4"}) {
            waitFor([&] { return game->canMove(); });
            play(*game, san);
        }
        waitFor([&] { return game->showResult() && game->reviews().size() == 2; });
        shot.grab(300).save(outDir + QStringLiteral("/play-result-loss.png"));
    }
}

void questionShots(const QString& outDir) {
    World world;
    std::shared_ptr<GameModel> game = world.environment.newGame(world.config(5));
    game->loadDemo();
    auto* view = new GameView(world.environment, game);
    Window shot(view, wideSize);
    view->control(GameView::Control::ask)->click();
    shot.grab().save(outDir + QStringLiteral("/play-question-empty.png"));
    auto* sheet = shot.window.findChild<AskMasterSheet*>();
    if (sheet == nullptr) {
        return;
    }
    for (const char* question :
         {"What is my plan here?", "Why is the rook better on e1 than on f1 in this position?"}) {
        sheet->questionField()->setText(QString::fromUtf8(question));
        sheet->send();
        waitFor([&] { return !sheet->isWaiting(); });
    }
    sheet->questionField()->setText(QStringLiteral("And what if Black plays d5?"));
    shot.grab().save(outDir + QStringLiteral("/play-question.png"));
}

} // namespace

void morvaint::savePlayShots(const QString& outDir) {
    setupShots(outDir);
    gameShots(outDir);
    resultShots(outDir);
    questionShots(outDir);
}

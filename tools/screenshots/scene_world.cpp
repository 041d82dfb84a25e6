#include "tools/screenshots/scene_world.h"

#include <algorithm>
#include <atomic>

#include <QApplication>
#include <QCoroTimer>
#include <QDateTime>
#include <QElapsedTimer>

#include "app/game_record.h"
#include "app/settings_store.h"
#include "game/game_model.h"
#include "tools/screenshots/capture.h"

namespace morvaint {

using namespace std::chrono_literals;

namespace {

// Port 9 (discard) on this machine: nothing answers, so every ask fails fast.
QUrl unreachable() {
    return QUrl(QStringLiteral("http://127.0.0.1:9"));
}

class SilentPlayer final : public Sounds::Player {
public:
    void setVolume(float) override {}
    void rewind() override {}
    void play() override {}
};

GameServices::Opponent scripted(std::vector<std::string> moves) {
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    return [moves = std::move(moves), next](const Position& position, const Level&,
                                            std::span<const std::uint64_t>,
                                            double) -> std::optional<Move> {
        const std::size_t index = (*next)++;
        if (index < moves.size()) {
            return position.parseMove(moves[index]);
        }
        const auto legal = position.legalMoves();
        return legal.empty() ? std::nullopt : std::optional(legal.front());
    };
}

// Takes the sleep's state by value: a coroutine lambda's captures would die
// with the std::function holding it, mid-sleep.
QCoro::Task<> heldSleep(std::shared_ptr<GameTiming::Duration> holdFrom,
                        GameTiming::Duration duration) {
    while (duration >= *holdFrom) {
        co_await QCoro::sleepFor(5ms);
    }
    co_await QCoro::sleepFor(std::min<GameTiming::Duration>(duration, 1ms));
}

} // namespace

RefusingKeyStore::RefusingKeyStore(std::map<Provider, QString> keys) : m_keys(std::move(keys)) {}

std::optional<QString> RefusingKeyStore::load(Provider provider) const {
    const auto found = m_keys.find(provider);
    return found != m_keys.end() ? std::optional(found->second) : std::nullopt;
}

bool RefusingKeyStore::save(const std::optional<QString>&, Provider) {
    return false;
}

void RefusingKeyStore::remove(Provider provider) {
    m_keys.erase(provider);
}

SceneWorld::SceneWorld(const QStringList& arguments, std::shared_ptr<KeyStore> keys)
    : m_keys(keys ? std::move(keys) : std::make_shared<MemoryKeyStore>()),
      m_master(Cloud::Client(m_keys, unreachable()), LocalModel(unreachable())),
      m_sounds(QStringLiteral(":/sounds"),
               [](const QString&) { return std::make_unique<SilentPlayer>(); }),
      m_app(std::make_unique<AppModel>(
          std::make_unique<QSettingsStore>(m_dir.filePath(QStringLiteral("settings.ini"))), m_keys,
          arguments)),
      m_holdFrom(std::make_shared<GameTiming::Duration>(GameTiming::Duration::max())),
      m_games(std::make_shared<std::vector<std::weak_ptr<GameModel>>>()) {
    m_environment.app = m_app.get();
    m_environment.master = &m_master;
    m_environment.sounds = &m_sounds;
    m_environment.device = &m_device;
    m_environment.gameServices = {&m_master, &m_sounds, [] { return 1.0; }, scripted({})};
    m_environment.timing.sleep = [holdFrom = m_holdFrom](GameTiming::Duration duration) {
        return heldSleep(holdFrom, duration);
    };
    m_environment.localModel = LocalModel(unreachable());
    m_environment.gameCreated = [games = m_games](const std::shared_ptr<GameModel>& game) {
        games->push_back(game);
    };
    // The pages that list masters start from what the keyring holds.
    (void)waitFor([this] { return m_app->providersLoaded(); });
}

SceneWorld::~SceneWorld() {
    // Pending replies, pauses and comments run out before the world goes:
    // they still call the master and the sounds.
    release();
    (void)waitFor([this] {
        return std::all_of(m_games->begin(), m_games->end(),
                           [](const auto& game) { return game.expired(); });
    });
}

void SceneWorld::hold(GameTiming::Duration duration) {
    *m_holdFrom = duration;
}

void SceneWorld::release() {
    *m_holdFrom = GameTiming::Duration::max();
}

void SceneWorld::scriptOpponent(std::vector<std::string> moves) {
    m_environment.gameServices.opponent = scripted(std::move(moves));
}

void SceneWorld::change(const std::function<void(Settings&)>& edit) {
    Settings settings = m_app->settings();
    edit(settings);
    m_app->setSettings(settings);
}

void SceneWorld::changeProgress(const std::function<void(Progress&)>& edit) {
    Progress progress = m_app->progress();
    edit(progress);
    m_app->setProgress(progress);
}

void SceneWorld::addKey(Provider provider, const QString& key) {
    if (m_keys->save(key, provider)) {
        m_app->noteKeyChange(provider, true);
    }
}

void SceneWorld::recordGames() {
    const QStringList opponents{QStringLiteral("Crane \u00B7 1400"),
                                QStringLiteral("Pebble \u00B7 400"), QStringLiteral("Claude"),
                                QStringLiteral("Heron \u00B7 1100")};
    const QStringList outcomes{QStringLiteral("win"), QStringLiteral("loss"),
                               QStringLiteral("draw"), QStringLiteral("win")};
    const QStringList summaries{
        QStringLiteral("Checkmate. White wins."), QStringLiteral("Black resigned. White wins."),
        QStringLiteral("Draw by threefold repetition."), QStringLiteral("Checkmate. Black wins.")};
    for (int i = 3; i >= 0; --i) {
        GameRecord record;
        record.opponent = opponents[i];
        record.outcome = outcomes[i];
        record.summary = summaries[i];
        record.date = QDateTime::currentDateTime().addDays(-i * 3);
        m_app->record(record);
    }
}

GameConfig SceneWorld::config(int level, bool pause, std::optional<int> trial) {
    GameConfig config;
    config.level = Level::level(level);
    config.mindfulPause = pause;
    config.trialStage = trial;
    return config;
}

void settleFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < milliseconds);
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() >= milliseconds) {
            return false;
        }
        settleFor(5);
    }
    return true;
}

void reach(Capture& capture, const QString& scene, const QString& what,
           const std::function<bool()>& condition) {
    if (!waitFor(condition)) {
        capture.missed(scene, what);
    }
}

} // namespace morvaint

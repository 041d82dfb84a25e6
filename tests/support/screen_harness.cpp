/*
 * Builds the surroundings a screen needs in a test and controls how time passes in them.
 * ScreenHarness wires its doubles into one environment, from which games take their clock, sleeps,
 * sounds and opponent. Sleeps are coroutines sharing one clock state, and the earliest deadline
 * among them moves the clock, so the event loop must keep running for time to pass. Games are
 * tracked weakly, and the harness is not torn down until they are gone.
 */
#include "support/screen_harness.h"

#include <set>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QCoroTimer>

#include "game/game_model.h"
#include "ui/kit/appearance.h"
#include "ui/kit/navigation_stack.h"

namespace morvaint {

using namespace std::chrono_literals;

RecordingPlayer::RecordingPlayer(QString name, QStringList* log)
    : m_name(std::move(name)), m_log(log) {}

void RecordingPlayer::play() {
    m_log->append(m_name + QLatin1Char('@') + QString::number(m_volume));
}

GameServices::Opponent scriptedOpponent(std::vector<std::string> sans) {
    // The counter is shared by every copy of the returned function, so the script continues across
    // copies instead of starting over. It is atomic because the calls come from worker threads.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    return [sans = std::move(sans), next](const Position& position, const Level&,
                                          std::span<const std::uint64_t>,
                                          double) -> std::optional<Move> {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            qFatal("the opponent's move was chosen on the main thread");
        }
        // With two scripted moves, calls 0 and 1 play them and call 2 onwards takes the first
        // legal move, or none when there is none.
        const std::size_t index = (*next)++;
        if (index < sans.size()) {
            return position.parseMove(sans[index]);
        }
        const auto moves = position.legalMoves();
        return moves.empty() ? std::nullopt : std::optional(moves.front());
    };
}

struct VirtualTime::State {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::milliseconds offset{0};
    // A multiset, since sleeps under way may end at the same moment.
    std::multiset<std::chrono::milliseconds> deadlines; // of the sleeps under way
    bool held = false;
    int sleeping = 0;
};

namespace {

// The sleep itself takes the clock's state by value: a coroutine lambda's
// captures would die with the std::function holding it, mid-sleep.
QCoro::Task<> virtualSleep(std::shared_ptr<VirtualTime::State> state,
                           std::chrono::milliseconds duration) {
    // Counted from here to the very end, so a sleep waiting on a held clock is included.
    ++state->sleeping;
    while (state->held) {
        co_await QCoro::sleepFor(2ms);
    }
    // One turn of the loop first, so sleeps begun together start together.
    co_await QCoro::sleepFor(0ms);
    // Fixed only after the hold is over, so held time is not slept off. At offset 1000, sleeps of
    // 500 and 2000 begun together end at 1500 and 3000, not one after the other. A negative
    // duration counts as zero and skips the loop below.
    const std::chrono::milliseconds deadline = state->offset + std::max(duration, 0ms);
    const auto entry = state->deadlines.insert(deadline);
    // The sleep that ends first moves the clock to its end; the others wait
    // for the clock to reach theirs, so concurrent sleeps overlap as in real time.
    while (state->offset < deadline) {
        // The hold is asked about again because it may begin in the middle of a sleep.
        if (*state->deadlines.begin() == deadline && !state->held) {
            state->offset = deadline;
        } else {
            co_await QCoro::sleepFor(state->held ? 2ms : 0ms);
        }
    }
    // Erasing by iterator removes this sleep's entry alone. An equal deadline left behind stays
    // first in the set and keeps later sleeps from moving the clock until its owner has woken.
    state->deadlines.erase(entry);
    co_await QCoro::sleepFor(0ms);
    --state->sleeping;
}

} // namespace

VirtualTime::VirtualTime() : m_state(std::make_shared<State>()) {}

std::chrono::steady_clock::time_point VirtualTime::now() const {
    return m_state->start + m_state->offset;
}

std::chrono::milliseconds VirtualTime::elapsed() const {
    return m_state->offset;
}

void VirtualTime::hold() {
    m_state->held = true;
}

void VirtualTime::release() {
    m_state->held = false;
}

int VirtualTime::sleeping() const {
    return m_state->sleeping;
}

void VirtualTime::install(GameTiming& timing) {
    const std::shared_ptr<State> state = m_state;
    // Both functions hold the shared state rather than this object, so a sleep under way keeps its
    // clock alive.
    timing.now = [state] { return state->start + state->offset; };
    timing.sleep = [state](GameTiming::Duration duration) { return virtualSleep(state, duration); };
}

ScreenHarness::ScreenHarness(QStringList arguments)
    : master(Cloud::Client(keys, chat.baseUrl()), LocalModel(closedPortUrl())),
      sounds(QStringLiteral(":/sounds"),
             [this](const QString& path) {
                 return std::make_unique<RecordingPlayer>(QFileInfo(path).completeBaseName(),
                                                          &played);
             }),
      app(std::make_unique<AppModel>(std::make_unique<MemoryStore>(&stored), keys, arguments)) {
    applyAppearance();
    environment.app = app.get();
    environment.master = &master;
    environment.sounds = &sounds;
    environment.device = nullptr;
    environment.gameServices = {&master, &sounds, [] { return 1.0; }, scriptedOpponent({})};
    time.install(environment.timing);
    environment.localModel = LocalModel(closedPortUrl());
    environment.gameCreated = [this](const std::shared_ptr<GameModel>& game) {
        // `games` holds weak pointers, so it does not keep a game alive and the destructor can
        // wait for each to expire.
        games.push_back(game);
    };
    waitForProviders();
}

void ScreenHarness::waitForProviders() {
    // The model reads the keyring in the background; tests start once it knows.
    if (!QTest::qWaitFor([this] { return app->providersLoaded(); }, 10000)) {
        qFatal("the application model never finished reading the keys");
    }
}

void ScreenHarness::storeKey(Provider provider, const std::optional<QString>& key) {
    if (key) {
        keys->save(key, provider);
    } else {
        keys->remove(provider);
    }
    app->noteKeyChange(provider, key.has_value());
}

ScreenHarness::~ScreenHarness() {
    // A game asleep on a held clock would never finish, and the wait below would run into its
    // limit and stop the test.
    time.release();
    // A game's pending work outlives its screen and still calls the master
    // and the player, so they stay until that work is done.
    const bool settled = QTest::qWaitFor(
        [this] {
            return std::all_of(games.begin(), games.end(),
                               [](const auto& game) { return game.expired(); });
        },
        30000);
    if (!settled) {
        qFatal("a game's pending work did not end");
    }
}

void ScreenHarness::restartApp(QStringList arguments) {
    app = std::make_unique<AppModel>(std::make_unique<MemoryStore>(&stored), keys, arguments);
    // The assignment above destroyed the old model, so the environment's pointer must be renewed
    // before anything uses it.
    environment.app = app.get();
    waitForProviders();
}

void ScreenHarness::scriptOpponent(std::vector<std::string> sans) {
    environment.gameServices.opponent = scriptedOpponent(std::move(sans));
}

int ScreenHarness::count(const QString& sound) const {
    return static_cast<int>(played.filter(sound + QLatin1Char('@')).size());
}

ShownPage::ShownPage(QWidget* page, QSize size) : m_stack(new NavigationStack(page)) {
    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout hands the stack to m_window, which then owns and deletes it.
    layout->addWidget(m_stack);
    m_window.resize(size);
    m_window.show();
    if (!QTest::qWaitForWindowExposed(&m_window)) {
        qWarning("the test window was not exposed");
    }
    settle();
}

ShownPage::~ShownPage() = default;

QWidget* ShownPage::top() const {
    return m_stack->top();
}

void settle() {
    // Handling one event can post others, hence several rounds; a chain longer than three is left
    // pending. Deferred deletes are sent explicitly because processEvents alone does not carry
    // them out when called outside a running event loop.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace morvaint

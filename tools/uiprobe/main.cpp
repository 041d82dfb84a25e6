// uiprobe startup [runs] | uiprobe stalls [moves]
//
// Measures how the window feels, for the closing notes of the screens'
// work (not a test: the numbers depend on the machine).
//
//   startup  Starts this program again as the real program starts (its
//            application, its model over a settings file in a fresh
//            temporary folder, its first window) and times process start to
//            the window's first painted frame, several runs.
//   stalls   Plays moves on a game screen and records the longest time the
//            main thread did not answer a 1 ms timer: while the engine thinks
//            at level 8 (with the move's review beside it), and while a
//            review runs alone against an opponent that answers at once.
//
// Run it from the release build under a display (tools/uiprobe/probe.sh
// builds it and uses Xvfb when there is no display).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "app/settings_store.h"
#include "engine/device_profile.h"
#include "game/game_model.h"
#include "masters/key_store.h"
#include "ui/kit/appearance.h"
#include "ui/kit/navigation_stack.h"
#include "ui/play/game_view.h"
#include "ui/shell/main_window.h"
#include "ui/shell/morvaint_app.h"

using namespace morvaint;

namespace {

// Monotonic nanoseconds, comparable between processes on this machine.
qint64 monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Tells the parent when the window has painted its first frame, then quits.
class FirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After this paint and the flush that follows it.
            QTimer::singleShot(0, [] {
                std::printf("painted %lld\n", static_cast<long long>(monotonicNanoseconds()));
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// The program's own start, as its main() does it.
int window(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Morvaint"));
    QApplication::setApplicationName(QStringLiteral("Morvaint"));
    applyAppearance();
    MorvaintApp app(QApplication::arguments());
    FirstFrame firstFrame;
    MainWindow* shown = app.openWindow();
    shown->installEventFilter(&firstFrame);
    return QApplication::exec();
}

int startup(int argc, char** argv) {
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QCoreApplication application(argc, argv);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir config;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Never the user's own settings.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 started = monotonicNanoseconds();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("window")});
        if (!child.waitForFinished(30000)) {
            std::fprintf(stderr, "uiprobe: the window did not paint within 30 s\n");
            child.kill();
            return 1;
        }
        const QByteArray output = child.readAllStandardOutput();
        const qsizetype at = output.indexOf("painted ");
        if (at < 0) {
            std::fprintf(stderr, "uiprobe: the window reported no frame\n");
            return 1;
        }
        const qint64 painted = output.mid(at + 8).trimmed().toLongLong();
        times.push_back(static_cast<double>(painted - started) / 1e6);
        std::printf("run %d: %.0f ms\n", run + 1, times.back());
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "start to first frame: best %.0f ms, median %.0f ms, worst %.0f ms (goal < 1000 ms)\n",
        times.front(), times[times.size() / 2], times.back());
    return 0;
}

// The longest gap between the ticks of a 1 ms timer, less the millisecond.
class StallMeter : public QObject {
public:
    StallMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop() {
        m_timer.stop();
        return std::max(0.0, static_cast<double>(m_longest) / 1e6 - 1.0);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

struct Stalls {
    double thinking = 0; // from the move to the reply on the board
    double review = 0;   // from the move to its review
};

// Plays `moves` user moves on a game screen and measures each phase.
Stalls playAndMeasure(Environment environment, int level, int moves) {
    GameConfig config;
    config.level = Level::level(level);
    std::shared_ptr<GameModel> game = environment.newGame(config);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new NavigationStack(new GameView(environment, game)));
    window.resize(MainWindow::defaultSize);
    window.show();
    waitUntil([] { return false; }, 300);

    Stalls worst;
    StallMeter meter;
    for (int i = 0; i < moves && !game->game().isOver(); ++i) {
        if (!waitUntil([&] { return game->canMove() && !game->speaking(); }, 60000)) {
            break;
        }
        const auto legal = game->game().position.legalMoves();
        // A quiet, ordinary move: the first legal one that takes nothing.
        Move move = legal.front();
        for (const Move& candidate : legal) {
            if (!game->game().position.isCapture(candidate)) {
                move = candidate;
                break;
            }
        }
        const int reviews = static_cast<int>(game->reviews().size());
        meter.start();
        game->userMove(move.from, move.to, move.promotion);
        waitUntil([&] { return game->reviews().size() > reviews; }, 60000);
        worst.review = std::max(worst.review, meter.stop());
        meter.start();
        waitUntil([&] { return !game->thinking(); }, 60000);
        worst.thinking = std::max(worst.thinking, meter.stop());
    }
    window.hide();
    // Let the game's closing work end before the window and game go.
    waitUntil([&] { return !game->speaking(); }, 10000);
    return worst;
}

int stalls(int argc, char** argv) {
    const int moves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
    QApplication application(argc, argv);
    applyAppearance();
    QTemporaryDir config;
    AppModel app(std::make_unique<QSettingsStore>(config.filePath(QStringLiteral("settings.ini"))),
                 std::make_shared<MemoryKeyStore>(), {});
    Environment environment = Environment::standard(&app);

    // Levels 7 and 8 think for a time scaled by the measured speed.
    DeviceProfile::shared().measure();
    waitUntil([] { return DeviceProfile::shared().nodesPerSecond() > 0; }, 60000);
    std::printf("device speed factor %.2f\n", DeviceProfile::shared().speed());

    StallMeter idle;
    idle.start();
    waitUntil([] { return false; }, 500);
    std::printf("idle: longest main-thread stall %.1f ms\n", idle.stop());

    const Stalls dragon = playAndMeasure(environment, 8, moves);
    std::printf("level 8 thinking: longest main-thread stall %.1f ms (goal < 50 ms)\n",
                dragon.thinking);

    Environment instant = environment;
    instant.gameServices.opponent = [](const Position& position, const Level&,
                                       std::span<const std::uint64_t>,
                                       double) -> std::optional<Move> {
        const auto moves = position.legalMoves();
        return moves.empty() ? std::nullopt : std::optional(moves.back());
    };
    const Stalls review = playAndMeasure(instant, 1, moves);
    std::printf("review alone: longest main-thread stall %.1f ms (goal < 50 ms)\n", review.review);
    std::printf("review beside level 8: longest main-thread stall %.1f ms\n", dragon.review);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "window") {
        return window(argc, argv);
    }
    if (mode == "startup") {
        return startup(argc, argv);
    }
    if (mode == "stalls") {
        return stalls(argc, argv);
    }
    std::fprintf(stderr, "usage: uiprobe startup [runs] | uiprobe stalls [moves]\n");
    return 2;
}

#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QSize>
#include <QStringList>
#include <QWidget>

#include "app/app_model.h"
#include "app/sounds.h"
#include "game/environment.h"
#include "masters/key_store.h"
#include "masters/master.h"
#include "support/memory_store.h"
#include "support/test_http_server.h"

namespace morvaint {

class GameModel;
class NavigationStack;

// A sound player that writes "<name>@<volume>" to a log each time it plays.
class RecordingPlayer final : public Sounds::Player {
public:
    RecordingPlayer(QString name, QStringList* log);
    void setVolume(float volume) override { m_volume = volume; }
    void rewind() override {}
    void play() override;

private:
    QString m_name;
    QStringList* m_log;
    float m_volume = 1.0f;
};

// The opponent plays the scripted SAN moves in turn, then its first legal
// move. Asked on the main thread it stops the test: engine work never runs there.
[[nodiscard]] GameServices::Opponent scriptedOpponent(std::vector<std::string> sans);

// A monotonic clock that moves only when something sleeps on it: the sleep
// that ends first moves the clock straight to its end and ends on the next
// turn of the event loop, so a three-minute practice runs in milliseconds and
// still sees every second pass, and sleeps under way together overlap as in
// real time. While held, sleeps wait (without moving the clock) until the
// test releases them.
class VirtualTime {
public:
    VirtualTime();

    [[nodiscard]] std::chrono::steady_clock::time_point now() const;
    [[nodiscard]] std::chrono::milliseconds elapsed() const;
    // Every sleep waits from now on until release().
    void hold();
    void release();
    [[nodiscard]] int sleeping() const;
    // Puts this clock and its sleeps into `timing`; the clock must outlive it.
    void install(GameTiming& timing);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Everything a screen needs, in memory and on loopback: an application model
// over an in-memory store, keys in memory, a chat server for cloud masters,
// a closed port for the on-device model (so the built-in lines speak), a
// recording sound player, a scripted opponent and virtual time. Waits in its
// destructor until every game a screen started has finished its work.
struct ScreenHarness {
    explicit ScreenHarness(QStringList arguments = {});
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    // A new application model over the same stored entries, as at the next start.
    void restartApp(QStringList arguments = {});
    // The opponent of every game started from now on.
    void scriptOpponent(std::vector<std::string> sans);
    [[nodiscard]] int count(const QString& sound) const;
    // Stores a key (or removes it, when absent) as the keys page does and
    // tells the model, so the available masters follow at once.
    void storeKey(Provider provider, const std::optional<QString>& key);

    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    TestHttpServer chat;
    Master master;
    QStringList played;
    Sounds sounds;
    MemoryEntries stored;
    std::unique_ptr<AppModel> app;
    VirtualTime time;
    Environment environment;
    std::vector<std::weak_ptr<GameModel>> games;

private:
    void waitForProviders();
};

// A page shown the way the program shows it: at the root of a navigation
// stack in a window of the given size, with the program's look.
class ShownPage {
public:
    ShownPage(QWidget* page, QSize size = {1100, 860});
    ~ShownPage();

    [[nodiscard]] QWidget& window() { return m_window; }
    [[nodiscard]] NavigationStack& stack() { return *m_stack; }
    [[nodiscard]] QWidget* top() const;

private:
    QWidget m_window;
    NavigationStack* m_stack;
};

// Handles posted events, deferred deletes included.
void settle();

} // namespace morvaint

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>

#include "app/app_model.h"
#include "app/sounds.h"
#include "engine/device_profile.h"
#include "game/environment.h"
#include "masters/key_store.h"
#include "masters/master.h"

namespace morvaint {

class Capture;
class GameModel;

// Keys that were stored before and a keyring that takes no new one, as when
// no keyring service runs: every save fails and changes nothing.
class RefusingKeyStore final : public KeyStore {
public:
    explicit RefusingKeyStore(std::map<Provider, QString> keys = {});

    [[nodiscard]] std::optional<QString> load(Provider provider) const override;
    bool save(const std::optional<QString>& key, Provider provider) override;
    void remove(Provider provider) override;

private:
    std::map<Provider, QString> m_keys;
};

// Everything a scene's pages need, private to the scene: a throw-away
// settings file, keys in memory, a master whose on-device model and cloud
// services are unreachable (so the built-in lines speak and nothing leaves
// the machine), silent sounds, a device profile that is never measured, and
// an opponent that plays scripted moves. Every sleep of the pages takes a
// moment, except those `hold` keeps waiting, so a scene can catch a page in
// the middle of one. Waits in its destructor until every game a page
// started has finished its work.
class SceneWorld {
public:
    // Keys in memory when `keys` is null.
    explicit SceneWorld(const QStringList& arguments = {}, std::shared_ptr<KeyStore> keys = {});
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    [[nodiscard]] DeviceProfile& device() { return m_device; }
    [[nodiscard]] const Environment& environment() const { return m_environment; }

    // Every sleep of at least `duration` waits from now on until release();
    // hold() keeps every sleep waiting.
    void hold(GameTiming::Duration duration = GameTiming::Duration(0));
    void release();

    // The opponent of every game started from now on plays these SAN moves,
    // then its first legal move.
    void scriptOpponent(std::vector<std::string> moves);
    void change(const std::function<void(Settings&)>& edit);
    void changeProgress(const std::function<void(Progress&)>& edit);
    // Stores a key for `provider` and tells the model, as the keys page does.
    void addKey(Provider provider, const QString& key = QStringLiteral("sk-shot"));
    // Four finished games in the history, the newest first.
    void recordGames();
    [[nodiscard]] static GameConfig config(int level, bool pause = false,
                                           std::optional<int> trial = {});

private:
    QTemporaryDir m_dir;
    std::shared_ptr<KeyStore> m_keys;
    Master m_master;
    Sounds m_sounds;
    DeviceProfile m_device;
    std::unique_ptr<AppModel> m_app;
    std::shared_ptr<GameTiming::Duration> m_holdFrom;
    Environment m_environment;
    std::shared_ptr<std::vector<std::weak_ptr<GameModel>>> m_games;
};

// Runs the event loop for `milliseconds`, deferred deletes included.
void settleFor(int milliseconds);
// Runs the event loop until `condition` holds; false when the time ran out.
[[nodiscard]] bool waitFor(const std::function<bool()>& condition, int milliseconds = 30000);
// Waits for `condition`, and tells `capture` when the scene never got there.
void reach(Capture& capture, const QString& scene, const QString& what,
           const std::function<bool()>& condition);

} // namespace morvaint

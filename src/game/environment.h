#pragma once

#include <functional>
#include <memory>

#include "game/game_config.h"
#include "game/game_services.h"
#include "game/game_timing.h"
#include "masters/local_model.h"

namespace morvaint {

class AppModel;
class DeviceProfile;
class GameModel;
class Master;
class Sounds;

// What every screen takes from the window it lives in: the one application
// model of the run and the shared services behind it. The program fills it
// with the run's single instances; tests hand in doubles (a scripted
// opponent, a master on loopback servers, a recording sound player, a clock
// that jumps when something sleeps). A plain value, copied into each page.
struct Environment {
    AppModel* app = nullptr;
    Master* master = nullptr;
    Sounds* sounds = nullptr;
    DeviceProfile* device = nullptr;
    // For every game a screen starts.
    GameServices gameServices;
    // The monotonic clock and the sleeps of every timed screen: the game's
    // waits, the breathing overlay, an exercise's reply step, the practice.
    GameTiming timing;
    // The on-device model, asked for its availability by the pages that show it.
    LocalModel localModel;
    // Told of every game a screen starts, so tests can wait for its work.
    std::function<void(const std::shared_ptr<GameModel>&)> gameCreated;

    // The run's shared instances around `app`.
    [[nodiscard]] static Environment standard(AppModel* app);

    // A new game controller for `config` with this environment's services.
    [[nodiscard]] std::shared_ptr<GameModel> newGame(const GameConfig& config) const;
};

} // namespace morvaint

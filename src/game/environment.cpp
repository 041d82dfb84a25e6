/*
 * Gathers the run's shared services into one value and starts games from it. The raw pointers do
 * not own what they point to; timing and gameCreated keep their defaults.
 */
#include "game/environment.h"

#include "app/sounds.h"
#include "engine/device_profile.h"
#include "game/game_model.h"
#include "masters/master.h"

namespace morvaint {

Environment Environment::standard(AppModel* app) {
    Environment environment;
    environment.app = app;
    environment.master = &Master::shared();
    environment.sounds = &Sounds::shared();
    environment.device = &DeviceProfile::shared();
    environment.gameServices = GameServices::standard();
    environment.localModel = LocalModel::fromEnvironment();
    return environment;
}

std::shared_ptr<GameModel> Environment::newGame(const GameConfig& config) const {
    std::shared_ptr<GameModel> game = GameModel::create(config, app, gameServices, timing);
    // The hook is optional and runs before the caller receives the game.
    if (gameCreated) {
        gameCreated(game);
    }
    return game;
}

} // namespace morvaint

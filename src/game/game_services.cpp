/*
 * Binds a game's services to the shared instances and the engine.
 */
#include "game/game_services.h"

#include "app/sounds.h"
#include "engine/bot.h"
#include "engine/device_profile.h"
#include "masters/master.h"

namespace morvaint {

GameServices GameServices::standard()
{
    // Values fill the struct's fields by position, so their order must follow its declaration.
    return {&Master::shared(), &Sounds::shared(), [] { return DeviceProfile::shared().speed(); },
            [](const Position& position, const Level& level,
               std::span<const std::uint64_t> history,
               double speed) { return Bot::move(position, level, history, speed); }};
}

} // namespace morvaint

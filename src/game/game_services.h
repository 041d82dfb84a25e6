#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "chess/move.h"
#include "chess/position.h"
#include "engine/level.h"

namespace morvaint {

class Master;
class Sounds;

// The shared instances a game controller talks to. Production games use the
// run's single instances and the engine's softened choice; tests hand in a
// master on loopback servers, a sound player that records what it plays and
// a scripted opponent. The master and the player must outlive the game's
// pending work.
struct GameServices {
    // The opponent's move for a position; runs on a worker thread.
    using Opponent = std::function<std::optional<Move>(
        const Position&, const Level&, std::span<const std::uint64_t> history, double speed)>;

    Master* master = nullptr;
    Sounds* sounds = nullptr;
    std::function<double()> speed; // the device speed factor, read per reply
    Opponent opponent;

    // Master::shared(), Sounds::shared(), the measured device speed and the
    // engine at the game's level.
    [[nodiscard]] static GameServices standard();
};

} // namespace morvaint

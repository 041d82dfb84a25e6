#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "chess/move.h"
#include "chess/position.h"
#include "engine/level.h"
#include "engine/random_source.h"

namespace morvaint {

// The built-in opponent's move choice and the hint search. The weaker levels
// score every root move and sometimes play a worse one on purpose, so they
// err like people; the two strongest play the search's move with a thinking
// time scaled by the machine's speed.
namespace Bot {

// history: the game's position keys; speed: the device speed factor.
// Absent when the position has no legal move. Draws from the system's
// secure random source.
[[nodiscard]] std::optional<Move> move(const Position& position, const Level& level,
                                       std::span<const std::uint64_t> history, double speed);
// The same with the draws taken from `random`, in the documented order.
[[nodiscard]] std::optional<Move> move(const Position& position, const Level& level,
                                       std::span<const std::uint64_t> history, double speed,
                                       RandomSource& random);

// The engine's best move for the side to move, absent when there is none.
[[nodiscard]] std::optional<Move> hint(const Position& position,
                                       std::span<const std::uint64_t> history);

// Seconds a level thinks: levels 7 and 8 scale their time by the speed
// factor held within 0.6 … 1.5.
[[nodiscard]] double thinkingTime(const Level& level, double speed);

} // namespace Bot

} // namespace morvaint

#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace morvaint {

// One of the eight strengths of the built-in opponent. A level fixes how deep
// and how long the engine thinks and how often, and by how much, its move
// departs from the best one; the table is constant data shared by the setup
// screen and the stage trials.
struct Level {
    int id = 1;
    std::string name;
    std::string title;
    int elo = 0;
    int depth = 1;
    double time = 0.0; // base thinking time in seconds
    int margin = 0;    // centipawns a loose choice may give away
    double looseness = 0.0;
    double slipChance = 0.0;
    int slipCap = 0; // centipawns a slip may give away
    std::string blurb;

    // The eight levels in id order.
    [[nodiscard]] static std::span<const Level> all();
    // The level with that id; level 1 for an id not in the table.
    [[nodiscard]] static const Level& level(int id);
    // The level whose rating is closest; a tie keeps the lower level.
    [[nodiscard]] static const Level& nearest(int elo);

    bool operator==(const Level&) const = default;
};

} // namespace morvaint

template <> struct std::hash<morvaint::Level> {
    std::size_t operator()(const morvaint::Level& level) const noexcept;
};

/*
 * Holds the fixed table of opponent strengths and answers lookups in it by id and by rating. Both
 * lookups scan the one table that all() hands out and return references into it, so no level is
 * copied. The hash at the end folds in the same fields that the defaulted equality compares, which
 * keeps equal levels at equal hashes.
 */
#include "engine/level.h"

#include <array>
#include <cstdlib>

namespace morvaint {

std::span<const Level> Level::all() {
    // Built on the first call and shared by later ones. The columns follow the field order of
    // Level, so swapping two numeric fields there would change what the numbers here mean without
    // an error. Keep the rows ascending: level() falls back to the first row and nearest() settles
    // ties by position.
    static const std::array<Level, 8> levels{{
        {1, "Pebble", "Novice", 400, 1, 0.3, 250, 0.75, 0.25, 900,
         "Moves almost at random and leaves pieces hanging. A gentle first partner."},
        {2, "Seedling", "Beginner", 650, 2, 0.4, 150, 0.6, 0.14, 500,
         "Knows how the pieces move and takes what you give it, but still makes slips."},
        {3, "Stream", "Casual", 900, 2, 0.5, 90, 0.45, 0.07, 320,
         "Spots simple tactics. Leave a piece loose and it will notice."},
        {4, "Bamboo", "Club novice", 1150, 3, 0.8, 50, 0.35, 0.03, 200,
         "Plays sound openings and punishes one-move blunders."},
        {5, "Crane", "Club player", 1400, 4, 1.0, 25, 0.25, 0.0, 0,
         "Calculates a few moves ahead and rarely gives material away."},
        {6, "Mountain", "Strong club", 1650, 5, 1.5, 12, 0.15, 0.0, 0,
         "Patient and solid. You'll need a plan, not just tricks."},
        {7, "Tiger", "Expert", 1900, 7, 2.5, 0, 0.0, 0.0, 0,
         "Searches deeply and attacks weaknesses without mercy."},
        {8, "Dragon", "Master", 2200, 30, 5.0, 0, 0.0, 0.0, 0,
         "The engine at full strength, thinking as long as this device allows."},
    }};
    return levels;
}

const Level& Level::level(int id) {
    for (const Level& candidate : all()) {
        if (candidate.id == id) {
            return candidate;
        }
    }
    return all().front();
}

namespace {

// Wide enough that no rating overflows the difference.
long long distance(int elo, const Level& level) {
    return std::llabs(static_cast<long long>(elo) - level.elo);
}

} // namespace

const Level& Level::nearest(int elo) {
    const std::span<const Level> levels = all();
    const Level* held = &levels.front();
    for (const Level& candidate : levels.subspan(1)) {
        // The strict comparison lets the earlier row keep a tie: 525 lies 125 from both 400 and
        // 650, so level 1 is held.
        if (distance(elo, candidate) < distance(elo, *held)) {
            held = &candidate;
        }
    }
    return *held;
}

} // namespace morvaint

std::size_t std::hash<morvaint::Level>::operator()(const morvaint::Level& level) const noexcept {
    std::size_t seed = 0;
    const auto mix = [&seed](std::size_t value) {
        // Shifting the running seed into each step makes the result depend on the order of the
        // fields. A field added to Level belongs in the list below too.
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<int>{}(level.id));
    mix(std::hash<std::string>{}(level.name));
    mix(std::hash<std::string>{}(level.title));
    mix(std::hash<int>{}(level.elo));
    mix(std::hash<int>{}(level.depth));
    mix(std::hash<double>{}(level.time));
    mix(std::hash<int>{}(level.margin));
    mix(std::hash<double>{}(level.looseness));
    mix(std::hash<double>{}(level.slipChance));
    mix(std::hash<int>{}(level.slipCap));
    mix(std::hash<std::string>{}(level.blurb));
    return seed;
}

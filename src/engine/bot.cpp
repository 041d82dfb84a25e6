/*
 * Chooses the computer opponent's move and the move offered as a hint. A level with zero looseness
 * plays the result of one timed search, and its random source is never touched. Other levels have
 * the root moves scored, then chance decides between the top entry and a draw from the entries
 * near it. The score list has to arrive best first and non-empty, since both the mate test and the
 * draw read its front as the best move.
 */
#include "engine/bot.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"

namespace morvaint {

namespace Bot {

namespace {

// A found mate within reach scores at least this much.
constexpr int mateWithinReach = 29991;

// The entries within `allowance` of the best, in list order, and one of them
// drawn uniformly.
Move drawWithin(const std::vector<std::pair<Move, int>>& scores, int allowance,
                RandomSource& random) {
    // Reading the front is valid only for a non-empty list, which the legal-move test in move() is
    // there to ensure.
    const int best = scores.front().second;
    std::vector<Move> candidates;
    for (const auto& [move, score] : scores) {
        // The subtraction is done in long long so that two scores far apart cannot overflow int.
        // With a best of 50 and an allowance of 40, a score of 20 stays (gap 30) and a score of 5
        // is dropped (gap 45). The best entry has gap 0, so any allowance of zero or more leaves
        // at least one candidate.
        if (static_cast<long long>(best) - score <= allowance) {
            candidates.push_back(move);
        }
    }
    const std::size_t index = random.index(candidates.size());
    // The clamp keeps the access in bounds even if a source returns an index equal to the count;
    // the last candidate is then taken.
    return candidates[std::min(index, candidates.size() - 1)];
}

} // namespace

// Below level 7 the speed is ignored and the level's own time is returned. From 7 up, a level time
// of 2.0 with speed 2.4 gives 2.0 * 1.5 = 3.0, and with speed 0.3 it gives 2.0 * 0.6 = 1.2.
double thinkingTime(const Level& level, double speed) {
    if (level.id < 7) {
        return level.time;
    }
    // NaN is no speed at all: treat it as the slowest.
    const double factor = speed >= 0.6 ? std::min(speed, 1.5) : 0.6;
    return level.time * factor;
}

std::optional<Move> move(const Position& position, const Level& level,
                         std::span<const std::uint64_t> history, double speed,
                         RandomSource& random) {
    // Must come before the searches: without a legal move there would be no front entry to read
    // further down.
    if (!position.hasLegalMove()) {
        return std::nullopt;
    }
    Engine engine(17);
    if (level.looseness == 0.0) {
        return engine.search(position, level.depth, history, thinkingTime(level, speed)).move;
    }

    // This path passes three times the level's own time and does not go through thinkingTime, so
    // the speed argument has no effect here.
    const std::vector<std::pair<Move, int>> scores =
        engine.rootScores(position, level.depth, history, 3.0 * level.time);
    const auto& [best, s] = scores.front();
    // Tested before any random draw, so from level 2 up a mate in reach is played every time.
    // Level 1 goes on to the draws and may miss it.
    if (s >= mateWithinReach && level.id >= 2) {
        return best;
    }
    // The order of draws is fixed: one unit for the slip, then an index if it happens, otherwise a
    // second unit for looseness. With evenly spread units, a slipChance of 0.1 and a looseness of
    // 0.5 give a slip 10% of the time, a draw within the margin 0.9 * 0.5 = 45%, and the best move
    // outright 45%. A slip can still land on the best move, because drawWithin keeps it among the
    // candidates.
    if (random.unit() < level.slipChance) {
        return drawWithin(scores, level.slipCap, random);
    }
    if (random.unit() < level.looseness) {
        return drawWithin(scores, level.margin, random);
    }
    return best;
}

std::optional<Move> move(const Position& position, const Level& level,
                         std::span<const std::uint64_t> history, double speed) {
    SystemRandomSource random;
    return move(position, level, history, speed, random);
}

std::optional<Move> hint(const Position& position, std::span<const std::uint64_t> history) {
    Engine engine(16);
    // Depth 6 and the limit of 1.0 are the same for every caller, so a hint depends neither on the
    // opponent's level nor on the measured device speed.
    return engine.search(position, 6, history, 1.0).move;
}

} // namespace Bot

} // namespace morvaint

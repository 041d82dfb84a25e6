#include "engine/forced_search.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace morvaint {

namespace {

constexpr int mateThreshold = 29800;
// Long chains of only moves are rare; the bound keeps a pathological one
// from running the depth down to nothing.
constexpr std::size_t maxForcedMoves = 8;

// The parent's score when its child scores `score` for its own side, with a
// mate counted one ply further from the parent.
int scoreSeenFromParent(int score) {
    if (score > mateThreshold) {
        return -score + 1;
    }
    if (score < -mateThreshold) {
        return -score - 1;
    }
    return -score;
}

} // namespace

SearchResult searchThroughForcedMoves(Engine& engine, const Position& position, int maxDepth,
                                      std::span<const std::uint64_t> gameKeys,
                                      double timeLimitSeconds) {
    std::vector<std::uint64_t> keys(gameKeys.begin(), gameKeys.end());
    std::vector<Move> forced;
    Position current = position;
    int depth = maxDepth;
    while (maxDepth >= 1 && forced.size() < maxForcedMoves) {
        const std::vector<Move> moves = current.legalMoves();
        if (moves.size() != 1) {
            break;
        }
        forced.push_back(moves.front());
        keys.push_back(current.hash);
        current = current.applying(moves.front());
        depth = std::max(depth - 1, 1);
    }

    SearchResult result = engine.search(current, depth, keys, timeLimitSeconds);
    if (forced.empty()) {
        return result;
    }
    for (std::size_t i = 0; i < forced.size(); ++i) {
        result.score = scoreSeenFromParent(result.score);
    }
    result.move = forced.front();
    result.depth += static_cast<int>(forced.size());
    forced.insert(forced.end(), result.principalVariation.begin(), result.principalVariation.end());
    result.principalVariation = std::move(forced);
    return result;
}

} // namespace morvaint

/*
 * Rates a played move by searching the position before it and the one after it, then turning the
 * gap between the scores into a loss and a quality. One engine runs both searches, the second a
 * ply shallower.
 */
#include "engine/move_review.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/forced_search.h"

namespace morvaint {

MoveQuality MoveReview::qualityForLoss(int loss) {
    // The upper bounds are exclusive: 49 is still good, 50 an inaccuracy, 120 a mistake and 280 a
    // blunder.
    if (loss < 50) {
        return MoveQuality::good;
    }
    if (loss < 120) {
        return MoveQuality::inaccuracy;
    }
    if (loss < 280) {
        return MoveQuality::mistake;
    }
    return MoveQuality::blunder;
}

MoveReview MoveReview::review(const Move& move, const Position& position,
                              std::span<const std::uint64_t> gameKeys, int depth,
                              double timeLimitSeconds) {
    Engine engine(16);
    const SearchResult before = engine.search(position, depth, gameKeys, timeLimitSeconds);

    const Position child = position.applying(move);
    std::vector<std::uint64_t> childKeys(gameKeys.begin(), gameKeys.end());
    childKeys.push_back(position.hash);

    int scoreAfter = 0;
    if (child.hasLegalMove()) {
        // Through forced replies: the engine scores a single reply statically,
        // which would praise a check that hangs a piece to it.
        const SearchResult after = searchThroughForcedMoves(engine, child, std::max(depth - 1, 1),
                                                            childKeys, timeLimitSeconds);
        scoreAfter = -after.score;
    } else if (child.isInCheck()) {
        // No reply and in check means the move gave mate; without check it is stalemate and the
        // score stays 0.
        scoreAfter = Engine::mateScore;
    }
    // The second search can rate the played move above the first one's best. Taking the higher
    // score keeps the loss from going negative: 30 before and 45 after give 0.
    const int top = std::max(before.score, scoreAfter);

    MoveReview review;
    review.bestMove = before.move;
    review.scoreAfter = scoreAfter;
    if (before.move && *before.move == move) {
        review.quality = MoveQuality::best;
        review.loss = 0;
    } else {
        review.loss = std::max(top - scoreAfter, 0);
        review.quality = qualityForLoss(review.loss);
    }
    if (before.move) {
        review.bestSAN = position.san(*before.move);
    }
    return review;
}

} // namespace morvaint

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "chess/move.h"
#include "chess/move_list.h"
#include "chess/position.h"
#include "engine/search_result.h"

namespace morvaint {

// A searcher made for one job (one reply, one review, one hint) and used by
// the one background task that made it. Iterative deepening with aspiration
// windows over a fail-soft alpha-beta search; every step is fixed so that a
// search to a fixed depth is deterministic. The transposition table survives
// between calls on one engine, which the review's second search relies on.
class Engine {
public:
    static constexpr int mateScore = 30000;

    // The table holds 2^tableBits entries.
    explicit Engine(int tableBits);

    // gameKeys: hashes of the game's earlier positions (repetition draws).
    [[nodiscard]] SearchResult search(const Position& position, int maxDepth,
                                      std::span<const std::uint64_t> gameKeys,
                                      double timeLimitSeconds);

    // Every legal move with its own score, best first; equal scores keep
    // generation order. Interrupted by the time limit, it gives only the
    // moves scored in full, or, when not one was, every move scored by the
    // capture search alone (as at depth 1), which is not interrupted.
    [[nodiscard]] std::vector<std::pair<Move, int>>
    rootScores(const Position& position, int depth, std::span<const std::uint64_t> gameKeys,
               double timeLimitSeconds);

    // An optional test read with the clock; answering true stops the search.
    void setCancelTest(std::function<bool()> cancel);

private:
    // One slot of the transposition table, packed into 16 bytes so that more
    // of the table stays in cache.
    struct TTEntry {
        std::uint64_t key = 0;
        std::int32_t score = 0;
        std::int8_t depth = 0;
        std::uint8_t flag = emptyFlag; // 0 exact, 1 lower bound, 2 upper bound
        std::uint16_t move = 0;        // 0 for none, else a marker bit, promotion, from, to
        static constexpr std::uint8_t emptyFlag = 0xFF;
    };
    std::vector<TTEntry> m_table;
    std::uint64_t m_tableMask = 0;
    std::vector<std::pair<std::optional<Move>, std::optional<Move>>> m_killers;
    std::vector<std::int64_t> m_historyScores;
    std::int64_t m_nodes = 0;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::time_point::max();
    bool m_stopped = false;
    std::vector<std::uint64_t> m_pathKeys;
    std::vector<std::uint64_t> m_gameKeys; // sorted, for binary search
    std::function<bool()> m_cancel;

    // The kings' squares, handed from a node to its children so that no node
    // scans its board for them; -1 when not known yet.
    struct Kings {
        int toMove = -1;
        int waiting = -1;
    };

    void prepare(std::span<const std::uint64_t> gameKeys, double timeLimitSeconds);
    bool enterNode();
    [[nodiscard]] bool isDrawOnPath(const Position& position) const;
    [[nodiscard]] static Kings kingsOf(const Position& position);
    [[nodiscard]] static Kings kingsAfter(const Position& parent, const Position& child,
                                          const Move& move, Kings kings);
    int negamax(const Position& position, int depth, int alpha, int beta, int ply, Kings kings);
    int quiescence(const Position& position, int alpha, int beta, int ply, Kings kings);
    void orderMoves(const Position& position, MoveList& moves, const std::optional<Move>& tableMove,
                    int ply, std::int64_t* scores) const;
    void updateKillersAndHistory(const Move& move, int ply, int depth);
    [[nodiscard]] std::vector<Move> principalLine(const Position& position) const;
    std::vector<std::pair<Move, int>> scoreRootMoves(const Position& position,
                                                     const MoveList& legal, int depth);
};

} // namespace morvaint

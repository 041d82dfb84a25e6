/*
 * Measures the engine's search on a fixed set of positions and answers single search and
 * evaluation commands. The suite runs each position three times through a timing helper, prints a
 * line for each, then the totals and a node-count signature. The commands check their arguments
 * one by one and return 2 at the first bad one, before any engine is built. Each search gets its
 * own engine, so no result depends on what was searched earlier.
 */
#include "search_bench.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "chess/position.h"
#include "engine/engine.h"
#include "engine/evaluation.h"

namespace morvaint {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<SearchBenchPosition, 14> positions{{
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"italian", "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3"},
    {"queens-gambit", "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4"},
    {"sicilian", "r1b1kb1r/1pqp1ppp/p1n1pn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R w KQkq - 2 8"},
    {"middlegame", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
    {"checks", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"},
    {"symmetric", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"},
    {"yugoslav", "2rq1rk1/pp1bppbp/3p1np1/8/3NP3/1BN1BP2/PPPQ2PP/2KR3R b - - 6 12"},
    {"endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    {"rook-endgame", "8/5k2/8/8/2R5/4K3/5P2/3r4 w - - 0 1"},
    {"lucena", "1K1k4/1P6/8/8/8/8/r7/2R5 w - - 0 1"},
    {"king-and-pawn", "8/8/8/3k4/8/3PK3/8/8 w - - 0 1"},
    {"queen-v-rook", "8/8/8/4k3/8/8/3QK3/6r1 w - - 0 1"},
}};

// The signature depends on this depth and the table size below as well as on the positions, so
// totals are comparable only while all of them stay the same.
constexpr int signatureDepth = 5;
constexpr int signatureTableBits = 16;
// In seconds, roughly 31 years, so in practice the depth alone ends the search.
constexpr double noTimeLimit = 1.0e9;

struct TimedRun {
    SearchResult result;
    double seconds = 0;
    std::uint64_t nodesVisited = 0; // within 2048, including an unfinished iteration
};

// The engine reads its cancellation test every 2048 nodes, so counting the
// reads measures every node visited, not only those of finished iterations.
TimedRun timedSearch(const Position& position, int maxDepth, int tableBits, double seconds) {
    // A new engine for each run keeps anything learned in an earlier run from flattering the
    // timing.
    Engine engine(tableBits);
    std::uint64_t reads = 0;
    engine.setCancelTest([&reads] {
        ++reads;
        // Never asks for a cancel; the callback is there only to be counted.
        return false;
    });
    const auto begin = Clock::now();
    TimedRun run;
    run.result = engine.search(position, maxDepth, {}, seconds);
    run.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // A search may end before the first read or between two reads, so the engine's own count can
    // be the larger. With 0 reads and 1500 nodes this gives 1500; with 10 reads and 18000 nodes it
    // gives 20480.
    run.nodesVisited = std::max<std::uint64_t>(reads * 2048, run.result.nodes);
    return run;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// For example, 3000000 nodes in 0.6 s give "5.00 M nodes/s". A zero duration gives 0.00.
std::string millions(std::uint64_t nodes, double seconds) {
    return fixed(seconds > 0 ? static_cast<double>(nodes) / seconds / 1e6 : 0.0, 2) + " M nodes/s";
}

// Succeeds only if the whole text is one number that fits the type; empty text, "12x" and overflow
// all fail. `value` may have changed even on failure, as "12x" leaves 12 in it, so callers must
// test the result first.
template <typename Number> bool parseNumber(std::string_view text, Number& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc{} && end == text.data() + text.size();
}

} // namespace

// The array has static storage, so the returned span stays valid for the whole run.
std::span<const SearchBenchPosition> searchBenchPositions() {
    return positions;
}

std::uint64_t searchSignature() {
    std::uint64_t total = 0;
    for (const SearchBenchPosition& bench : positions) {
        // Built inside the loop so that each node count is independent of the order of the
        // positions.
        Engine engine(signatureTableBits);
        total += static_cast<std::uint64_t>(
            engine.search(*Position::fromFen(bench.fen), signatureDepth, {}, noTimeLimit).nodes);
    }
    return total;
}

int runSearchCommand(std::span<const std::string_view> arguments, std::ostream& out,
                     std::ostream& err) {
    constexpr std::string_view usage =
        "usage: bench search <depth> <tableBits> <fen> [gameKey …]\n";
    if (arguments.size() < 3) {
        err << usage;
        return 2;
    }
    int depth = 0;
    int tableBits = 0;
    if (!parseNumber(arguments[0], depth) || depth < 0 || depth > 100) {
        err << "bench search: the depth must be a whole number from 0 to 100\n";
        return 2;
    }
    if (!parseNumber(arguments[1], tableBits) || tableBits < 1 || tableBits > 26) {
        err << "bench search: the table bits must be a whole number from 1 to 26\n";
        return 2;
    }
    const auto position = Position::fromFen(arguments[2]);
    if (!position) {
        err << "bench search: not a valid FEN\n";
        return 2;
    }
    std::vector<std::uint64_t> gameKeys;
    // With just three arguments the subspan is empty and the search gets no game keys.
    for (const std::string_view text : arguments.subspan(3)) {
        std::uint64_t key = 0;
        // The length test demands at least one digit after the prefix. The prefix is cut off
        // because from_chars does not accept it in base 16: "0x1F" is parsed as "1F" and gives 31.
        // A number too large for 64 bits is refused too.
        if (text.size() < 3 || (text.substr(0, 2) != "0x" && text.substr(0, 2) != "0X") ||
            !parseNumber(text.substr(2), key, 16)) {
            err << "bench search: game keys are 0x-prefixed hexadecimal numbers\n";
            return 2;
        }
        gameKeys.push_back(key);
    }

    Engine engine(tableBits);
    const SearchResult result = engine.search(*position, depth, gameKeys, noTimeLimit);
    // The result may hold no move, which is printed as "none" so that the field is still filled.
    out << "move=" << (result.move ? result.move->uci() : std::string("none"))
        << " score=" << result.score << " depth=" << result.depth << " nodes=" << result.nodes
        << " pv=";
    // Moves are joined by commas without spaces, so the variation stays one word on the line; an
    // empty one leaves nothing after "pv=".
    for (std::size_t i = 0; i < result.principalVariation.size(); ++i) {
        out << (i > 0 ? "," : "") << result.principalVariation[i].uci();
    }
    out << '\n';
    return 0;
}

int runEvalCommand(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err) {
    if (arguments.size() != 1) {
        err << "usage: bench eval <fen>\n";
        return 2;
    }
    const auto position = Position::fromFen(arguments[0]);
    if (!position) {
        err << "bench eval: not a valid FEN\n";
        return 2;
    }
    // The number comes straight from the evaluation; no engine is built and no moves are searched.
    out << Evaluation::evaluate(*position) << '\n';
    return 0;
}

void runSearchSuite(std::ostream& out) {
    std::uint64_t nodesShort = 0;
    std::uint64_t nodesLong = 0;
    double secondsShort = 0;
    double secondsLong = 0;
    double slowestDepth4 = 0;
    std::string_view slowestName;
    // Starts above the depth of 30 that the long runs ask for, so the first result replaces it.
    int shallowestLong = 1000;
    for (const SearchBenchPosition& bench : positions) {
        const Position position = *Position::fromFen(bench.fen);
        const TimedRun depth4 = timedSearch(position, 4, 16, noTimeLimit);
        // Depth 30 is a ceiling meant to leave the time limit in charge. A run may still end early
        // or late, so the rates divide by measured seconds, not by 0.6 or 5.
        const TimedRun review = timedSearch(position, 30, 16, 0.6);
        const TimedRun level8 = timedSearch(position, 30, 17, 5.0);
        // Only a strictly slower run takes over, so on a tie the earlier position keeps its name.
        if (depth4.seconds > slowestDepth4) {
            slowestDepth4 = depth4.seconds;
            slowestName = bench.name;
        }
        // Nodes and seconds are summed separately, making the total rate all nodes over all time.
        nodesShort += review.nodesVisited;
        secondsShort += review.seconds;
        nodesLong += level8.nodesVisited;
        secondsLong += level8.seconds;
        shallowestLong = std::min(shallowestLong, level8.result.depth);
        out << "search " << bench.name << ": depth 4 in " << fixed(depth4.seconds * 1000, 1)
            << " ms; 0.6 s: depth " << review.result.depth << ", "
            << millions(review.nodesVisited, review.seconds) << "; 5 s: depth "
            << level8.result.depth << ", " << millions(level8.nodesVisited, level8.seconds) << '\n';
    }
    out << "search total: 0.6 s runs " << millions(nodesShort, secondsShort) << ", 5 s runs "
        << millions(nodesLong, secondsLong) << ", shallowest depth in 5 s " << shallowestLong
        << ", slowest depth 4 " << fixed(slowestDepth4 * 1000, 1) << " ms (" << slowestName
        << ")\n";
    // This searches every position once more at the fixed signature depth. Unlike the speeds
    // above, the figure is a node count with no timing in it.
    out << "search signature: " << searchSignature() << '\n';
}

} // namespace morvaint

/*
 * Counts the leaves of the legal move tree, either for one position given on the command line or
 * for a fixed suite with known totals. The command validates its text arguments before it counts,
 * while the suite times each count and compares it with the expected one. Both write to the
 * streams they are handed.
 */
#include "perft_bench.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "chess/perft.h"
#include "chess/position.h"

namespace morvaint {

namespace {

struct PerftCase {
    std::string_view name;
    std::string_view fen;
    int depth;
    // The exact count expected at `depth`; changing the depth or the FEN means changing this too.
    std::uint64_t leaves;
};

constexpr std::array<PerftCase, 6> suite{{
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"middlegame", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 4, 4085603},
    {"endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4, 43238},
    {"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"checks", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"symmetric", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4,
     3894594},
}};

// A zero duration prints a rate of 0.00 instead of dividing by zero. For example, 4865609 leaves
// in 0.05 s give 97.31 M leaves/s.
std::string rate(std::uint64_t leaves, double seconds) {
    char text[96];
    std::snprintf(text, sizeof text, "%llu leaves in %.3f s, %.2f M leaves/s",
                  static_cast<unsigned long long>(leaves), seconds,
                  seconds > 0 ? static_cast<double>(leaves) / seconds / 1e6 : 0.0);
    return text;
}

} // namespace

int runPerftCommand(std::span<const std::string_view> arguments, std::ostream& out,
                    std::ostream& err) {
    if (arguments.size() != 2) {
        err << "usage: bench perft <depth> <fen>\n";
        return 2;
    }
    int depth = 0;
    const std::string_view depthText = arguments[0];
    const auto [end, error] =
        std::from_chars(depthText.data(), depthText.data() + depthText.size(), depth);
    // from_chars stops at the first character it cannot use, so "5x" parses as 5; comparing `end`
    // with the end of the text rejects it.
    if (error != std::errc{} || end != depthText.data() + depthText.size() || depth < 0 ||
        depth > 20) {
        err << "bench perft: the depth must be a whole number from 0 to 20\n";
        return 2;
    }
    const auto position = Position::fromFen(arguments[1]);
    if (!position) {
        err << "bench perft: not a valid FEN\n";
        return 2;
    }
    out << perft(*position, depth) << '\n';
    return 0;
}

bool runPerftSuite(std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    bool correct = true;
    std::uint64_t totalLeaves = 0;
    double totalSeconds = 0;
    for (const PerftCase& test : suite) {
        // Suite FENs must be valid, since the result is dereferenced directly. Parsing stays
        // outside the timed span.
        const Position position = *Position::fromFen(test.fen);
        const auto begin = Clock::now();
        const std::uint64_t leaves = perft(position, test.depth);
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        totalLeaves += leaves;
        totalSeconds += seconds;
        out << "perft " << test.depth << ' ' << test.name << ": " << rate(leaves, seconds);
        // A wrong count is marked and remembered, but the remaining positions still run.
        if (leaves != test.leaves) {
            out << " (WRONG, expected " << test.leaves << ')';
            correct = false;
        }
        out << '\n';
    }
    // Total leaves over total time, so long runs weigh more than in a mean of the single rates.
    out << "perft total: " << rate(totalLeaves, totalSeconds) << '\n';
    return correct;
}

} // namespace morvaint

#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

namespace morvaint {

// The fixed positions of the search figures: openings, middlegames and
// endgames, the six perft positions among them.
struct SearchBenchPosition {
    std::string_view name;
    std::string_view fen;
};
[[nodiscard]] std::span<const SearchBenchPosition> searchBenchPositions();

// Total nodes of fixed-depth searches of every bench position, each with a
// fresh engine and no time limit. It changes only when the search does.
[[nodiscard]] std::uint64_t searchSignature();

// `bench search <depth> <tableBits> <fen> [gameKey …]`: the result on the
// last line. Returns the process exit code.
int runSearchCommand(std::span<const std::string_view> arguments, std::ostream& out,
                     std::ostream& err);

// `bench eval <fen>`: the static evaluation from White's side on the last line.
int runEvalCommand(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err);

// The search figures of the no-argument run: per position the time to depth
// 4 and the depth and speed within 0.6 s and 5 s, then the totals and the
// signature.
void runSearchSuite(std::ostream& out);

} // namespace morvaint

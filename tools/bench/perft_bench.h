#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

namespace morvaint {

// `bench perft <depth> <fen>`: prints the leaf count alone on the last line.
// Returns the process exit code.
int runPerftCommand(std::span<const std::string_view> arguments, std::ostream& out,
                    std::ostream& err);

// The fixed move-generation figures of the no-argument run, one line per
// position and a total line. Returns false when a count is wrong.
bool runPerftSuite(std::ostream& out);

} // namespace morvaint

// bench: the move-generation speed figures, and single perft counts.
//   bench                     every fixed figure, one line each
//   bench perft <depth> <fen> the leaf count alone on the last line

#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "perft_bench.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.empty())
        return morvaint::runPerftSuite(std::cout) ? 0 : 1;

    const std::string_view command = arguments.front();
    const std::span<const std::string_view> rest(arguments.begin() + 1, arguments.end());
    if (command == "perft")
        return morvaint::runPerftCommand(rest, std::cout, std::cerr);

    std::cerr << "usage: bench [perft <depth> <fen>]\n";
    return 2;
}

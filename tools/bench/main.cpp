// bench: the move-generation speed figures, and single perft counts.
//   bench                     every fixed figure, one line each
//   bench perft <depth> <fen> the leaf count alone on the last line
//   bench search <depth> <tableBits> <fen> [gameKey …]
//                             one search's result on the last line
//   bench eval <fen>          the evaluation from White's side on the last line

#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "perft_bench.h"
#include "search_bench.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        const bool perftCorrect = morvaint::runPerftSuite(std::cout);
        morvaint::runSearchSuite(std::cout);
        return perftCorrect ? 0 : 1;
    }

    const std::string_view command = arguments.front();
    const std::span<const std::string_view> rest(arguments.begin() + 1, arguments.end());
    if (command == "perft")
        return morvaint::runPerftCommand(rest, std::cout, std::cerr);
    if (command == "search")
        return morvaint::runSearchCommand(rest, std::cout, std::cerr);
    if (command == "eval")
        return morvaint::runEvalCommand(rest, std::cout, std::cerr);

    std::cerr << "usage: bench [perft <depth> <fen> | search <depth> <tableBits> <fen> "
                 "[gameKey …] | eval <fen>]\n";
    return 2;
}

/*
 * Turns square indices into two-character text and back, and walks straight lines over the board;
 * bad input gives an empty result.
 */
#include "chess/square.h"

namespace morvaint::Square {

std::string name(int square) {
    if (!isValid(square))
        return {};
    return {static_cast<char>('a' + file(square)), static_cast<char>('1' + rank(square))};
}

std::optional<int> parse(std::string_view text) {
    if (text.size() != 2)
        return std::nullopt;
    const char f = text[0];
    const char r = text[1];
    if (f < 'a' || f > 'h' || r < '1' || r > '8')
        return std::nullopt;
    return index(f - 'a', r - '1');
}

std::vector<int> ray(int from, int df, int dr) {
    std::vector<int> squares;
    // A zero step would never leave the board, so the loop below would not end.
    if (!isValid(from) || (df == 0 && dr == 0))
        return squares;
    // File and rank move separately because a bare index would wrap: h1 is 7, and 7 + 1 is a2.
    int f = file(from) + df;
    int r = rank(from) + dr;
    while (f >= 0 && f < 8 && r >= 0 && r < 8) {
        squares.push_back(index(f, r));
        f += df;
        r += dr;
    }
    return squares;
}

} // namespace morvaint::Square

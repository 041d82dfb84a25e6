#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvaint {

// Squares are plain indices rank × 8 + file (a1 = 0, h1 = 7, a8 = 56,
// h8 = 63) so boards are flat arrays; these are the operations on them.
namespace Square {

[[nodiscard]] constexpr int file(int square) {
    return square & 7;
}
[[nodiscard]] constexpr int rank(int square) {
    return square >> 3;
}
[[nodiscard]] constexpr int index(int file, int rank) {
    return rank * 8 + file;
}
// a1 is dark, h1 and a8 are light.
[[nodiscard]] constexpr bool isLight(int square) {
    return ((file(square) + rank(square)) & 1) != 0;
}
[[nodiscard]] constexpr bool isValid(int square) {
    return square >= 0 && square < 64;
}
// "e4"; an index outside the board gives an empty text.
[[nodiscard]] std::string name(int square);
// Exactly two characters, lower-case file: "e4" gives 28, "E4" nothing.
[[nodiscard]] std::optional<int> parse(std::string_view text);
// The squares reached by repeated steps, nearest first, start excluded.
[[nodiscard]] std::vector<int> ray(int from, int df, int dr);

} // namespace Square

} // namespace morvaint

/*
 * Precomputes what move generation and hashing look up. For each square the offset lists become
 * knight targets, king targets and eight rays, already clipped to the board; then one seeded
 * generator fills the hash keys. The seed is constant, so each run gets the same keys.
 */
#include "chess/tables.h"

namespace morvaint::detail {

namespace {

struct Offset {
    int df;
    int dr;
};

constexpr std::array<Offset, 8> knightOffsets{
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
constexpr std::array<Offset, 8> kingOffsets{
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
// The position in this list is the ray index in Tables::rays, so the four rook lines must stay
// ahead of the four bishop lines.
constexpr std::array<Offset, 8> rayOffsets{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

constexpr bool onBoard(int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

// Targets off the board are dropped and the rest keep the offset order: a knight on a1 (0) gets
// 17, then 10, with count 2.
SquareList steps(int square, const std::array<Offset, 8>& offsets) {
    SquareList list;
    for (const Offset offset : offsets) {
        const int f = (square & 7) + offset.df;
        const int r = (square >> 3) + offset.dr;
        if (onBoard(f, r))
            list.squares[static_cast<std::size_t>(list.count++)] =
                static_cast<std::int8_t>(r * 8 + f);
    }
    return list;
}

// A line holds at most seven squares beyond its start, so the eight slots of the list suffice.
SquareList ray(int square, Offset offset) {
    SquareList list;
    int f = (square & 7) + offset.df;
    int r = (square >> 3) + offset.dr;
    while (onBoard(f, r)) {
        list.squares[static_cast<std::size_t>(list.count++)] = static_cast<std::int8_t>(r * 8 + f);
        f += offset.df;
        r += offset.dr;
    }
    return list;
}

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        m_state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

Tables makeTables() {
    Tables t;
    for (int s = 0; s < 64; ++s) {
        const auto i = static_cast<std::size_t>(s);
        t.knightTargets[i] = steps(s, knightOffsets);
        t.kingTargets[i] = steps(s, kingOffsets);
        for (std::size_t d = 0; d < 8; ++d)
            t.rays[i][d] = ray(s, rayOffsets[d]);
    }

    // The seed and the order of the draws fix each key; an extra draw in between would change all
    // later ones.
    SplitMix64 generator(0x5EEDC0FFEE152026ULL);
    for (auto& key : t.zobristPieceKeys)
        key = generator.next();
    t.zobristSideKey = generator.next();
    for (auto& key : t.zobristCastlingKeys)
        key = generator.next();
    for (auto& key : t.zobristEnPassantKeys)
        key = generator.next();

    // Row 6 is the empty square, since 0 + 6 = 6, and is zeroed here although its keys were drawn.
    // Rows 13 to 15 keep the zeros of their initialiser.
    for (std::size_t i = 0; i < t.zobristPieceKeys.size(); ++i)
        t.boardKeys[i] = i / 64 == 6 ? 0 : t.zobristPieceKeys[i];
    return t;
}

} // namespace

Tables buildTables() {
    return makeTables();
}

} // namespace morvaint::detail

/*
 * Holds a set of castling rights in the low four bits of one byte, so set operations become single
 * bit operations. Insert and remove change the object, while united, intersected and subtracting
 * return a new set and back the operators. The named constants are declared inside the type but
 * defined after it, since a class is incomplete within its own body.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace morvaint {

// The four castling rights as a bit set over the raw value 0 … 15, which is
// also the index of its Zobrist key.
struct CastlingRights {
    std::uint8_t rawValue = 0;

    static const CastlingRights whiteKingside;
    static const CastlingRights whiteQueenside;
    static const CastlingRights blackKingside;
    static const CastlingRights blackQueenside;
    static const CastlingRights all;

    constexpr CastlingRights() = default;
    // Masking drops the bits above the fourth, so 21 becomes 5. Being explicit, it keeps plain
    // integers from turning into rights unnoticed, and lets braces round a std::uint8_t choose
    // this constructor over the list one.
    constexpr explicit CastlingRights(std::uint8_t raw) : rawValue(raw & 15) {}
    // Listing a right twice is harmless, as the bits are merged with OR.
    constexpr CastlingRights(std::initializer_list<CastlingRights> members) {
        for (const CastlingRights member : members)
            rawValue |= member.rawValue;
    }

    [[nodiscard]] constexpr bool isEmpty() const { return rawValue == 0; }
    // True when every right of `other` is held.
    [[nodiscard]] constexpr bool contains(CastlingRights other) const {
        // With 5 held, asking for 4 is true, but asking for 6 is false because only one of its two
        // bits is present. The empty set is contained in every set.
        return (rawValue & other.rawValue) == other.rawValue;
    }
    constexpr void insert(CastlingRights other) { rawValue |= other.rawValue; }
    constexpr void remove(CastlingRights other) {
        // The complement is computed as an int with its high bits set; the AND clears them again
        // before the narrowing cast. Removing 3 from 15 leaves 12, and removing a right that is
        // not held changes nothing.
        rawValue = static_cast<std::uint8_t>(rawValue & ~other.rawValue);
    }
    [[nodiscard]] constexpr CastlingRights united(CastlingRights other) const {
        return CastlingRights(static_cast<std::uint8_t>(rawValue | other.rawValue));
    }
    [[nodiscard]] constexpr CastlingRights intersected(CastlingRights other) const {
        return CastlingRights(static_cast<std::uint8_t>(rawValue & other.rawValue));
    }
    [[nodiscard]] constexpr CastlingRights subtracting(CastlingRights other) const {
        return CastlingRights(static_cast<std::uint8_t>(rawValue & ~other.rawValue));
    }
    friend constexpr CastlingRights operator|(CastlingRights a, CastlingRights b) {
        return a.united(b);
    }
    friend constexpr CastlingRights operator&(CastlingRights a, CastlingRights b) {
        return a.intersected(b);
    }

    friend bool operator==(const CastlingRights&, const CastlingRights&) = default;
};

// Each single right has its own bit, so any combination has a unique value. Being inline, these
// definitions can appear in every source file that includes the header.
inline constexpr CastlingRights CastlingRights::whiteKingside{std::uint8_t{1}};
inline constexpr CastlingRights CastlingRights::whiteQueenside{std::uint8_t{2}};
inline constexpr CastlingRights CastlingRights::blackKingside{std::uint8_t{4}};
inline constexpr CastlingRights CastlingRights::blackQueenside{std::uint8_t{8}};
inline constexpr CastlingRights CastlingRights::all{std::uint8_t{15}};

} // namespace morvaint

template <> struct std::hash<morvaint::CastlingRights> {
    // Equal sets have equal raw values, so this agrees with equality, and different sets never
    // share a hash.
    std::size_t operator()(const morvaint::CastlingRights& rights) const noexcept {
        return rights.rawValue;
    }
};

/*
 * Maps each move quality to its stored text, its label and its symbol through one constant table.
 * The three forward lookups index the table by the enum's value, while the way back from stored
 * text scans it.
 */
#include "engine/move_quality.h"

#include <array>

namespace morvaint {

namespace {

struct QualityTexts {
    MoveQuality quality;
    std::string_view raw;
    std::string_view label;
    std::string_view symbol;
};

// The rows must keep the order of the enumerators, since textsOf() uses the enum value as the
// index: blunder, with value 4, reads the fifth row.
constexpr std::array<QualityTexts, 5> qualityTexts{{
    {MoveQuality::best, "best", "Best", "\u2605"},
    {MoveQuality::good, "good", "Good", "\u2713"},
    {MoveQuality::inaccuracy, "inaccuracy", "Inaccuracy", "?!"},
    {MoveQuality::mistake, "mistake", "Mistake", "?"},
    {MoveQuality::blunder, "blunder", "Blunder", "??"},
}};

const QualityTexts& textsOf(MoveQuality quality) {
    return qualityTexts[static_cast<std::size_t>(quality)];
}

} // namespace

std::string_view rawValue(MoveQuality quality) {
    return textsOf(quality).raw;
}

std::string_view label(MoveQuality quality) {
    return textsOf(quality).label;
}

std::string_view symbol(MoveQuality quality) {
    return textsOf(quality).symbol;
}

std::optional<MoveQuality> moveQualityFromRawValue(std::string_view raw) {
    for (const QualityTexts& texts : qualityTexts) {
        if (texts.raw == raw) {
            return texts.quality;
        }
    }
    return std::nullopt;
}

} // namespace morvaint

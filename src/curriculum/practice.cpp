/*
 * Converts practice kinds to their raw texts and back by scanning one shared table, so both
 * directions agree.
 */
#include "curriculum/practice.h"

#include <array>
#include <utility>

namespace morvaint {

namespace {

// A new kind needs its own row and a larger array size. Texts must stay unique, because the
// reverse lookup returns the first match.
constexpr std::array<std::pair<PracticeKind, std::string_view>, 8> kRawValues{{
    {PracticeKind::arrival, "arrival"},
    {PracticeKind::stillHands, "stillHands"},
    {PracticeKind::counting, "counting"},
    {PracticeKind::walking, "walking"},
    {PracticeKind::wideView, "wideView"},
    {PracticeKind::noting, "noting"},
    {PracticeKind::bodyScan, "bodyScan"},
    {PracticeKind::rain, "rain"},
}};

} // namespace

std::string_view rawValue(PracticeKind kind) {
    for (const auto& [k, raw] : kRawValues) {
        if (k == kind)
            return raw;
    }
    // Reached only for a kind without a row; the caller then gets an empty view.
    return {};
}

std::optional<PracticeKind> practiceKindFromRawValue(std::string_view raw) {
    for (const auto& [kind, text] : kRawValues) {
        if (text == raw)
            return kind;
    }
    // The comparison is exact, so "Walking" ends here while "walking" is found.
    return std::nullopt;
}

} // namespace morvaint

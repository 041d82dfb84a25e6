#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvaint {

// Which breathing practice a stage offers; the raw texts are stored and shown
// by the screens, so they are part of the interface.
enum class PracticeKind {
    arrival,
    stillHands,
    counting,
    walking,
    wideView,
    noting,
    bodyScan,
    rain
};

[[nodiscard]] std::string_view rawValue(PracticeKind kind);
// The kind whose raw text is exactly `raw`; absent for any other text.
[[nodiscard]] std::optional<PracticeKind> practiceKindFromRawValue(std::string_view raw);

// The rhythm of the breathing circle, in seconds per phase.
struct BreathPattern {
    double inhale = 0;
    double hold = 0;
    double exhale = 0;
    double rest = 0;

    [[nodiscard]] constexpr double cycle() const { return inhale + hold + exhale + rest; }

    static const BreathPattern calm;
    static const BreathPattern box;
    static const BreathPattern settling;

    friend bool operator==(const BreathPattern&, const BreathPattern&) = default;
};

inline constexpr BreathPattern BreathPattern::calm{4, 0, 6, 0};
inline constexpr BreathPattern BreathPattern::box{4, 4, 4, 4};
inline constexpr BreathPattern BreathPattern::settling{4, 7, 8, 0};

// A stage's breathing practice; its title is its identity in lists and sheets.
struct Practice {
    PracticeKind kind = PracticeKind::arrival;
    std::string title{};
    std::string summary{};
    std::vector<std::string> steps{};
    int minutes = 0;
    BreathPattern breath{};

    friend bool operator==(const Practice&, const Practice&) = default;
};

} // namespace morvaint

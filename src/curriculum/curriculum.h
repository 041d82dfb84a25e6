#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "curriculum/exercise.h"
#include "curriculum/stage.h"

namespace morvaint {

// The built-in course and the small constant tables the screens share. The
// stage table is built once on first use (thread-safe) and never changes, so
// the references returned here stay valid for the whole run.
namespace Curriculum {

struct ChecklistItem {
    std::string title{};
    std::string detail{};

    friend bool operator==(const ChecklistItem&, const ChecklistItem&) = default;
};

// The eight stages, in id order.
[[nodiscard]] const std::vector<Stage>& stages();
// The stage with this id; absent for ids outside 1 to 8.
[[nodiscard]] std::optional<Stage> stage(int id);
// Every exercise of every lesson, in stage, lesson and exercise order.
[[nodiscard]] const std::vector<Exercise>& exercises();
// The exercises that are not teaching exercises, in the same order.
[[nodiscard]] const std::vector<Exercise>& puzzles();

[[nodiscard]] const std::vector<std::string>& sayings();
[[nodiscard]] const std::vector<ChecklistItem>& checklist();

// The ordinal of a Gregorian calendar day within the era, 1 January of
// year 1 being day 1.
[[nodiscard]] long dayNumber(std::chrono::year_month_day date);
// The saying shown on the day with this number (it repeats every twelve days).
[[nodiscard]] const std::string& sayingOfTheDay(long dayNumber);

} // namespace Curriculum
} // namespace morvaint

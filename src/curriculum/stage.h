#pragma once

#include <string>
#include <vector>

#include "curriculum/exercise.h"
#include "curriculum/practice.h"

namespace morvaint {

// One lesson: prose paragraphs and, optionally, guided exercises or puzzles.
struct Lesson {
    std::string id{}; // "3.1"
    std::string title{};
    std::string idea{};
    std::vector<std::string> body{};
    std::vector<Exercise> exercises{};

    friend bool operator==(const Lesson&, const Lesson&) = default;
};

// One of the eight stages of the course. Plain read-only data: the stage
// owns its lessons by value so it can be copied freely between threads.
struct Stage {
    int id = 0;
    std::string zenName{};
    std::string plainName{};
    std::string koan{};
    std::string intro{};
    std::vector<std::string> goals{};
    std::vector<Lesson> lessons{};
    Practice practice{};
    int trialLevel = 0;
    // Each entry is a title followed by the author's surname in parentheses.
    std::vector<std::string> reading{};
    std::string symbol{};

    friend bool operator==(const Stage&, const Stage&) = default;
};

} // namespace morvaint

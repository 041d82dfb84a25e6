/*
 * Assembles the course from its eight stage builders and derives flat exercise lists from it. The
 * stage table is the source: the exercise and puzzle lists are copied out of it once, on their
 * first use, and stay fixed afterwards. The sayings and the checklist are separate constant
 * tables, and a calendar date picks a saying by way of its day number.
 */
#include "curriculum/curriculum.h"

#include "curriculum/stages.h"

namespace morvaint::Curriculum {

namespace {

// Walks stages, lessons and exercises in stored order, so the result keeps course order. The
// exercises are copies, not references into the stages.
std::vector<Exercise> flatten(const std::vector<Stage>& stages, bool puzzlesOnly) {
    std::vector<Exercise> result;
    for (const Stage& stage : stages) {
        for (const Lesson& lesson : stage.lessons) {
            for (const Exercise& exercise : lesson.exercises) {
                // With puzzlesOnly false the first test lets everything through; with it true,
                // teaching exercises are skipped.
                if (!puzzlesOnly || !exercise.teaching)
                    result.push_back(exercise);
            }
        }
    }
    return result;
}

} // namespace

const std::vector<Stage>& stages() {
    // Function-local static: built exactly once, even when first used from
    // two threads at the same time.
    static const std::vector<Stage> table{
        makeStage1(), makeStage2(), makeStage3(), makeStage4(),
        makeStage5(), makeStage6(), makeStage7(), makeStage8(),
    };
    return table;
}

// Searches by id instead of using it as an index, so ids count from 1 and an unknown one simply
// finds nothing. The result is a copy of the whole stage with its lessons.
std::optional<Stage> stage(int id) {
    for (const Stage& s : stages()) {
        if (s.id == id)
            return s;
    }
    return std::nullopt;
}

const std::vector<Exercise>& exercises() {
    // The call to stages() builds the stage table first if nothing has asked for it yet.
    static const std::vector<Exercise> all = flatten(stages(), false);
    return all;
}

const std::vector<Exercise>& puzzles() {
    static const std::vector<Exercise> onlyPuzzles = flatten(stages(), true);
    return onlyPuzzles;
}

// Position matters here, because sayingOfTheDay picks by index: adding, removing or moving a text
// changes which day shows which saying. The list must not become empty, as its size is used as a
// divisor.
const std::vector<std::string>& sayings() {
    static const std::vector<std::string> texts{
        "A hurried hand moves before the mind has spoken.",
        "Sit down at an empty board with an empty mind, and the position can show you everything.",
        "Every capture is a question. Answer it slowly.",
        "Your opponent's move is not an insult. It is the game taking its next breath.",
        "A pawn never steps back, and neither does this moment. Move as if both are true.",
        "A lost game is a teacher that asks for nothing in return.",
        "Look at the whole board the way you watch the whole sky, not one cloud.",
        "The strongest move is often the quietest one.",
        "When the mind races, the king is in danger. When the breath slows, the king is safe.",
        "Win without clinging, lose without falling, and play the next move.",
        "Before the move, the breath. After the move, let it go.",
        "The beginner sees many moves. The master sees a few, clearly.",
    };
    return texts;
}

const std::vector<ChecklistItem>& checklist() {
    static const std::vector<ChecklistItem> items{
        {"Pause", "One slow breath before you think. You are here, at this board, now."},
        {"What changed?",
         "What does their last move attack, threaten or stop defending? Which lines did it open?"},
        {"Forcing moves",
         "List every check, capture and threat, for both sides. Tactics live there."},
        {"Survey",
         "Loose pieces, king safety, weak squares, open lines. What does each side want?"},
        {"Candidates", "Choose two or three serious moves. Don't marry the first one."},
        {"Calculate",
         "Follow the forcing lines of each to a quiet position, and judge it honestly."},
        {"Choose", "Pick the move the position needs, not the one your mood wants."},
        {"Blunder check",
         "Picture the move made. What is their most dangerous reply? Is anything left hanging?"},
        {"Release", "Play it and let it go. Your attention returns to the new position."},
    };
    return items;
}

long dayNumber(std::chrono::year_month_day date) {
    using namespace std::chrono;
    // The subtraction below gives 0 for this day, hence the + 1. For example, 1 January 1970 is
    // 719162 days later and gets number 719163.
    constexpr sys_days firstDay{year{1} / January / 1};
    return static_cast<long>((sys_days{date} - firstDay).count()) + 1;
}

// Day 1 shows the second text and day 12 the first, since 12 % 12 = 0. Day 719163 leaves remainder
// 3 and shows the fourth.
const std::string& sayingOfTheDay(long dayNumber) {
    const auto& texts = sayings();
    const long count = static_cast<long>(texts.size());
    // Keep the index in range for any day number, including negative ones.
    const long index = ((dayNumber % count) + count) % count;
    // In C++ -1 % 12 is -1; adding 12 gives 11, the last text, so the cast to an unsigned index
    // never sees a negative value.
    return texts[static_cast<std::size_t>(index)];
}

} // namespace morvaint::Curriculum

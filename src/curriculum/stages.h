#pragma once

// How a stage is provided
// -----------------------
// Each stage lives in its own source file, stageN.cpp, which defines exactly
// one function declared below, `Stage makeStageN()`. The function returns the
// whole stage as one aggregate: build it with designated initialisers, in
// declaration order, and keep every text exactly as written for the course.
//
//     Stage makeStage5()
//     {
//         return Stage{
//             .id = 5,
//             .zenName = "…",
//             .plainName = "…",
//             .koan = "…",
//             .intro = "…",
//             .goals = {"…", "…"},
//             .lessons = {
//                 Lesson{
//                     .id = "5.1",
//                     .title = "…",
//                     .idea = "…",
//                     .body = {"First paragraph.", "Second paragraph."},
//                     .exercises = {
//                         Exercise{
//                             .id = "5.1a",
//                             .prompt = "…",
//                             .fen = "…",
//                             .goal = ExerciseGoal::move({"e2e4", "d2d4"}),
//                             .hint = "…",
//                             .explanation = "…",
//                             .teaching = true,
//                         },
//                     },
//                 },
//                 Lesson{.id = "5.2", .title = "…", .idea = "…", .body = {…}},
//             },
//             .practice = Practice{
//                 .kind = PracticeKind::walking,
//                 .title = "…",
//                 .summary = "…",
//                 .steps = {"…", "…"},
//                 .minutes = 5,
//                 .breath = BreathPattern::calm,
//             },
//             .trialLevel = 5,
//             .reading = {"Title (Surname)"},
//             .symbol = "…",
//         };
//     }
//
// Goals are made by ExerciseGoal::move({...}), ::mate(n), ::checkmate(n) and
// ::promote(n). The function is called once, when the stage table is first
// built (curriculum.cpp), so it may build its strings freely. Tests in
// tests/curriculum check every exercise of every stage: FENs read, accepted
// moves are legal, mates and wins are reachable.

#include "curriculum/stage.h"

namespace morvaint {

[[nodiscard]] Stage makeStage1();
[[nodiscard]] Stage makeStage2();
[[nodiscard]] Stage makeStage3();
[[nodiscard]] Stage makeStage4();
[[nodiscard]] Stage makeStage5();
[[nodiscard]] Stage makeStage6();
[[nodiscard]] Stage makeStage7();
[[nodiscard]] Stage makeStage8();

} // namespace morvaint

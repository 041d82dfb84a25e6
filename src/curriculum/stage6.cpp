/*
 * Supplies the sixth stage of the course, which teaches a method of calculation, as a single
 * nested value. The lessons follow the order in which a player would think: pick candidates, walk
 * each line, begin with forcing moves, judge the end position, then weigh time and the opponent's
 * wishes. Later texts lean on terms explained earlier, such as candidate moves and forcing moves,
 * so shuffling the lessons would use words before they are introduced. Both exercises sit in the
 * lesson on forcing moves, and the practice turns the same discipline into a short routine. The
 * code only assembles this content; it runs no exercise and times no practice.
 */
#include "curriculum/stages.h"

namespace morvaint {

// Gets its result from one braced expression with no local state, so calling it again repeats the
// same construction. The two exercises state their goals in different ways. ExerciseGoal::mate(1)
// gives only a distance, so the mating move is not in the goal and must really exist in the FEN,
// while ExerciseGoal::move names the wanted move and has to be legal there. Exercise ids add a
// letter to the lesson id, "6.3a" and then "6.3b", so a third one in that lesson would continue
// with "6.3c". Both set teaching to false, unlike the exercises of stage 5.
Stage makeStage6()
{
    // In 6.3a the queen on c2 has a clear file to the rook on c8; after c2c8 she checks along the
    // back rank, and Black's own pawns on f7, g7 and h7 shut the king in, so moving one of them
    // could undo the mate. In 6.3b the bishop on b3 reaches d5 through the empty c4 square and no
    // black piece guards the rook, so a piece on c4 would make "b3d5" impossible. The practice
    // steps must keep their order, since the last begins with "Then decide" and relies on the
    // label, breath and checklist before it.
    return Stage{
        .id = 6,
        .zenName = "The Still Mind Calculates",
        .plainName = "Calculation and thinking method",
        .koan = "Still water reflects the moon exactly. A still mind reflects the position "
                "exactly.",
        .intro = "Calculation is not frantic searching. It is an orderly walk through a few chosen "
                 "lines, each looked at once and fully. Here you build a thinking method you can "
                 "rely on under pressure.",
        .goals = {"Choose candidate moves first", "Walk each line once", "Start with forcing moves",
                  "Judge the final position", "Spend time where it matters",
                  "Ask what your opponent wants"},
        .lessons =
            {
                Lesson{
                    .id = "6.1",
                    .title = "Candidate moves",
                    .idea = "List the serious options before analysing any of them.",
                    .body =
                        {
                            "Before you calculate anything, look at the position and name two or "
                            "three moves that deserve serious thought. These are your candidate "
                            "moves. Then analyse them one after another. If you start calculating "
                            "the first move that catches your eye, you may never notice a better "
                            "one.",
                            "Strong players are not strong because they see twenty moves ahead. "
                            "Studies of how players think have found that masters often calculate "
                            "no deeper than good club players; what sets them apart is that they "
                            "choose better candidates from the start. Their effort goes into the "
                            "moves that matter.",
                        },
                },
                Lesson{
                    .id = "6.2",
                    .title = "The tree",
                    .idea = "Look at each branch once and fully, then decide.",
                    .body =
                        {
                            "Analysis is a walk through a tree. Each candidate move is a branch, "
                            "and each reply a smaller branch growing out of it. Walk one branch to "
                            "its end, judge the position you reach, and only then go back and walk "
                            "the next. When every candidate has been looked at, compare the "
                            "results and decide.",
                            "Many players jump from one line to another and back again, looking at "
                            "the same moves several times without ever finishing any of them. This "
                            "wastes time and breeds doubt, because nothing is ever settled. Look "
                            "at each branch once and fully, and return to it only if you have "
                            "found something new.",
                        },
                },
                Lesson{
                    .id = "6.3",
                    .title = "Forcing moves first",
                    .idea = "Checks, captures and threats limit the replies, so look at them "
                            "first.",
                    .body =
                        {
                            "Checks, captures and threats are forcing moves: they leave the "
                            "opponent only a few sensible replies, so their lines are short and "
                            "easy to follow. Look at them first, in that order: checks, then "
                            "captures, then threats. Do this for both sides, because your "
                            "opponent's forcing moves show you what you must guard against.",
                            "Most combinations are chains of forcing moves. A check drives the "
                            "king to a worse square, a capture removes a defender, a threat wins "
                            "time for the next blow. Because each reply is forced, you can follow "
                            "the chain to its end with confidence, and when it ends in mate or won "
                            "material you have found a combination.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "6.3a",
                                .prompt = "Forcing moves first. Mate in one.",
                                .fen = "2r3k1/5ppp/8/8/8/8/2Q2PPP/2R3K1 w - - 0 1",
                                .goal = ExerciseGoal::mate(1),
                                .hint = "Two of your pieces aim at c8; only one of Black's guards "
                                        "it.",
                                .explanation = "Qxc8#. Two attackers against one defender, and the "
                                               "back rank does the rest.",
                                .teaching = false,
                            },
                            Exercise{
                                .id = "6.3b",
                                .prompt = "Black's rook is loose. Calculate and take.",
                                .fen = "6k1/pp3ppp/8/3r4/8/1B6/PP3PPP/6K1 w - - 0 1",
                                .goal = ExerciseGoal::move({"b3d5"}),
                                .hint = "Which of your pieces attacks d5?",
                                .explanation = "Bxd5. Always check what is simply en prise before "
                                               "anything clever.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "6.4",
                    .title = "The final position",
                    .idea = "At the end of a line, stop and judge honestly.",
                    .body =
                        {
                            "When you reach the end of a line, stop and look at the position in "
                            "your mind as if you had just sat down at it. Count the material, "
                            "check both kings and look for loose pieces and forcing moves. Then "
                            "judge it honestly, and don't let the hopes that led you down the line "
                            "colour the verdict.",
                            "Most errors of calculation come on the last move of a line, not the "
                            "first. By then you are tired, and it is easy to miss a check, a "
                            "capture or a piece that can now recapture. Before you trust the "
                            "result, ask one more question: what is my opponent's best reply here?",
                        },
                },
                Lesson{
                    .id = "6.5",
                    .title = "Time and prophylaxis",
                    .idea = "Spend time on critical moments. Sometimes simply stop what your "
                            "opponent wants.",
                    .body =
                        {
                            "Your clock is a resource. Spend little of it on simple recaptures and "
                            "obvious moves, and keep it for the critical moments: when forcing "
                            "moves appear, when the character of the position changes, or when a "
                            "plan must be chosen. A player who thinks equally long about every "
                            "move runs short of time exactly when it is needed most.",
                            "Sometimes the best move does not push your own plan but stops your "
                            "opponent's. Before you choose, ask what your opponent wants to do "
                            "next. If that idea is dangerous, a quiet move that prevents it can be "
                            "stronger than any attack. This is prophylaxis: thinking for both "
                            "sides and removing a threat before it is made.",
                        },
                },
            },
        .practice =
            Practice{
                .kind = PracticeKind::noting,
                .title = "Noting impulses",
                .summary = "Put a breath between the urge and the move.",
                .steps = {"When the urge to play a move comes, silently label it: \"wanting\".",
                          "Take one breath.", "Run the calm move checklist.",
                          "Then decide. Over time the gap between impulse and action widens, and "
                          "good moves live in that gap."},
                .minutes = 3,
                .breath = BreathPattern::box,
            },
        .trialLevel = 6,
        .reading = {"Think Like a Grandmaster (Kotov)", "My System (Nimzowitsch)",
                    "Boost Your Chess 2 (Yusupov)"},
        .symbol = "drop",
    };
}

} // namespace morvaint

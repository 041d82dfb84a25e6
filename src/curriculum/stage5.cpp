/*
 * Builds the fifth stage of the chess course as one value made of literal text and a few named
 * constants. A Stage holds an ordered list of Lesson entries, a Lesson holds its paragraphs and
 * sometimes Exercise entries, and one Practice stands beside the lessons. The order carries
 * meaning: bishops, knights and rooks come first, then pawns, and the last lesson gathers such
 * differences into a plan. An Exercise pairs a FEN position with a goal for the side to move. No
 * position is parsed and no move is tested here, so text, position and goal agree only as far as
 * whoever edits them keeps them in step.
 */
#include "curriculum/stages.h"

namespace morvaint {

// Returns the Stage by value and builds it anew on each call, so the caller gets an object of its
// own. Standard C++ wants the named fields in the order the struct declares them, so moving a
// member in the struct means moving it here too. A field left out takes its default, which is how
// lessons 5.1, 5.4 and 5.5 come without exercises. The numbering is typed by hand: stage 5, lesson
// "5.2", exercise "5.2a" and trialLevel 5 share a number that no code here ties together, so a
// renumbering has to touch each of them.
Stage makeStage5()
{
    // Neighbouring string literals join into one and a comma starts the next entry, so lesson 5.1
    // has three paragraphs, and losing a comma would quietly merge two. Each broken line needs its
    // own space at the join; in 5.2a that space also parts the FEN board from "w", White to move.
    // Moves are written as start square plus target square: "c3d5" takes the knight from c3 to d5.
    // Exercise 5.3a lists six moves because the rooks on a1 and f1 can each reach c1, d1 and e1,
    // so changing its pawns or rooks means working out that list again.
    return Stage{
        .id = 5,
        .zenName = "Seeing the Whole Garden",
        .plainName = "Positional foundations",
        .koan = "The gardener does not count the stones. She sees how they rest together.",
        .intro = "Material is not everything. Pieces have better and worse squares, pawns shape "
                 "the whole battle, and a position has features you can name. Learn to read them, "
                 "and plans grow out of what you see.",
        .goals = {"Tell good bishops from bad", "Find outposts for knights",
                  "Put rooks on open files", "Read pawn structures",
                  "List the imbalances and plan"},
        .lessons =
            {
                Lesson{
                    .id = "5.1",
                    .title = "Good and bad bishops",
                    .idea = "A bishop hemmed in by its own pawns is a tall pawn.",
                    .body =
                        {
                            "A bishop only ever moves on squares of one colour, so the pawns "
                            "standing on that colour decide how much it can do. When your centre "
                            "pawns are fixed on the same colour as your bishop, they block its "
                            "diagonals, and it can only guard them from behind. Such a piece is "
                            "called a bad bishop. It still counts as three points, but in the game "
                            "it may be worth little more than a pawn.",
                            "The cure starts with your pawn moves. If your bishop runs on light "
                            "squares, try to fix your centre pawns on dark squares, and the other "
                            "way round. Then the pawns hold the squares the bishop can never "
                            "reach, and the bishop keeps its diagonals open. Together they cover "
                            "both colours.",
                            "If you are stuck with a bad bishop, look for a chance to trade it, "
                            "often for your opponent's bishop of the same colour. If your opponent "
                            "has the bad bishop, do the opposite: avoid that trade and keep the "
                            "pawns fixed where they are, so that the position stays closed around "
                            "it. A bishop shut in for the whole game is almost a piece less.",
                        },
                },
                Lesson{
                    .id = "5.2",
                    .title = "Outposts",
                    .idea = "A square no enemy pawn can attack is a home for a knight.",
                    .body =
                        {
                            "An outpost is a square in the opponent's half of the board that no "
                            "enemy pawn can attack, because the pawns that could guard it have "
                            "moved past it or gone. A knight placed there and protected by one of "
                            "your own pawns cannot be driven away by a pawn, and the opponent can "
                            "only remove it by exchanging a piece for it. From an outpost on the "
                            "fifth or sixth rank it reaches deep into the enemy camp.",
                            "Knights need outposts more than any other piece. A knight moves only "
                            "a short distance at a time, so it needs a safe, advanced square to do "
                            "its work, while a bishop can act from far away along an open "
                            "diagonal. When you see a hole in your opponent's pawns, ask which of "
                            "your knights can reach it, and in how many moves.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "5.2a",
                                .prompt = "Black has a hole on d5. Occupy it.",
                                .fen =
                                    "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 "
                                    "w - - 0 1",
                                .goal = ExerciseGoal::move({"c3d5"}),
                                .hint = "Which knight reaches d5, where no black pawn can attack "
                                        "it?",
                                .explanation = "Nd5. No black pawn can ever chase the knight from "
                                               "d5. It presses on f6, c7 and e7 all at once.",
                                .teaching = true,
                            },
                        },
                },
                Lesson{
                    .id = "5.3",
                    .title = "Open files and the seventh rank",
                    .idea = "Rooks belong on open lines.",
                    .body =
                        {
                            "A file with no pawns on it is an open file, and it is the natural "
                            "road for a rook. Behind its own pawns a rook sees very little, but on "
                            "an open file it controls the whole line from one side of the board to "
                            "the other. A file with only an enemy pawn on it is half-open, and a "
                            "rook there can press on that pawn.",
                            "The open file is usually not the goal itself but the way in. A rook "
                            "on the seventh rank attacks the pawns still on their starting squares "
                            "and shuts the enemy king in on the back rank. Two rooks on the "
                            "seventh together can win pawn after pawn or threaten mate.",
                            "When there is only one open file, the player who takes it first "
                            "usually keeps it. Put a rook on it early, then bring the second rook "
                            "behind the first so that the two are doubled. If the opponent offers "
                            "a single rook to contest the file, you can trade and recapture, and "
                            "the file is still yours.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "5.3a",
                                .prompt = "Put a rook on an open file.",
                                .fen =
                                    "r4rk1/pp3ppp/2n1b3/8/8/2N1B3/PP3PPP/R4RK1 w - - 0 1",
                                .goal = ExerciseGoal::move(
                                    {"a1c1", "a1d1", "a1e1", "f1c1", "f1d1", "f1e1"}),
                                .hint = "The c, d and e files have no pawns.",
                                .explanation = "The rook claims an open line. Next it aims for the "
                                               "seventh rank.",
                                .teaching = true,
                            },
                        },
                },
                Lesson{
                    .id = "5.4",
                    .title = "Pawn structure",
                    .idea = "Pawns can't move backwards, so every pawn move changes the position "
                            "for good.",
                    .body =
                        {
                            "An isolated pawn has no friendly pawns on the files beside it, so no "
                            "pawn can ever defend it and pieces must do the job. Doubled pawns "
                            "stand one behind the other on the same file and cannot protect each "
                            "other. A backward pawn has been left behind by its neighbours and "
                            "cannot advance safely, and the square in front of it is often a fine "
                            "home for an enemy piece. None of these is always fatal, but each is a "
                            "target to aim at or a weakness to guard.",
                            "A passed pawn has no enemy pawns in front of it on its own file or on "
                            "the files beside it, so only pieces can stop it. Every step forward "
                            "brings it nearer to promotion and ties down more of the opponent's "
                            "forces. Stop an enemy passed pawn by placing a piece, ideally a "
                            "knight, on the square in front of it.",
                            "A pawn guards the squares diagonally in front of it, and once it "
                            "steps forward it can never guard them again. Those squares may become "
                            "holes where enemy pieces settle without fear of a pawn. Before you "
                            "push a pawn, look at what it leaves behind, above all around your own "
                            "king.",
                        },
                },
                Lesson{
                    .id = "5.5",
                    .title = "Imbalances",
                    .idea = "List the differences between the two sides, and plan around the ones "
                            "that favour you.",
                    .body =
                        {
                            "An imbalance is any difference between the two sides: bishop against "
                            "knight, a better pawn structure, more space, an open file, a lead in "
                            "development, a safer king or extra material. Even when material is "
                            "level, the pieces and pawns are never arranged in quite the same way. "
                            "Naming these differences calmly is the first step towards "
                            "understanding what the position is about.",
                            "Once you have the list, pick out the differences that favour you and "
                            "build your plan on them. With the better minor piece, steer towards "
                            "positions where it shines; with more space, keep your opponent "
                            "cramped and avoid the trades that would free them. Your opponent's "
                            "strengths tell you what to prevent.",
                            "Before choosing a move, take in the whole board: every piece, every "
                            "pawn and both kings. It is easy to fall in love with one idea and "
                            "miss what is happening on the other wing. See the whole garden first, "
                            "and only then move one stone.",
                        },
                },
            },
        .practice =
            Practice{
                .kind = PracticeKind::wideView,
                .title = "Wide-view gazing",
                .summary = "Let the position show itself before you search it.",
                .steps = {"Soften your gaze and take in the whole board at once.",
                          "Breathe ten times without looking for moves.",
                          "Notice what stands out: open lines, loose pieces, a lonely king.",
                          "Only then begin to think about candidates."},
                .minutes = 2,
                .breath = BreathPattern::calm,
            },
        .trialLevel = 5,
        .reading = {"How to Reassess Your Chess (Silman)", "My System (Nimzowitsch)",
                    "Manual of Chess (Lasker)", "Winning Chess Strategies (Seirawan)"},
        .symbol = "leaf",
    };
}

} // namespace morvaint

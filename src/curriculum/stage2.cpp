/*
 * Builds the second stage of a chess course as one nested value: the stage's own texts, then five
 * lessons, then a short attention practice, a reading list and a symbol name. Each lesson pairs
 * explanatory paragraphs with one or two board positions, and each position carries its own
 * prompt, goal, hint and closing explanation, so these parts have to agree with one another.
 * Nothing is computed or kept between calls. The content is written out in a single return
 * statement, and the types and goal builders it relies on come in through the included header.
 */
#include "curriculum/stages.h"

namespace morvaint {

// Takes no input and builds a new Stage on each call, so a caller that changes its result does not
// affect the next call. The numbering is held together by hand: the stage id 2 is repeated as the
// prefix of the lesson ids (2.1 to 2.5), and an exercise id is its lesson's id plus a letter, as
// in 2.5a and 2.5b. Nothing here derives one from another, so moving or renumbering a lesson means
// changing its id and its exercises' ids together. The trial level is also written out separately,
// although it equals the stage id.
Stage makeStage2() {
    // The positions are FEN strings with White to move, and their last fields matter too. In 2.2a
    // king and rook stand on e1 and a1, but the "-" after "w" rules out castling, while 2.3a keeps
    // "KQkq". Limits appear twice: "within 12 moves" goes with checkmate(12), and "within 25
    // moves" with checkmate(25), so change both together. In 2.4a the bishop runs c1, d2, e3, f4,
    // g5; a piece added on that diagonal would break the answer. In 2.5b the queen on f7 is
    // guarded by the bishop on c4, which is why the king cannot take her.
    return Stage{
        .id = 2,
        .zenName = "First Steps on the Path",
        .plainName = "Basic mates and opening principles",
        .koan = "The hand that waits loses nothing. The hand that hurries loses the queen.",
        .intro = "Now you learn to finish a game and to begin one well. Learn the basic mates "
                 "until your hands know them, and open with a few simple principles instead of "
                 "memorised moves.",
        .goals = {"Mate with king and queen", "Mate with king and rook",
                  "Open by the three principles", "Stop leaving pieces hanging"},
        .lessons =
            {
                Lesson{
                    .id = "2.1",
                    .title = "The queen's mate",
                    .idea = "Shrink the box step by step. The king has to help.",
                    .body =
                        {
                            "With king and queen against a lone king, the queen does most of the "
                            "work of shrinking the king's space. Place it a knight's move away "
                            "from the enemy king: from there it fences in a box of squares without "
                            "giving check. Each time the king steps back, follow it at the same "
                            "knight's distance, and the box grows smaller.",
                            "Once the enemy king is pushed to the edge of the board, the queen "
                            "cannot finish alone. Stop shrinking the box and walk your own king up "
                            "until it stands close to the enemy king. Then the queen gives mate on "
                            "the edge, with your king covering the squares she cannot.",
                            "The danger in this ending is stalemate. When the enemy king has only "
                            "one or two squares left, a careless queen move can take the last of "
                            "them without giving check. Before every queen move near the edge, "
                            "count the king's free squares; if it would have none and is not in "
                            "check, choose another move.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "2.1a",
                                .prompt = "Checkmate the lone king within 12 moves.",
                                .fen = "8/8/8/4k3/8/8/8/3QK3 w - - 0 1",
                                .goal = ExerciseGoal::checkmate(12),
                                .hint = "Keep the queen a knight's jump from the king to shrink "
                                        "its box, then walk your king up.",
                                .explanation =
                                    "Done. The queen builds the cage, the king closes the door.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "2.2",
                    .title = "The rook's mate",
                    .idea = "The rook cuts the board in two; the kings face each other; the rook "
                            "strikes.",
                    .body =
                        {
                            "A rook standing on a rank or a file cuts the board in two, and the "
                            "enemy king cannot cross that line. Use it as a fence to shut the king "
                            "into a smaller and smaller area. A rook cannot give mate on its own, "
                            "so your king walks up to help while the rook holds the line.",
                            "The mate comes on the edge of the board when the two kings face each "
                            "other with one square between them. Then a rook check along the edge "
                            "is mate, because your king covers the squares in front of the enemy "
                            "king. When the kings do not yet face each other, a quiet waiting move "
                            "with the rook often forces the enemy king to step into place.",
                            "Sometimes the enemy king attacks your rook. Do not tie your own king "
                            "to its defence; instead move the rook far away along the same line, "
                            "so the fence stays where it was. At the far end of its rank or file "
                            "the rook is out of reach and still does its job.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "2.2a",
                                .prompt = "Checkmate the lone king within 25 moves.",
                                .fen = "8/8/8/4k3/8/8/8/R3K3 w - - 0 1",
                                .goal = ExerciseGoal::checkmate(25),
                                .hint = "Cut the king off with the rook, bring your king close, "
                                        "and check when the kings face each other.",
                                .explanation = "Patient geometry wins. Each row you take away "
                                               "never comes back.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "2.3",
                    .title = "Three principles of the opening",
                    .idea = "Control the centre, develop the pieces, castle early.",
                    .body =
                        {
                            "The four centre squares, e4, d4, e5 and d5, matter most at the start "
                            "of the game. Pieces placed on them or aimed at them reach more "
                            "squares and can swing quickly to either side. Opening with a centre "
                            "pawn, such as 1.e4 or 1.d4, claims space and opens lines for your "
                            "bishops and queen.",
                            "Developing means bringing your pieces off the back rank to squares "
                            "where they join the game. Knights and bishops usually come first: "
                            "knights towards the centre, on squares such as f3 and c3, and bishops "
                            "to open diagonals. A piece that stays at home is a piece your "
                            "opponent never has to face.",
                            "Castle early, usually within the first ten moves. It takes the king "
                            "away from the centre, where files open quickly once pawns are "
                            "exchanged, and brings a rook towards the middle. After castling your "
                            "rooks can connect, and the whole army is ready.",
                            "Two cautions help most. Do not move the same piece twice in the "
                            "opening without a good reason, because every extra move of one piece "
                            "is a move your other pieces lose. And do not bring the queen out "
                            "early: the enemy can chase it with developing moves and gain time at "
                            "every step.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "2.3a",
                                .prompt =
                                    "Choose a move that develops a piece or claims the centre.",
                                .fen =
                                    "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
                                .goal =
                                    ExerciseGoal::move({"g1f3", "b1c3", "f1c4", "f1b5", "d2d4"}),
                                .hint =
                                    "A knight towards the centre, or a bishop to an open diagonal.",
                                .explanation = "Good. Every opening move should do something for "
                                               "the whole army.",
                                .teaching = true,
                            },
                        },
                },
                Lesson{
                    .id = "2.4",
                    .title = "Loose pieces drop off",
                    .idea = "Before you move, ask what is now unprotected, theirs and yours.",
                    .body =
                        {
                            "In beginners' games, most material is lost not to deep combinations "
                            "but to pieces left undefended. A loose piece can be taken for free, "
                            "or become one target of a fork. Players who keep their pieces "
                            "protected win far more often, even with little theory.",
                            "Before every move, ask two questions. What did my opponent's last "
                            "move attack, and is anything of mine now unprotected? And after the "
                            "move I have in mind, which of my pieces will be loose, and which of "
                            "theirs are loose already? The questions take a few seconds and save a "
                            "great many games.",
                            "Loose pieces are easy to miss while the mind is busy with its own "
                            "plans. A short pause to take in the whole board, piece by piece, "
                            "shows you what is really there. See the position as it is before you "
                            "decide what you want from it.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "2.4a",
                                .prompt = "Black's queen has wandered out alone. Win it.",
                                .fen = "rnb1kbnr/pppp1ppp/8/4p1q1/3P4/2N5/PPP1PPPP/R1BQKBNR w KQkq "
                                       "- 0 3",
                                .goal = ExerciseGoal::move({"c1g5"}),
                                .hint = "Black's queen stands on an unprotected square.",
                                .explanation = "Black brought the queen out early and left it "
                                               "loose. The bishop takes it for free.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "2.5",
                    .title = "The back rank",
                    .idea = "A castled king with no escape square can be mated by one rook.",
                    .body =
                        {
                            "After castling, the king usually sits behind a row of pawns, on f2, "
                            "g2 and h2 for White or f7, g7 and h7 for Black. Those pawns shelter "
                            "it from the front. But while none of them has moved, the king has no "
                            "square to step to, and a rook or queen arriving on the back rank "
                            "gives mate.",
                            "The cure is luft, the German word for air: push one pawn in front of "
                            "the king a single square, such as h3 or g3, so the king has an escape "
                            "square. Do it at a quiet moment, when nothing more urgent needs "
                            "doing. One small pawn move costs little and can save the whole game.",
                            "Your opponent's king has the same weakness. When it has no escape "
                            "square and only one piece guards the back rank, look for a way to "
                            "drive that guard away or exchange it. Many club games are decided by "
                            "a back-rank mate that one side saw and the other did not.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "2.5a",
                                .prompt = "Mate in one.",
                                .fen = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
                                .goal = ExerciseGoal::mate(1),
                                .hint = "Look at the eighth rank.",
                                .explanation =
                                    "Rd8#. The pawns that shelter Black's king also imprison it.",
                                .teaching = false,
                            },
                            Exercise{
                                .id = "2.5b",
                                .prompt = "White has been careless. Mate in one, the famous way.",
                                .fen = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w "
                                       "KQkq - 4 4",
                                .goal = ExerciseGoal::mate(1),
                                .hint =
                                    "Which square near Black's king is defended only by the king?",
                                .explanation = "Qxf7#, the scholar's mate. Queen and bishop meet "
                                               "on f7, the weakest square in Black's camp. "
                                               "Remember it so it never happens to you.",
                                .teaching = false,
                            },
                        },
                },
            },
        .practice =
            Practice{
                .kind = PracticeKind::stillHands,
                .title = "Hands in the lap",
                .summary = "Choose and check your move before you touch anything.",
                .steps = {"Rest your hands in your lap or on your knees.",
                          "Look at the position until you have chosen a move.",
                          "Check it once: what can they do next?",
                          "Notice the urge to tap quickly. Name it, and let it pass.",
                          "Only then lift your hand and play."},
                .minutes = 2,
                .breath = BreathPattern::calm,
            },
        .trialLevel = 2,
        .reading = {"Logical Chess: Move by Move (Chernev)", "Chess Fundamentals (Capablanca)",
                    "Play Winning Chess (Seirawan)"},
        .symbol = "figure.walk",
    };
}

} // namespace morvaint

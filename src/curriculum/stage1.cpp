/*
 * Builds the complete data of the first stage: its lessons with their exercises, the breathing
 * practice and the reading list. Nothing is computed or kept between calls; each call returns a
 * new value that the caller owns. The prose is only text, but the exercises drive play: an
 * exercise session sets up its game from the FEN, takes the side to move as the learner, and
 * judges moves by the goal. Here White is to move in each exercise, and a FEN, its goal and its
 * hint have to be changed together.
 */
#include "curriculum/stages.h"

namespace morvaint {

// Designated initializers must follow the member order of the structs. Accepted moves are UCI text
// and must be legal in their FEN, or the exercise cannot be solved: 1.5a needs the K castling
// right for e1g1, and 1.5b needs the d6 en passant field for e5d6. Exercise 1.4a names no move,
// because mate(1) accepts any mating move: Qg8 mates, as the queen covers b8 and the king on b6
// covers a7 and b7, while Qg3 covers the same squares without check, so it is stalemate and is
// taken back.
Stage makeStage1() {
    return Stage{
        .id = 1,
        .zenName = "The Empty Board",
        .plainName = "Rules and piece movement",
        .koan = "Before the first move, the board is empty. So is the beginner's mind, and that is "
                "its strength.",
        .intro = "We begin where everyone begins: sixty-four squares and thirty-two pieces. Learn "
                 "how each one moves, what it is worth, and how a game ends. Go slowly. Nothing "
                 "here is beneath you.",
        .goals = {"Name every square", "Move every piece correctly",
                  "Know check, checkmate and stalemate", "Castle, capture en passant and promote"},
        .lessons =
            {
                Lesson{
                    .id = "1.1",
                    .title = "The field",
                    .idea = "Every square has a name, so every thought can be written down.",
                    .body =
                        {
                            "The chessboard has sixty-four squares in eight columns and eight "
                            "rows. The columns are called files and are lettered a to h from "
                            "White's left to right; the rows are called ranks and are numbered 1 "
                            "to 8, starting from White's side. A square is named by its file and "
                            "then its rank, so the square where the e-file meets the fourth rank "
                            "is e4.",
                            "Set the board up so that each player has a light square in the corner "
                            "on their right; \"light on the right\" is an easy way to remember it. "
                            "White's pieces start on ranks 1 and 2, Black's on ranks 7 and 8. The "
                            "rooks stand in the corners, then come the knights and the bishops, "
                            "and the queen goes on the square of her own colour, with the king "
                            "beside her.",
                            "Squares of the same colour touch only at their corners, and the "
                            "slanting lines they form are called diagonals. Every square on a "
                            "diagonal has the same colour, which is why a bishop keeps to one "
                            "colour for the whole game. The two long diagonals, from a1 to h8 and "
                            "from h1 to a8, are eight squares long and cross the centre of the "
                            "board.",
                            "Before you go on, look at an empty board for the length of one slow "
                            "breath. Let your eyes rest on a few squares and name them quietly: "
                            "e4, d5, h1. There is nothing to solve yet, only a field to get to "
                            "know.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "1.1a",
                                .prompt = "Find e4 and move the pawn from e2 to it.",
                                .fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                .goal = ExerciseGoal::move({"e2e4"}),
                                .hint = "The e-file is the fifth from the left. Rank 4 is four "
                                        "rows up.",
                                .explanation = "e4. The most popular first move in chess, and now "
                                               "you can name it.",
                                .teaching = true,
                            },
                        },
                },
                Lesson{
                    .id = "1.2",
                    .title = "How the pieces move",
                    .idea = "Each piece has its own way of walking. Their values guide trades but "
                            "don't rule them.",
                    .body =
                        {
                            "The rook moves any number of squares along a rank or a file, and the "
                            "bishop any number of squares along a diagonal. The queen moves like "
                            "either of them, in all eight directions. None of them may jump over "
                            "another piece: each stops on an empty square or captures an enemy "
                            "piece by taking its place. The king moves just one square in any "
                            "direction, and never onto a square an enemy piece attacks.",
                            "The knight moves in an L shape: two squares along a rank or file, "
                            "then one square to the side. It is the only piece that jumps, so "
                            "pieces in between do not stop it. A knight always lands on a square "
                            "of the other colour from the one it left. From the centre it reaches "
                            "eight squares, from a corner only two.",
                            "A pawn moves straight forward one square, or two squares from its "
                            "starting square when both are empty. It never moves backwards. Unlike "
                            "the other pieces, it captures differently from the way it moves: one "
                            "square diagonally forward. A pawn with any piece directly in front of "
                            "it is blocked.",
                            "As a guide, a pawn is worth 1 point, a knight 3, a bishop 3, a rook 5 "
                            "and a queen 9. The king is beyond price, because losing it loses the "
                            "game. The numbers help you judge a trade: giving a knight for a rook "
                            "gains two points. They guide your choices but do not rule them, and a "
                            "piece on a fine square can be worth more than its number.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "1.2a",
                                .prompt = "Capture the loose knight with your rook.",
                                .fen = "4k3/8/8/n7/8/8/8/R3K3 w - - 0 1",
                                .goal = ExerciseGoal::move({"a1a5"}),
                                .hint = "Rooks travel straight up the file.",
                                .explanation =
                                    "The rook slides up the a-file and takes. Three points won.",
                                .teaching = true,
                            },
                            Exercise{
                                .id = "1.2b",
                                .prompt = "Capture the queen with your bishop.",
                                .fen = "4k3/8/8/8/8/8/1q6/B3K3 w - - 0 1",
                                .goal = ExerciseGoal::move({"a1b2"}),
                                .hint = "Bishops move diagonally.",
                                .explanation =
                                    "One small diagonal step wins the most powerful piece.",
                                .teaching = true,
                            },
                            Exercise{
                                .id = "1.2c",
                                .prompt = "Capture the rook with your knight.",
                                .fen = "4k3/8/8/8/3r4/8/4N3/4K3 w - - 0 1",
                                .goal = ExerciseGoal::move({"e2d4"}),
                                .hint = "Two squares up, one to the side.",
                                .explanation = "The L-shaped jump lands on d4. Knights strike from "
                                               "angles other pieces can't.",
                                .teaching = true,
                            },
                        },
                },
                Lesson{
                    .id = "1.3",
                    .title = "Check and the three escapes",
                    .idea = "When the king is attacked, you must answer: move, block or capture.",
                    .body =
                        {
                            "A king attacked by an enemy piece is in check. You may never leave "
                            "your king in check, and you may never make a move that puts it there. "
                            "Saying \"check\" aloud is a courtesy, not a rule.",
                            "There are three ways out of check: move the king to a safe square, "
                            "block the line of attack with one of your pieces, or capture the "
                            "piece that gives check. A knight's check cannot be blocked, and a "
                            "double check can only be answered by a king move. When none of the "
                            "three answers is possible, the king is checkmated and the game is "
                            "over.",
                            "Make it a habit to look at every check on the board before you move, "
                            "for both sides. Checks are the most forcing moves in chess, because "
                            "they must be answered. Many quick defeats come from a check that "
                            "nobody noticed until it was played.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "1.3a",
                                .prompt = "You are in check. Choose the best of the three escapes.",
                                .fen = "4k3/8/8/8/8/8/3q4/4K3 w - - 0 1",
                                .goal = ExerciseGoal::move({"e1d2"}),
                                .hint = "Is the queen protected?",
                                .explanation = "The queen came too close without support, so the "
                                               "king simply takes it. Capturing the attacker is "
                                               "often the strongest escape.",
                                .teaching = true,
                            },
                        },
                },
                Lesson{
                    .id = "1.4",
                    .title = "Checkmate and stalemate",
                    .idea = "A king with no legal move but not in check is stalemated, and that is "
                            "a draw.",
                    .body =
                        {
                            "Checkmate is the aim of the game: the king is in check and no legal "
                            "move can end the check. The game stops at once, and the side that "
                            "gave mate wins. The king is never actually captured.",
                            "Stalemate is different. The side to move is not in check but has no "
                            "legal move at all, and the game ends at once in a draw. A player far "
                            "ahead in material can throw away a win this way.",
                            "When you hunt a lone king, leave it at least one free square until "
                            "you are ready to give mate. Before each move, ask what the defending "
                            "king will be able to do afterwards. If the answer is nothing and it "
                            "is not in check, you have stalemated it.",
                            "A game can be drawn in other ways too. The players may agree a draw. "
                            "A draw can be claimed when the same position appears three times with "
                            "the same player to move, or when fifty moves by each side pass "
                            "without a capture or a pawn move. And the game is drawn when neither "
                            "side has enough material left to give mate, as with king against "
                            "king, or king and bishop against king.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "1.4a",
                                .prompt = "Deliver checkmate in one move. Careful: one queen move "
                                          "only stalemates.",
                                .fen = "k7/8/1K6/8/8/8/8/6Q1 w - - 0 1",
                                .goal = ExerciseGoal::mate(1),
                                .hint = "Use the queen along a rank or a diagonal the king can't "
                                        "escape.",
                                .explanation = "Mate. Your king guards the escape squares while "
                                               "the queen gives check.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "1.5",
                    .title = "Castling, en passant, promotion",
                    .idea = "Three special moves: one for the king's safety, one for pawns that "
                            "rush past, one for pawns that arrive.",
                    .body =
                        {
                            "Castling is the one move in which two pieces move together: the king "
                            "steps two squares towards a rook, and that rook jumps to the square "
                            "the king passed over. You may castle only when neither the king nor "
                            "that rook has moved, the squares between them are empty and the king "
                            "is not in check. The king may not pass through or land on a square an "
                            "enemy piece attacks. On the king's side the king ends on g1 and the "
                            "rook on f1; on the queen's side the king goes to c1 and the rook to "
                            "d1.",
                            "When a pawn makes its double step and lands beside an enemy pawn, "
                            "that enemy pawn may capture it as if it had moved only one square. "
                            "This is called en passant, French for \"in passing\". The capturing "
                            "pawn moves diagonally onto the square that was skipped, and the other "
                            "pawn is removed. It must be done on the very next move, or the chance "
                            "is gone.",
                            "A pawn that reaches the far rank is promoted at once to a queen, "
                            "rook, bishop or knight of its own colour. Most players choose a "
                            "queen, the strongest piece, and you may do so even if your first "
                            "queen is still on the board. Now and then a knight is better, when "
                            "its check or fork does something a queen cannot.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "1.5a",
                                .prompt = "Castle on the king's side.",
                                .fen = "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1",
                                .goal = ExerciseGoal::move({"e1g1"}),
                                .hint = "Move the king two squares towards the h1 rook.",
                                .explanation = "The king tucks away on g1 and the rook comes to "
                                               "the centre: safety and activity in one move.",
                                .teaching = true,
                            },
                            Exercise{
                                .id = "1.5b",
                                .prompt = "Black just played d7 to d5. Capture it en passant.",
                                .fen = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2",
                                .goal = ExerciseGoal::move({"e5d6"}),
                                .hint = "Your e5 pawn captures diagonally onto d6.",
                                .explanation = "The pawn takes as if Black had moved only one "
                                               "square. Use it now or lose the chance.",
                                .teaching = true,
                            },
                            Exercise{
                                .id = "1.5c",
                                .prompt = "Promote your pawn to a queen.",
                                .fen = "8/4P3/8/8/8/8/k7/4K3 w - - 0 1",
                                .goal = ExerciseGoal::move({"e7e8q"}),
                                .hint = "Step onto the last rank.",
                                .explanation = "A new queen. Patience with pawns is rewarded.",
                                .teaching = true,
                            },
                        },
                },
            },
        .practice =
            Practice{
                .kind = PracticeKind::arrival,
                .title = "Three-breath arrival",
                .summary = "Arrive fully before you play.",
                .steps = {"Sit comfortably and let your hands rest.",
                          "Breathe in slowly through the nose for four counts.",
                          "Breathe out for six counts, letting the shoulders drop.",
                          "Do this three times, looking at the board without judging it.",
                          "When you are ready, begin."},
                .minutes = 1,
                .breath = BreathPattern::calm,
            },
        .trialLevel = 1,
        .reading = {"Play Winning Chess (Seirawan)", "Chess Fundamentals (Capablanca)"},
        .symbol = "square.grid.3x3",
    };
}

} // namespace morvaint

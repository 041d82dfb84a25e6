/*
 * Produces the endgame stage of the course, from king and pawn basics to rook endings and the
 * active king. Its prose teaches rules that can be judged by the shape of a position, such as the
 * opposition or the square of a pawn, and three of the five lessons then ask for a pawn to be
 * promoted from a set position. The other two lessons are reading only. The finished value also
 * carries a walking practice, a reading list and a symbol name, and it depends on nothing but the
 * literals written here and the types from the header.
 */
#include "curriculum/stages.h"

namespace morvaint {

// Lessons 4.3 and 4.5 name no exercises member. In C++ an omitted member takes its default member
// initialiser, or is initialised from empty braces if it has none, so leaving it out is valid and
// does not hold an indeterminate value. Code that walks through these lessons should therefore not
// count on each one bringing a position of its own. The practice length is stated twice, as
// minutes = 2 and in the step that says to walk "for two minutes", so a new length has to be
// entered in both places.
Stage makeStage4() {
    // The promote limits of 12, 6 and 20 are not mentioned in the prompts, and each leaves room
    // beyond a direct win. In 4.2a the pawn needs four moves, h5, h6, h7 and h8, while the king on
    // a2 is seven steps from h8. In 4.1a one line is Kd6 Kd8, e6 Ke8, e7 Kf7, Kd7 and then e8,
    // five moves. In 4.4a, Rd1+ Ke7, Rd4 prepares the bridge: after checks from behind, the king
    // reaches b5 and the rook blocks on b4. A tighter limit must still leave room for such lines.
    return Stage{
        .id = 4,
        .zenName = "Quiet Strength",
        .plainName = "Fundamental endgames",
        .koan =
            "When the pieces are few, each step matters. Walk as if each step were the whole path.",
        .intro = "Endgames teach precision and patience. With few pieces left, the king becomes a "
                 "warrior, pawns become queens-in-waiting, and one tempo decides everything. A "
                 "former world champion taught the endings first, and so does this course.",
        .goals = {"Use the opposition", "Apply the square of the pawn", "Know key squares",
                  "Know the bridge-building win and the third-rank defence"},
        .lessons =
            {
                Lesson{
                    .id = "4.1",
                    .title = "The opposition",
                    .idea = "When kings face each other, the one that need not move often wins.",
                    .body =
                        {
                            "When two kings stand on the same file with one square between them, "
                            "they are in opposition. Neither may step forward, so the side that "
                            "has to move must give way. The side that does not have to move is "
                            "said to have the opposition, and in king and pawn endings that often "
                            "decides the game.",
                            "With king and pawn against king, a king that stands on the sixth rank "
                            "in front of its pawn wins, whoever is to move. The defending king is "
                            "pushed aside, and the pawn advances under its king's protection. The "
                            "exception is the rook's pawn on the a- or h-file: the defending king "
                            "reaches the corner, cannot be driven out, and the game is drawn.",
                            "So keep your king ahead of your pawn, not behind it. The king clears "
                            "the way and fights for the squares in front, and the pawn follows. "
                            "Pushing the pawn too early, with the king behind it, usually lets the "
                            "defending king block it and draw.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "4.1a",
                                .prompt = "Promote the pawn. Black's king will resist.",
                                .fen = "4k3/8/4K3/4P3/8/8/8/8 w - - 0 1",
                                .goal = ExerciseGoal::promote(12),
                                .hint = "Step your king beside the pawn's path, then push only "
                                        "when the queening square is controlled.",
                                .explanation = "The king clears the way, the pawn follows. A king "
                                               "in front of its pawn is a shepherd.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "4.2",
                    .title = "The square of the pawn",
                    .idea = "A quick picture tells you whether a king can catch a runaway pawn.",
                    .body =
                        {
                            "To see whether a king can catch a passed pawn, picture a square on "
                            "the board. One side runs from the pawn to its queening square, and "
                            "the square is drawn towards the defending king. If the defending "
                            "king, with the move, can step into the square, it catches the pawn; "
                            "if it cannot, the pawn queens.",
                            "A pawn on its starting square can make a double step, so picture the "
                            "square from the square that double step reaches. For a white pawn on "
                            "b2 with White to move, picture it on b4 and ask whether the defending "
                            "king, now to move, can enter the square drawn from there. Forgetting "
                            "the double step is the usual way to get the square wrong.",
                            "The beauty of the rule is that you need not count moves at all. One "
                            "look along the diagonal from the pawn towards the defending king "
                            "tells you whether the king is inside or outside. Seeing the answer as "
                            "a shape is quicker and calmer than counting, and leaves your "
                            "attention free for the rest of the board.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "4.2a",
                                .prompt =
                                    "Can Black's king catch your pawn? Prove it can't: promote.",
                                .fen = "8/8/8/8/7P/8/k7/4K3 w - - 0 1",
                                .goal = ExerciseGoal::promote(6),
                                .hint = "Black's king is outside the square. Just run.",
                                .explanation = "The king was outside the square, so no calculation "
                                               "was needed. The pawn simply runs.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "4.3",
                    .title = "Key squares and the rook's pawn",
                    .idea = "Some squares win the moment your king reaches them.",
                    .body =
                        {
                            "For a pawn that has not yet crossed the middle of the board, the key "
                            "squares are the three squares two ranks in front of it: for a white "
                            "pawn on e4, they are d6, e6 and f6. Once the attacking king stands on "
                            "a key square, the pawn queens whatever the defender does. So a king "
                            "and pawn ending is a race for the key squares, and the opposition is "
                            "the way to win it.",
                            "The rook's pawn is the great exception. If the defending king reaches "
                            "the corner in front of the pawn, it cannot be driven out: the "
                            "attacking king can only stalemate it or let it go. King and rook's "
                            "pawn against a king in that corner is a draw, so count carefully "
                            "before you rely on an a- or h-pawn.",
                        },
                },
                Lesson{
                    .id = "4.4",
                    .title = "Building the bridge and the third-rank defence",
                    .idea = "The two positions that decide most rook endings: build a bridge to "
                            "win, hold the third rank to draw.",
                    .body =
                        {
                            "Rook endings are the most common endings in chess, because rooks are "
                            "usually the last pieces to be exchanged. Many come down to rook and "
                            "pawn against rook. Two positions decide most of them, and knowing "
                            "both turns guesswork into technique.",
                            "In the winning position the pawn stands on the seventh rank, its own "
                            "king is in front of it on the queening square, and the enemy king is "
                            "cut off by at least one file. The king wants to step out and let the "
                            "pawn through, but the enemy rook checks it from the side. The answer "
                            "is to lift your rook to the fourth rank first. When the checks come, "
                            "your king walks towards its rook, and the rook blocks the last check: "
                            "you have built a bridge.",
                            "In the drawing defence the defending king stands on the queening "
                            "square, and its rook guards its own third rank, so the attacking king "
                            "cannot come forward. If the pawn advances onto that rank to chase the "
                            "rook away, it takes the last shelter from its own king. Then the rook "
                            "goes to the far end of the board and checks from behind, and the king "
                            "has nowhere to hide.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "4.4a",
                                .prompt = "The bridge-building position: promote the pawn. Black "
                                          "will check you from behind.",
                                .fen = "1K1k4/1P6/8/8/8/8/r7/2R5 w - - 0 1",
                                .goal = ExerciseGoal::promote(20),
                                .hint = "First push Black's king further away with a rook check, "
                                        "then lift the rook to the fourth rank to build a bridge.",
                                .explanation = "You built the bridge. The rook shields your king "
                                               "from the checks and the pawn walks home.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "4.5",
                    .title = "The king awakens",
                    .idea = "Once the queens are gone, the king is a fighting piece.",
                    .body =
                        {
                            "In the middlegame the king hides, but in the endgame it must come out "
                            "and fight. With few pieces left there is little danger of mate, and a "
                            "king in the centre attacks pawns, supports its own and stops passed "
                            "pawns. A centralised king is worth almost as much as a knight or a "
                            "bishop.",
                            "When the queens come off, let your first thought be to walk the king "
                            "forward. Bring it towards the centre, or towards the pawns, before "
                            "you start pushing them. Often the side whose king arrives first wins "
                            "the ending.",
                        },
                },
            },
        .practice =
            Practice{
                .kind = PracticeKind::walking,
                .title = "Slow walking",
                .summary = "Half a step per breath. Endgames reward small, exact steps.",
                .steps = {"Stand and feel your feet on the floor.",
                          "Breathing in, lift one foot slowly.",
                          "Breathing out, place it half a step ahead.",
                          "Walk this way for two minutes, attention in the soles of the feet.",
                          "Bring the same slowness to your next endgame."},
                .minutes = 2,
                .breath = BreathPattern::calm,
            },
        .trialLevel = 4,
        .reading = {"Complete Endgame Course (Silman)", "100 Endgames You Must Know (de la Villa)",
                    "Pandolfini's Endgame Course (Pandolfini)"},
        .symbol = "mountain.2",
    };
}

} // namespace morvaint

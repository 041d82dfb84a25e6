/*
 * Assembles the tactics stage of the course as a single value, moving from forks through pins,
 * skewers, discovered attacks and mate patterns to counting captures. Each lesson first describes
 * a pattern in prose and then sets it on the board, where the goal is either a list of moves or a
 * mate in a given number. The hints and explanations name concrete squares and moves, so they hold
 * only for the position beside them. A breath-counting practice, a reading list and a symbol name
 * complete the value, which is handed to the caller with no state left behind.
 */
#include "curriculum/stages.h"

namespace morvaint {

// Designated initialisers must follow the order in which the members are declared, so a new field
// goes in at its declared place and not simply at the end. Adjacent string literals are joined by
// the compiler with nothing between them, which is why a piece that continues a sentence ends in a
// space. In a lesson body only the comma separates paragraphs: leave one out and two paragraphs
// merge into one without an error. The same joining applies to the long FEN in 3.4c, where the
// space after "w" keeps the side to move apart from the castling field.
Stage makeStage3() {
    // Moves in goals are written as from-square plus to-square, while explanations use ordinary
    // notation: d5c7 is Nc7+ in 3.1a, where the knight hits e8 and a8. Exercise 3.3a lists two
    // answers because the bishop checks e8 from b5 and from h5, and both open the e-file for the
    // rook. In 3.4c, after Nf6+ gxf6, the knight on e5 guards both f7 and d7, so Bxf7 is mate;
    // moving that knight would spoil it. The list in 3.5a leaves out d4, where the e5 pawn takes
    // the queen, and d7 and d8, where the king does.
    return Stage{
        .id = 3,
        .zenName = "The Sharp Edge",
        .plainName = "Basic tactics",
        .koan = "The sword is drawn only when the opening is already there.",
        .intro =
            "Tactics decide most games below master level. They are patterns: forks, pins, "
            "skewers, discovered attacks. Strong players don't calculate much deeper than you; "
            "they recognise more. So we practise patterns, a few every day, with a calm mind.",
        .goals = {"Spot forks, pins and skewers", "Use discovered attacks",
                  "Count attackers and defenders", "Solve easy mates in one and two"},
        .lessons =
            {
                Lesson{
                    .id = "3.1",
                    .title = "The fork",
                    .idea = "One piece attacks two targets. Only one can be saved.",
                    .body =
                        {
                            "A fork is one move that attacks two or more enemy pieces at once. "
                            "Your opponent can usually save only one of them, and the other is "
                            "lost. Any piece can fork, even a pawn or the king, but the knight is "
                            "the master of forks: its jump hits pieces that share no line, and its "
                            "attack cannot be blocked.",
                            "The strongest forks include the king. When one target is in check, "
                            "the check must be answered first, and there is no time to rescue the "
                            "other piece. A knight check that also hits a rook or the queen is one "
                            "of the most common ways to win material.",
                            "To find forks, look for two enemy pieces that are both a knight's "
                            "jump from the same square, and ask whether your knight can reach it "
                            "safely. The king, the queen and any unprotected piece make the best "
                            "targets. With practice the shape stands out before you count "
                            "anything.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "3.1a",
                                .prompt = "Find the knight fork.",
                                .fen = "r3k3/7p/8/3N4/8/8/7P/4K3 w - - 0 1",
                                .goal = ExerciseGoal::move({"d5c7"}),
                                .hint = "Which square does the knight attack both the king and the "
                                        "rook from?",
                                .explanation = "Nc7+ forks king and rook. After the king moves, "
                                               "Nxa8 collects the rook.",
                                .teaching = false,
                            },
                            Exercise{
                                .id = "3.1b",
                                .prompt = "Win the queen.",
                                .fen = "4k3/7p/4q3/3N4/8/8/7P/R5K1 w - - 0 1",
                                .goal = ExerciseGoal::move({"d5c7"}),
                                .hint = "A check that also attacks the queen.",
                                .explanation = "Nc7+ hits king and queen together. The royal fork.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "3.2",
                    .title = "Pins and skewers",
                    .idea = "A pin freezes a piece in front of a greater one. A skewer forces the "
                            "greater one aside.",
                    .body =
                        {
                            "A pin is an attack along a line on a piece with a more valuable piece "
                            "behind it. If the pinned piece moves, the piece behind is exposed. "
                            "When the piece behind is the king, the pin is absolute: the pinned "
                            "piece may not legally leave the line at all.",
                            "A pinned piece is a weak piece, so attack it again. The best attacker "
                            "is a pawn: the pinned piece cannot step away, and even if it is "
                            "defended, losing a knight or bishop for a pawn is a poor trade. "
                            "Piling up on a pinned piece wins material again and again.",
                            "A skewer is a pin turned around. The more valuable piece stands in "
                            "front and is attacked; when it steps aside, the piece behind it is "
                            "taken. A skewer through the king is the strongest kind, because a "
                            "king in check has to move and leaves whatever stands behind it to its "
                            "fate.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "3.2a",
                                .prompt = "The knight is pinned to the king. Exploit it.",
                                .fen = "4k3/8/3p4/4n3/8/8/5P2/4R1K1 w - - 0 1",
                                .goal = ExerciseGoal::move({"f2f4"}),
                                .hint = "Attack the pinned piece with something cheap.",
                                .explanation = "f4! The knight can't move off the e-file because "
                                               "its king stands behind it. It falls next move.",
                                .teaching = false,
                            },
                            Exercise{
                                .id = "3.2b",
                                .prompt = "Skewer the king to win the queen.",
                                .fen = "8/8/8/q3k3/8/8/8/6KR w - - 0 1",
                                .goal = ExerciseGoal::move({"h1h5"}),
                                .hint = "Check along the fifth rank.",
                                .explanation = "Rh5+. The king must step off the rank, and the "
                                               "rook takes the queen behind it.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "3.3",
                    .title = "Discovered attacks",
                    .idea = "Move one piece and unmask another. Two threats appear at once.",
                    .body =
                        {
                            "A discovered attack happens when one piece moves out of the way and "
                            "unmasks a rook, bishop or queen standing behind it. The piece that "
                            "moves can make a threat of its own, so one move creates two threats. "
                            "Your opponent can usually answer only one of them.",
                            "When the unmasked attack falls on the king, it is a discovered check. "
                            "The moving piece can then go almost anywhere, even to a square where "
                            "it could be taken, because the check must be dealt with first. If the "
                            "moving piece gives check as well, it is a double check, and only a "
                            "king move can answer it.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "3.3a",
                                .prompt = "Unmask your rook with tempo.",
                                .fen = "4k3/8/8/8/4q3/8/4B3/4R1K1 w - - 0 1",
                                .goal = ExerciseGoal::move({"e2b5", "e2h5"}),
                                .hint = "Move the bishop with check.",
                                .explanation = "The bishop checks the king and uncovers the rook "
                                               "on the queen. Black can answer only one threat.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "3.4",
                    .title = "Mate patterns",
                    .idea =
                        "Learn the shapes of checkmate so you see them before you calculate them.",
                    .body =
                        {
                            "Checkmates repeat themselves. The back-rank mate, a rook or queen "
                            "mating a king walled in by its own pawns, is the most common. Another "
                            "is the queen placed right beside the king, supported by another piece "
                            "so the king cannot take her. A third is rook and knight in the "
                            "corner, the knight covering the squares the rook cannot reach.",
                            "These shapes are learnt best through many short puzzles, not long "
                            "study. Solve a few every day, slowly, and let the patterns settle in "
                            "your memory. In time you will see a mate in your games before you "
                            "begin to calculate it.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "3.4a",
                                .prompt = "Mate in one with rook and knight.",
                                .fen = "7k/7p/5N2/8/8/8/8/6RK w - - 0 1",
                                .goal = ExerciseGoal::mate(1),
                                .hint = "The knight already guards one key square.",
                                .explanation = "Rg8#, the Arabian pattern. The knight protects the "
                                               "rook; the pawn blocks the king's escape.",
                                .teaching = false,
                            },
                            Exercise{
                                .id = "3.4b",
                                .prompt = "Mate in two with two rooks.",
                                .fen = "6k1/8/8/8/8/8/R7/1R4K1 w - - 0 1",
                                .goal = ExerciseGoal::mate(2),
                                .hint = "One rook takes the seventh rank away; the other checks on "
                                        "the eighth.",
                                .explanation = "The rook ladder: one rook holds the seventh, the "
                                               "other mates on the eighth.",
                                .teaching = false,
                            },
                            Exercise{
                                .id = "3.4c",
                                .prompt = "Mate in two. A knight check opens the door.",
                                .fen = "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w "
                                       "KQkq - 1 1",
                                .goal = ExerciseGoal::mate(2),
                                .hint = "Check with a knight first. Then look at f7.",
                                .explanation =
                                    "Nf6+ gxf6, Bxf7#. The minor-piece mate after a queen "
                                    "sacrifice: White even gave up the queen to get here.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "3.5",
                    .title = "Counting",
                    .idea = "Before capturing on a square, count who can recapture.",
                    .body =
                        {
                            "Before you capture on a square, or move a piece to a square your "
                            "opponent attacks, count the attackers and the defenders. With more "
                            "attackers than there are defenders, the piece standing there usually "
                            "falls. With no more than they have, the last capture will be theirs.",
                            "Counting pieces is not enough; count their values too. A pawn is a "
                            "strong defender, because a queen that lands on a square guarded by a "
                            "pawn is lost for almost nothing. Begin exchanges with your cheapest "
                            "attacker, and follow each capture to the end.",
                            "Count slowly and calmly, one capture at a time: I take, they take, I "
                            "take. Hurried counting is where most pieces are lost. A calm count of "
                            "a few seconds is worth more than a clever idea left unchecked.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "3.5a",
                                .prompt = "A pawn takes back on d4. Put the queen somewhere safe "
                                          "and useful instead.",
                                .fen = "4k3/8/8/4p3/8/8/8/3QK3 w - - 0 1",
                                .goal = ExerciseGoal::move({"d1d5", "d1d6", "d1h5", "d1a1", "d1g4",
                                                            "d1a4", "d1b3", "d1c2", "d1d2", "d1e2",
                                                            "d1f3", "d1b1", "d1c1"}),
                                .hint = "Squares the e5 pawn attacks are d4 and f4. Avoid them.",
                                .explanation = "Good. Qd4?? would have lost the queen to exd4. "
                                               "Count before you land.",
                                .teaching = true,
                            },
                        },
                },
            },
        .practice =
            Practice{
                .kind = PracticeKind::counting,
                .title = "Breath counting",
                .summary = "Count ten breaths. When the mind wanders, begin again at one.",
                .steps = {"Breathe naturally.",
                          "On each out-breath, count silently: one, two, three, up to ten.",
                          "If you lose count or drift into thought, gently start again at one.",
                          "Wandering is normal. Coming back is the practice.",
                          "Then solve your puzzles with the same quiet attention."},
                .minutes = 3,
                .breath = BreathPattern::calm,
            },
        .trialLevel = 3,
        .reading = {"Chess: 5334 Problems, Combinations and Games (Polgár)",
                    "Winning Chess Tactics (Seirawan)", "Build Up Your Chess 1 (Yusupov)"},
        .symbol = "bolt",
    };
}

} // namespace morvaint

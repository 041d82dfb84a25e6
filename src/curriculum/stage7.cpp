/*
 * Builds the seventh stage of the course as one nested value: stage texts first, then lessons made
 * of paragraphs, with an exercise in the first lesson, then a body-scan practice and a reading
 * list. Nothing here branches, looks anything up or keeps state, so two calls give equal,
 * independent values. The ids form a hierarchy written out by hand, from stage 7 to lesson 7.1 to
 * exercise 7.1a. Moving or renumbering a lesson therefore means changing the ids below it as well,
 * because no code derives one from another.
 */
#include "curriculum/stages.h"

namespace morvaint {

// The long texts depend on adjacent string literals being joined: a line end without a comma
// continues the paragraph, and a comma starts the next one. Lesson 7.1 has three body paragraphs
// this way, and dropping the comma after "seen." would silently fuse the first two. Joining adds
// no space, so each piece carries its own at the end; without it "moment" and "your" would become
// "momentyour". The FEN is split the same way, and the space after its "w" keeps the side to move
// apart from the castling rights "KQkq".
Stage makeStage7()
{
    // Designated initialisers must follow the members' declaration order, but a member may be left
    // out, as lessons 7.2 to 7.5 do with .exercises. The moves accepted in 7.1a are written as
    // from-square and to-square, with castling as the king's step e1g1. That move needs the K in
    // the FEN's rights, f1 and g1 empty, and the f2 pawn shielding g1 from the bishop on c5.
    // Likewise c1e3, c1g5 and b1d2 need d2 empty, so shifting one piece means checking the whole
    // list again. The practice steps run upwards from feet to forehead, so their order matters.
    return Stage{
        .id = 7,
        .zenName = "Form and Emptiness",
        .plainName = "Openings as ideas, middlegame plans",
        .koan = "Learn the form so well that you can forget it.",
        .intro = "Openings are not lists to memorise. Each one leads to typical structures, and "
                 "the structures suggest plans. Build a small repertoire you understand, and learn "
                 "from master games by guessing their moves.",
        .goals = {"Learn opening ideas, not move lists", "Tell open from closed positions",
                  "Attack a king with enough force", "Time your pawn breaks",
                  "Study model games actively", "Review your own games honestly"},
        .lessons =
            {
                Lesson{
                    .id = "7.1",
                    .title = "Ideas, not lists",
                    .idea = "Each opening leads to typical structures, and the structures suggest "
                            "the plans.",
                    .body =
                        {
                            "Opening moves learnt without their reasons are fragile: the moment "
                            "your opponent leaves the line you know, you are on your own. Every "
                            "move of an opening has a purpose, such as taking a share of the "
                            "centre, developing a piece or preparing to castle. When you know the "
                            "purpose, you can find a good move even in a position you have never "
                            "seen.",
                            "For each opening you play, learn the pawn structure it usually leads "
                            "to, where the pieces stand best, and which pawn breaks open the game. "
                            "The structure suggests the plans, and the plans suggest the moves. In "
                            "the quiet Italian Game, for example, White often prepares d4 with c3 "
                            "and places the pieces to support that advance.",
                            "You need only a few openings. Choose one solid system as White, and "
                            "as Black one answer to 1.e4 and one to 1.d4. Play them often, look up "
                            "where you left familiar ground after each game, and your "
                            "understanding will grow with them.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "7.1a",
                                .prompt = "An Italian Game. Choose a calm, useful developing move.",
                                .fen =
                                    "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R w "
                                    "KQkq - 0 1",
                                .goal = ExerciseGoal::move({"e1g1", "b1c3", "c2c3", "c1e3", "c1g5",
                                                            "b1d2", "a2a4", "h2h3"}),
                                .hint = "Castle, bring out a knight, or prepare d4 with c3.",
                                .explanation = "Good. In the quiet Italian both sides develop "
                                               "fully before the centre opens; c3 and d4 is "
                                               "White's main plan.",
                                .teaching = true,
                            },
                        },
                },
                Lesson{
                    .id = "7.2",
                    .title = "Open and closed",
                    .idea = "Open positions favour bishops and speed; closed ones favour knights "
                            "and planning.",
                    .body =
                        {
                            "In an open position the centre pawns have been exchanged and the "
                            "lines are clear. Bishops and rooks work at full range, and the side "
                            "with better development or a safer king can strike quickly. Speed "
                            "matters more than long plans: bring the pieces out, castle and watch "
                            "the open lines for tactics.",
                            "In a closed position the centre pawns are locked against each other "
                            "and the pieces have few open lines. Knights, which jump over pawns, "
                            "often do better than bishops. The play moves to the wings, usually "
                            "towards the side your pawn chain points to, and a well-prepared pawn "
                            "break decides when the position opens. Here patient planning matters "
                            "more than speed.",
                        },
                },
                Lesson{
                    .id = "7.3",
                    .title = "Attacking the king",
                    .idea = "Bring more attackers than there are defenders, open lines, and only "
                            "then sacrifice.",
                    .body =
                        {
                            "An attack on the king succeeds when more of your pieces take part "
                            "than your opponent can bring to the defence. Count the attackers and "
                            "the defenders around the king before you begin. An attack by one or "
                            "two pieces against a well-guarded king usually fails and leaves you "
                            "weaker elsewhere.",
                            "A king behind closed lines is hard to reach, so open lines first: "
                            "advance a pawn against the king's shelter or exchange the pawns that "
                            "guard it. Sacrifices come last, when your pieces are ready to pour "
                            "through the opening they create. A sacrifice with too few attackers "
                            "behind it is simply lost material.",
                        },
                },
                Lesson{
                    .id = "7.4",
                    .title = "Pawn breaks",
                    .idea = "A pawn break opens the position where you want it opened.",
                    .body =
                        {
                            "A pawn break is a pawn move that challenges an enemy pawn and opens "
                            "lines. Choose the break on the side of the board where your pieces "
                            "are ready and your opponent's are not, because the lines it opens "
                            "belong to whoever can use them first. Timing matters as much as the "
                            "choice: a break played too early opens the game before you are ready, "
                            "and one played too late meets a prepared defence.",
                            "The minority attack is a classic example. In a structure that often "
                            "arises from the Queen's Gambit Declined, White's a- and b-pawns face "
                            "Black's a-, b- and c-pawns, two against three. White advances the "
                            "b-pawn to b5 to exchange it for Black's c-pawn, leaving Black with a "
                            "weak pawn on c6 or an isolated pawn on d5 that White's pieces can "
                            "attack for the rest of the game.",
                        },
                },
                Lesson{
                    .id = "7.5",
                    .title = "Model games and your own",
                    .idea = "Guess the master's move before you look. Review your games before the "
                            "engine does.",
                    .body =
                        {
                            "Playing through annotated master games is one of the best ways to "
                            "learn, if you do it actively. Cover the moves, guess the next one "
                            "before you look, then compare your choice with the master's and read "
                            "the notes. Where you differ, ask why the master's move is better.",
                            "Review your own games in the same spirit, and do it before you ask an "
                            "engine. Write down what you were thinking at the key moments, where "
                            "you felt unsure and where you believe the game turned. Only then "
                            "check with the engine: comparing your thoughts with its verdict shows "
                            "you how you think, not just which moves were wrong.",
                        },
                },
            },
        .practice =
            Practice{
                .kind = PracticeKind::bodyScan,
                .title = "Body scan before a game",
                .summary = "Start the game from a settled body.",
                .steps = {"Bring attention to your feet, then slowly up through the legs.",
                          "Notice the belly rising and falling.",
                          "Release the hands, the shoulders, the jaw.",
                          "Rest attention at the eyes and forehead.",
                          "Begin the game from this settled place."},
                .minutes = 3,
                .breath = BreathPattern::calm,
            },
        .trialLevel = 7,
        .reading = {"Logical Chess: Move by Move (Chernev)", "Winning Chess Openings (Seirawan)",
                    "The Art of Learning (Waitzkin)"},
        .symbol = "circle.dashed",
    };
}

} // namespace morvaint

/*
 * Builds the eighth stage as a single nested value, from its introduction through six lessons to a
 * recovery practice for painful losses and a reading list. It is plain data assembled in one
 * expression, with no input, no shared state and no failure path of its own. The one exercise
 * hangs under lesson 8.2, and its position, its goal and its explanation describe the same forced
 * line, so they can only be changed together. The remaining lessons are text alone.
 */
#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage8()
{
    // The 4 in mate(4) counts White's moves alone. After Nf7+ Kg8 the knight goes to h6 and
    // uncovers the queen's line from b3 to g8, so both pieces give check and taking the knight
    // with the g-pawn does not help. On Kh8, Qg8+ forces Rxg8 because the knight guards g8, and
    // Nf7 mates a king shut in by its rook and the pawns on g7 and h7. Kf8 instead loses sooner to
    // Qf7. The rook on a8 and both pawns are thus essential to the FEN.
    return Stage{
        .id = 8,
        .zenName = "The Master's Mind",
        .plainName = "Advanced strategy and competitive calm",
        .koan = "The master has made more mistakes than the beginner has tried. That is the way.",
        .intro = "The final stage joins everything: deep strategy, hard endgames and the inner "
                 "game of competition. How you respond to your mistakes matters more than the "
                 "mistakes. Here you learn to be your own teacher.",
        .goals = {"Use the principle of two weaknesses", "Convert an advantage calmly",
                  "Play common hard endgames", "Defend worse positions", "Recover from tilt",
                  "Keep a training journal"},
        .lessons =
            {
                Lesson{
                    .id = "8.1",
                    .title = "Two weaknesses",
                    .idea = "One weakness can be defended. Create a second, far away.",
                    .body =
                        {
                            "A single weakness, such as an isolated pawn, can often be held for "
                            "ever: the defender brings enough pieces to guard it, and the attacker "
                            "makes no progress. Piling still more pressure onto the same point "
                            "rarely helps. The way forward is to create a second weakness, on the "
                            "other wing.",
                            "With two weaknesses far apart, the defending pieces cannot be in two "
                            "places at once. You attack one and they gather round it; you switch "
                            "to the other and they must hurry across the board. Sooner or later "
                            "the defence falls a move behind, and something gives way.",
                        },
                },
                Lesson{
                    .id = "8.2",
                    .title = "Converting an advantage",
                    .idea = "Simplify towards a won ending, cut out counterplay, and don't hurry.",
                    .body =
                        {
                            "When you are ahead in material, trade pieces, not pawns. Each "
                            "exchange of pieces makes your extra material count for more, and a "
                            "simple ending a pawn up is far easier to win than a crowded "
                            "middlegame. Keep your pawns, because they are what you will promote, "
                            "and with no pawns left even a whole extra piece is often not enough "
                            "to win.",
                            "Before you push for the win, take away your opponent's active ideas: "
                            "cover the entry squares, guard loose pieces and blunt any "
                            "counterattack. Only then improve your position step by step. A won "
                            "position does not run away, but a hasty move can throw it away.",
                        },
                    .exercises =
                        {
                            Exercise{
                                .id = "8.2a",
                                .prompt = "The smothered mate. Mate in four.",
                                .fen = "r6k/6pp/8/6N1/8/1Q6/8/6K1 w - - 0 1",
                                .goal = ExerciseGoal::mate(4),
                                .hint = "Knight check, then a double check, then a queen sacrifice "
                                        "on g8.",
                                .explanation = "Nf7+ Kg8, Nh6+ Kh8, Qg8+ Rxg8, Nf7#. The smothered "
                                               "mate: the king is buried by its own rook.",
                                .teaching = false,
                            },
                        },
                },
                Lesson{
                    .id = "8.3",
                    .title = "Hard endgames",
                    .idea = "Most club games are decided in rook endings.",
                    .body =
                        {
                            "Rook endings are the most common endings in practice, and in them "
                            "activity counts for almost everything. An active rook that attacks "
                            "pawns or cuts off the enemy king is often worth a pawn. Put your rook "
                            "behind passed pawns, your own or your opponent's, and keep it active "
                            "rather than tying it to passive defence.",
                            "In endings of bishop against knight, the pawns decide. With pawns on "
                            "both wings and open lines, the bishop is usually stronger, because it "
                            "acts on both sides at once while the knight needs several moves to "
                            "cross the board. With all the pawns on one wing, or in a blocked "
                            "position, the knight can hold its own or even be better.",
                            "Endings with bishops of opposite colours are known for their drawing "
                            "chances. The defending bishop can blockade on squares the other "
                            "bishop can never touch, so even two extra pawns are sometimes not "
                            "enough to win. In the middlegame, by contrast, opposite-coloured "
                            "bishops favour the attacker, because each strikes at squares the "
                            "other cannot defend.",
                        },
                },
                Lesson{
                    .id = "8.4",
                    .title = "Defending",
                    .idea = "Make your opponent work for every gain, and stay alert after their "
                            "mistake.",
                    .body =
                        {
                            "When your position is worse, make your opponent work for every gain. "
                            "Look for the most stubborn defence, the one that sets the hardest "
                            "problems, and give up nothing without a fight. Sometimes you can "
                            "build a fortress, a set-up that the stronger side cannot break "
                            "through even with extra material.",
                            "Many lost positions are saved because the winning side relaxes. Once "
                            "your opponent believes the game is won, they start moving quickly and "
                            "stop checking your ideas. Keep setting small problems and stay alert, "
                            "so that you are ready when the mistake comes.",
                        },
                },
                Lesson{
                    .id = "8.5",
                    .title = "Tilt and recovery",
                    .idea = "After a blunder or a loss, how you respond matters more than the "
                            "mistake.",
                    .body =
                        {
                            "Tilt is the state of mind after a blunder or a painful loss, when "
                            "frustration starts making your decisions. You play faster, take risks "
                            "you would normally reject, and want to win back at once what you have "
                            "lost. Games played on tilt tend to go wrong too, and each one makes "
                            "the next harder.",
                            "Tilt shows in the body before it shows in the moves: a hot face, a "
                            "tight jaw, a racing heart, a hand that reaches for a piece too soon. "
                            "When you notice these signs, stop. Take a few slow breaths, letting "
                            "each out-breath be longer than the in-breath, and play on only when "
                            "the feeling has settled.",
                            "A blunder belongs to the past, and the past cannot be changed. The "
                            "position in front of you is the only one that matters now, and it may "
                            "still hold chances. Look at it as a fresh position and give the next "
                            "move your full attention.",
                        },
                },
                Lesson{
                    .id = "8.6",
                    .title = "Becoming your own teacher",
                    .idea = "Keep a journal of your recurring mistakes and train around them.",
                    .body =
                        {
                            "After each serious game, write two things in a journal: one thing you "
                            "did well and one mistake you keep making. Keep the entries short and "
                            "honest. Over the weeks they show patterns, such as the same kind of "
                            "tactic missed, time trouble in every game, or one kind of ending that "
                            "always goes wrong.",
                            "Let your training follow those patterns. If you keep missing knight "
                            "forks, solve puzzles with knight forks; if you lose rook endings, "
                            "study rook endings. Practice built around your own mistakes is worth "
                            "far more than practice chosen at random, and in this way you become "
                            "your own teacher.",
                            "This is the end of the path, and it is also where the path begins "
                            "again. Every stage is worth returning to with the eyes you have now, "
                            "and each time it will show you something new. Sit down at the board "
                            "with a beginner's mind, breathe, and play the next move.",
                        },
                },
            },
        .practice =
            Practice{
                .kind = PracticeKind::rain,
                .title = "After the storm (RAIN)",
                .summary = "A practice for painful losses.",
                .steps = {"Recognise the feeling: frustration, shame, anger.",
                          "Allow it to be there, without pushing it away.",
                          "Investigate where it sits in the body, with kindness.",
                          "Non-identify: it is a passing weather, not who you are.",
                          "Wait five minutes before playing again."},
                .minutes = 5,
                .breath = BreathPattern::settling,
            },
        .trialLevel = 8,
        .reading = {"Manual of Chess (Lasker)", "Yusupov's Chess School: Mastery series",
                    "100 Endgames You Must Know (de la Villa)", "The Art of Learning (Waitzkin)"},
        .symbol = "sparkles",
    };
}

} // namespace morvaint

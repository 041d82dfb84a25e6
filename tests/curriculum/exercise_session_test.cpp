/*
 * Plays short exercises through ExerciseSession::submit() and checks what comes back along with
 * the state left behind. One call judges the learner's move and, when play goes on, also makes the
 * defender's reply, so a test sees the position after both. Refused moves are checked by comparing
 * the session with a copy taken before, which covers game, status and count at once. Built-in
 * exercises serve where their own goal is wanted; fixtures pair a position with a goal and move
 * limit of the test's choosing.
 */
#include <algorithm>
#include <string>

#include <QObject>
#include <QString>
#include <QTest>

#include "chess/game_result.h"
#include "chess/move.h"
#include "curriculum/curriculum.h"
#include "curriculum/exercise_session.h"

using namespace morvaint;
using Kind = ExerciseSession::Feedback::Kind;

namespace {

// An unknown id ends the test program through qFatal, so the end iterator is never dereferenced
// and callers need no check.
const Exercise& builtIn(const std::string& id) {
    const auto& all = Curriculum::exercises();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const Exercise& e) { return e.id == id; });
    if (it == all.end())
        qFatal("no exercise %s", id.c_str());
    return *it;
}

// Lets a test set a goal and limit that no built-in exercise has to offer. The tests compare
// messages word for word, so they depend on the goal and position given here, not on the prompt.
Exercise fixture(std::string fen, ExerciseGoal goal) {
    return Exercise{
        .id = "t", .prompt = "", .fen = std::move(fen), .goal = std::move(goal), .teaching = false};
}

// The text must parse as a move, since the optional is dereferenced unchecked. Legality isn't
// looked at, which lets the tests submit moves like e2e5 that the session has to refuse.
Move uci(const char* text) {
    return *Move::fromUci(text);
}

// Also the answer to a move submitted after the exercise has ended.
const std::string illegal = "That move isn't legal here.";
const std::string noMate = "That doesn't mate. Look for a forcing move.";

} // namespace

class ExerciseSessionTest : public QObject {
    Q_OBJECT

private slots:
    void startsAtTheExercisePosition() {
        const ExerciseSession session(builtIn("1.4a"));
        QCOMPARE(session.status(), ExerciseSession::Status::playing());
        QCOMPARE(session.learnerMoves(), 0);
        QCOMPARE(session.learner(), Side::white);
        QCOMPARE(session.game().position, builtIn("1.4a").position());
    }

    // A solved row expects no text. In the refused rows the wording tells which rule stopped the
    // move: not legal on the board, or legal but not among the accepted ones.
    void moveGoal_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("accepted") << "1.1a"
                                  << "e2e4" << int(Kind::solved) << "";
        QTest::newRow("second accepted") << "3.3a"
                                         << "e2h5" << int(Kind::solved) << "";
        // 1.1a is a teaching exercise and 3.1a a puzzle, so the same kind of mistake gets a
        // different text: only the teaching one points to the hint.
        QTest::newRow("teaching, wrong")
            << "1.1a"
            << "d2d4" << int(Kind::tryAgain) << "Not quite. Read the hint and try again.";
        QTest::newRow("puzzle, wrong")
            << "3.1a"
            << "h2h3" << int(Kind::tryAgain)
            << "Not the strongest. Look again: checks, captures, threats.";
        QTest::newRow("counting, refused d4")
            << "3.5a"
            << "d1d4" << int(Kind::tryAgain) << "Not quite. Read the hint and try again.";
        QTest::newRow("not legal")
            << "1.1a"
            << "e2e5" << int(Kind::tryAgain) << QString::fromStdString(illegal);
        // The pawn on e7 is Black's and White is to move, so this counts as not legal, not as a
        // wrong answer.
        QTest::newRow("defender's piece")
            << "1.1a"
            << "e7e5" << int(Kind::tryAgain) << QString::fromStdString(illegal);
        QTest::newRow("en passant") << "1.5b"
                                    << "e5d6" << int(Kind::solved) << "";
        // The promotion piece is part of the move: the right pawn step with a rook is a legal move
        // but not the accepted one.
        QTest::newRow("promotion needs its piece")
            << "1.5c"
            << "e7e8r" << int(Kind::tryAgain) << "Not quite. Read the hint and try again.";
    }

    void moveGoal() {
        QFETCH(QString, id);
        QFETCH(QString, move);
        QFETCH(int, kind);
        QFETCH(QString, text);

        ExerciseSession session(builtIn(id.toStdString()));
        // The session is a value, so this copy stays as it was while submit() changes the
        // original.
        const ExerciseSession before = session;
        const auto feedback = session.submit(uci(move.toLatin1().constData()));
        QCOMPARE(int(feedback.kind()), kind);
        QCOMPARE(QString::fromStdString(feedback.text()), text);
        if (kind == int(Kind::solved)) {
            QCOMPARE(session.status(), ExerciseSession::Status::solved());
            // Just the learner's move: a move goal is over once it's found, and the defender
            // doesn't answer.
            QCOMPARE(session.game().history.size(), std::size_t(1));
        } else {
            QVERIFY(session == before);
        }
        // Holds for solved rows too: moves are counted only for goals that are played out, not for
        // a move goal.
        QCOMPARE(session.learnerMoves(), 0);
    }

    // A solved session stays exactly as it was at the solve, whichever side the submitted move
    // belongs to.
    void nothingIsAcceptedAfterTheEnd() {
        ExerciseSession session(builtIn("1.1a"));
        QCOMPARE(session.submit(uci("e2e4")), ExerciseSession::Feedback::solved());
        const ExerciseSession solved = session;
        // Black to move now, and a White move as well: both refused.
        QCOMPARE(session.submit(uci("e7e5")), ExerciseSession::Feedback::tryAgain(illegal));
        QCOMPARE(session.submit(uci("d2d4")), ExerciseSession::Feedback::tryAgain(illegal));
        QVERIFY(session == solved);
    }

    // For a mate goal a wrong move is taken back and can be tried again, even one that ends the
    // game in stalemate. A checkmate goal fails on the same mistake, as checkmateGoalFailures
    // shows.
    void mateInOneTakesBackTheStalemate() {
        ExerciseSession session(builtIn("1.4a"));
        const ExerciseSession before = session;
        QCOMPARE(session.submit(uci("g1g3")), ExerciseSession::Feedback::tryAgain(noMate));
        QVERIFY(session == before);
        QCOMPARE(session.submit(uci("g1g8")), ExerciseSession::Feedback::solved());
        QCOMPARE(session.status(), ExerciseSession::Status::solved());

        // A stalemate is taken back even with moves left for a mate.
        ExerciseSession longer(fixture(builtIn("1.4a").fen, ExerciseGoal::mate(2)));
        const ExerciseSession start = longer;
        QCOMPARE(longer.submit(uci("g1g3")), ExerciseSession::Feedback::tryAgain(noMate));
        QVERIFY(longer == start);
    }

    // Refused moves cost nothing, at the first move as at the second. The count goes up by one for
    // a2a7 and again for b1b8, and the defender's reply isn't counted.
    void mateInTwo() {
        ExerciseSession session(builtIn("3.4b"));
        QCOMPARE(session.submit(uci("g1f1")).kind(), Kind::tryAgain);
        QCOMPARE(session.learnerMoves(), 0);

        const auto first = session.submit(uci("a2a7"));
        QCOMPARE(first.kind(), Kind::keepGoing);
        QVERIFY(first.reply());
        // The reply is already on the board when submit() returns, so the last move of the game is
        // Black's.
        QCOMPARE(session.game().lastMove(), first.reply());
        QCOMPARE(session.learnerMoves(), 1);

        const ExerciseSession afterReply = session;
        // Goes back to the position after Black's reply, not to the start of the exercise, so the
        // good first move is kept.
        QCOMPARE(session.submit(uci("a7a1")), ExerciseSession::Feedback::tryAgain(noMate));
        QVERIFY(session == afterReply);

        QCOMPARE(session.submit(uci("b1b8")), ExerciseSession::Feedback::solved());
        QCOMPARE(session.learnerMoves(), 2);
    }

    void mateBehindAnOnlyMove() {
        // After Nf6+ Black's only move is gxf6; the mate that follows must
        // still count.
        ExerciseSession session(builtIn("3.4c"));
        const auto first = session.submit(uci("d5f6"));
        QCOMPARE(first.kind(), Kind::keepGoing);
        QCOMPARE(first.reply()->uci(), std::string("g7f6"));
        QCOMPARE(session.submit(uci("c4f7")), ExerciseSession::Feedback::solved());
    }

    void checkmateGoalFailures_data() {
        QTest::addColumn<int>("within");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("text");
        // With Black's king on a8 and White's on b6, Qg3 covers b8 while the king covers a7 and
        // b7. Black has no move and isn't in check, so the exercise fails with two of its three
        // moves unused.
        QTest::newRow("stalemate") << 3 << "g1g3"
                                   << "Stalemate. The king had no move but wasn't in check. Give "
                                      "it air until the final blow.";
        // Qg2 gives check, but b8 is free, so it isn't mate and the single move allowed is spent.
        QTest::newRow("out of moves")
            << 1 << "g1g2"
            << "Out of moves. The method matters more than speed; try again.";
    }

    // Unlike a mate goal, a failure here ends the session, and it takes reset() to play on. That
    // puts the queen back on g1 and clears count and history, so g1g8, refused just before, now
    // mates.
    void checkmateGoalFailures() {
        QFETCH(int, within);
        QFETCH(QString, move);
        QFETCH(QString, text);

        ExerciseSession session(
            fixture("k7/8/1K6/8/8/8/8/6Q1 w - - 0 1", ExerciseGoal::checkmate(within)));
        QCOMPARE(session.submit(uci(move.toLatin1().constData())),
                 ExerciseSession::Feedback::failed(text.toStdString()));
        QCOMPARE(session.status(), ExerciseSession::Status::failed(text.toStdString()));
        QCOMPARE(session.submit(uci("g1g8")), ExerciseSession::Feedback::tryAgain(illegal));

        session.reset();
        QCOMPARE(session.status(), ExerciseSession::Status::playing());
        QCOMPARE(session.learnerMoves(), 0);
        QVERIFY(session.game().history.empty());
        QCOMPARE(session.game().position, session.exercise().position());
        QCOMPARE(session.submit(uci("g1g8")), ExerciseSession::Feedback::solved());
    }

    // After one submit() it's White's turn again: the learner's move and the answer are both made,
    // and only the first is counted.
    void checkmateGoalDefenderAnswers() {
        ExerciseSession session(builtIn("2.1a"));
        const auto feedback = session.submit(uci("d1d3"));
        QCOMPARE(feedback.kind(), Kind::keepGoing);
        QVERIFY(feedback.reply());
        QCOMPARE(session.game().lastMove(), feedback.reply());
        QCOMPARE(session.game().position.sideToMove, Side::white);
        QCOMPARE(session.learnerMoves(), 1);
    }

    // The limit is inclusive: with two moves allowed, promoting on the second still solves. A
    // promotion is also judged by what Black can do next, so the same e7e8q solves with the king
    // on a2 and fails with it on f7, next to e8.
    void promotion_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<int>("within");
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const QString lost = "The new queen is lost at once. Control the queening square first.";
        const QString free = "8/4P3/8/8/8/8/k7/4K3 w - - 0 1";
        const QString guarded = "8/4Pk2/8/8/8/8/8/4K3 w - - 0 1";
        QTest::newRow("safe queen") << free << 1 << QStringList{"e7e8q"} << int(Kind::solved) << "";
        QTest::newRow("promotion as last counted move")
            << free << 2 << QStringList{"e1d2", "e7e8q"} << int(Kind::solved) << "";
        QTest::newRow("out of moves")
            << free << 1 << QStringList{"e1d2"} << int(Kind::failed)
            << "Out of moves. Try again with fewer pawn pushes and more king.";
        QTest::newRow("queen taken")
            << guarded << 5 << QStringList{"e7e8q"} << int(Kind::failed) << lost;
        // Promoting to another piece is held to the same rule and gets the same text, though no
        // queen was made.
        QTest::newRow("knight taken")
            << guarded << 5 << QStringList{"e7e8n"} << int(Kind::failed) << lost;
        // Taking the new queen is Black's only move: judged on the position
        // after it, not on the static score before it.
        QTest::newRow("queen taken by the only move")
            << "8/2pkP3/2p1p3/2K1P3/8/8/8/8 w - - 0 1" << 5 << QStringList{"e7e8q"}
            << int(Kind::failed) << lost;
        // g7+ leaves Black the one move Kxg7.
        QTest::newRow("pawn captured")
            << "7k/7p/6P1/8/8/8/B7/K7 w - - 0 1" << 5 << QStringList{"g6g7"} << int(Kind::failed)
            << "The pawn was captured. Keep your king in front of it.";
        // Kxb3 leaves two bare kings: the game's own result comes first.
        QTest::newRow("defender's capture draws")
            << "8/8/8/8/2k5/8/1P6/K7 w - - 0 1" << 5 << QStringList{"b2b3"} << int(Kind::failed)
            << QString::fromStdString(GameResult::insufficientMaterial().text());
        // There's no pawn from the start, so nothing was captured, and the text differs from the
        // one for a pawn taken by the defender.
        QTest::newRow("no pawn") << "4k3/8/8/8/8/8/8/R3K3 w - - 0 1" << 5 << QStringList{"a1a2"}
                                 << int(Kind::failed)
                                 << "The pawn is gone. Keep your king in front of it.";
    }

    void promotion() {
        QFETCH(QString, fen);
        QFETCH(int, within);
        QFETCH(QStringList, moves);
        QFETCH(int, kind);
        QFETCH(QString, text);

        ExerciseSession session(fixture(fen.toStdString(), ExerciseGoal::promote(within)));
        // Only a start value: each row has at least one move, so the first submit() replaces it.
        ExerciseSession::Feedback feedback = ExerciseSession::Feedback::solved();
        for (qsizetype i = 0; i < moves.size(); ++i) {
            feedback = session.submit(uci(moves[i].toLatin1().constData()));
            // Moves before the last must leave the exercise open; otherwise the final check could
            // pass on a session that had ended too early.
            if (i + 1 < moves.size())
                QCOMPARE(feedback.kind(), Kind::keepGoing);
        }
        QCOMPARE(int(feedback.kind()), kind);
        QCOMPARE(QString::fromStdString(feedback.text()), text);
        // The move that ends the exercise is counted as well, whether it solves or fails.
        QCOMPARE(session.learnerMoves(), int(moves.size()));
    }
};

QTEST_APPLESS_MAIN(ExerciseSessionTest)
#include "exercise_session_test.moc"

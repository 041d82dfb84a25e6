#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QTest>

#include "chess/move.h"
#include "chess/position.h"
#include "curriculum/curriculum.h"
#include "curriculum/exercise_session.h"
#include "engine/engine.h"

using namespace morvaint;

// Every built-in exercise, whichever stage file it comes from: its position
// reads, its accepted moves are legal, and its goal can be reached against
// the session's own defence.
namespace {

const Exercise& exerciseAt(int index) {
    return Curriculum::exercises().at(static_cast<std::size_t>(index));
}

void addExerciseRows(bool (*keep)(const Exercise&)) {
    QTest::addColumn<int>("index");
    const auto& all = Curriculum::exercises();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (keep(all[i]))
            QTest::newRow(all[i].id.c_str()) << static_cast<int>(i);
    }
}

bool isMoveGoal(const Exercise& e) {
    return e.goal.kind() == ExerciseGoal::Kind::move;
}

bool needsPlay(const Exercise& e) {
    return !isMoveGoal(e);
}

// Learner lines played move by move against the session's own defender, for
// goals where the engine's choice finds the way only at some depths. The
// defender searches to its full depth in these small endings, so its replies,
// and with them the line, are the same on every machine.
const std::map<std::string, std::vector<std::string>>& scriptedLines() {
    static const std::map<std::string, std::vector<std::string>> lines{
        // Rd1+ and Rd4 as the hint says; when Black's king comes up to the
        // rook, it swings back to d8 to guard the queening square while the
        // king steps out of the checks: Rd1+ Ke7 Rd4 Ke6 Kc7 Rc2+ Kb6 Rb2+ Kc6
        // Ke5 Rd8 Rc2+ Kd7 Rd2+ Ke7 Rb2 b8=Q+.
        {"4.4a", {"c1d1", "d1d4", "b8c7", "c7b6", "b6c6", "d4d8", "c6d7", "d7e7", "b7b8q"}},
    };
    return lines;
}

// The learner's move without a script: the engine's best move at a depth
// that sees a mate in the moves left, or, for the endings, deep enough that
// its king-driving terms find the way. The time limit is only a safety net:
// the depth decides, so the learner's line is the same on every machine.
Move engineLearnerMove(const ExerciseSession& session) {
    const ExerciseGoal& goal = session.exercise().goal;
    const int movesLeft = goal.moves() - session.learnerMoves();
    const int depth = goal.kind() == ExerciseGoal::Kind::mate ? 2 * movesLeft - 1 : 8;
    Engine engine(16);
    const SearchResult result =
        engine.search(session.game().position, depth, session.game().positionKeys(), 60.0);
    return *result.move;
}

} // namespace

class CurriculumSoundnessTest : public QObject {
    Q_OBJECT

private slots:
    void everyFenReads_data() {
        addExerciseRows([](const Exercise&) { return true; });
    }

    void everyFenReads() {
        QFETCH(int, index);
        const Exercise& exercise = exerciseAt(index);
        const auto position = Position::fromFen(exercise.fen);
        QVERIFY(position);
        QCOMPARE(position->sideToMove, Side::white);
        QVERIFY(position->hasLegalMove());
        QVERIFY(exercise.goal.kind() == ExerciseGoal::Kind::move || exercise.goal.moves() > 0);
    }

    void acceptedMovesAreLegal_data() { addExerciseRows(isMoveGoal); }

    void acceptedMovesAreLegal() {
        QFETCH(int, index);
        const Exercise& exercise = exerciseAt(index);
        const Position position = exercise.position();
        const auto& accepted = exercise.goal.accepted();
        QVERIFY(!accepted.empty());
        QCOMPARE(std::set<std::string>(accepted.begin(), accepted.end()).size(), accepted.size());
        for (const std::string& text : accepted) {
            const auto move = Move::fromUci(text);
            QVERIFY2(move && position.isLegal(*move), text.c_str());
            QCOMPARE(move->uci(), text);
        }
    }

    void goalIsReachable_data() { addExerciseRows(needsPlay); }

    void goalIsReachable() {
        QFETCH(int, index);
        ExerciseSession session(exerciseAt(index));
        const auto script = scriptedLines().find(session.exercise().id);
        std::string line;
        for (std::size_t turn = 0; turn < 200; ++turn) {
            std::optional<Move> move;
            if (script == scriptedLines().end()) {
                move = engineLearnerMove(session);
            } else {
                QVERIFY2(turn < script->second.size(), (line + "| the script ends").c_str());
                move = Move::fromUci(script->second[turn]);
                QVERIFY2(move && session.game().position.isLegal(*move),
                         (line + "| not legal: " + script->second[turn]).c_str());
            }
            line += session.game().position.san(*move) + " ";
            const auto feedback = session.submit(*move);
            if (feedback.reply())
                line += session.game().history.back().san + " ";
            if (feedback.kind() != ExerciseSession::Feedback::Kind::keepGoing) {
                QVERIFY2(feedback.kind() == ExerciseSession::Feedback::Kind::solved,
                         (line + "| " + feedback.text()).c_str());
                break;
            }
        }
        QCOMPARE(session.status(), ExerciseSession::Status::solved());
        QVERIFY(session.learnerMoves() <= session.exercise().goal.moves());
    }
};

QTEST_APPLESS_MAIN(CurriculumSoundnessTest)
#include "curriculum_soundness_test.moc"

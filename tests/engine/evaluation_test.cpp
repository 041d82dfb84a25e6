#include <QTest>

#include "chess/position.h"
#include "engine/evaluation.h"

using namespace morvaint;

class EvaluationTest : public QObject {
    Q_OBJECT

private slots:
    void evaluate_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<int>("white");
        QTest::addColumn<int>("sideToMove");

        QTest::newRow("start") << QString::fromLatin1(Position::startFEN) << 0 << 0;
        QTest::newRow("after 1. e4")
            << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1" << 40 << -40;
        // Endgame only: pawn 80/100, passed +5/+10, isolated -10/-15.
        QTest::newRow("king and pawn") << "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1" << 95 << 95;
        // Phase 4; the endgame sum holds the lone-king bonus 30 + 56 - 28.
        QTest::newRow("king and queen") << "4k3/8/8/8/8/8/8/3QK3 w - - 0 1" << 960 << 960;
        QTest::newRow("black king and queen") << "3qk3/8/8/8/8/8/8/4K3 b - - 0 1" << -960 << 960;
        QTest::newRow("mirrored kings e1 e8") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1" << 0 << 0;
        QTest::newRow("mirrored kings c3 c6") << "8/8/2k5/8/8/2K5/8/8 b - - 0 1" << 0 << 0;
        // e4 and d4 are both passed (same rank does not block): 120 - 122 + 25 - 45.
        QTest::newRow("passed beside an enemy pawn")
            << "4k3/8/8/8/3pP3/8/8/4K3 w - - 0 1" << -22 << -22;
        // d5 stands ahead of e4 and e4 ahead of d5 for Black: neither is passed.
        QTest::newRow("blocked by a neighbour ahead")
            << "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1" << 0 << 0;
        // 110 + 120, doubled -20, both isolated -30, both passed +15 +25.
        QTest::newRow("doubled pawns") << "4k3/8/8/8/4P3/4P3/8/4K3 w - - 0 1" << 220 << 220;
        // Phase 2: mg 640 + 30 for the pair, eg 640 + 50 + lone-king bonus 58.
        QTest::newRow("bishop pair") << "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1" << 741 << 741;
    }

    void evaluate() {
        QFETCH(QString, fen);
        QFETCH(int, white);
        QFETCH(int, sideToMove);
        const auto position = Position::fromFen(fen.toStdString());
        QVERIFY(position);
        QCOMPARE(Evaluation::evaluate(*position), white);
        QCOMPARE(Evaluation::evaluateForSideToMove(*position), sideToMove);
    }

    void pieceValues() {
        QCOMPARE(Evaluation::pieceValues, (std::array<int, 7>{0, 100, 320, 330, 500, 900, 0}));
    }
};

QTEST_APPLESS_MAIN(EvaluationTest)
#include "evaluation_test.moc"

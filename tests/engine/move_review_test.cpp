/*
 * Checks how a played move is graded: the texts of each MoveQuality, the centipawn limits between
 * grades, and MoveReview::review() on whole positions. A review compares the played move with the
 * engine's own choice and reports the best move, the score after the played move, the loss and the
 * grade. The positions concentrate on mates, stalemate and forced replies, where a score taken too
 * early or counted from the wrong ply would give a wrong grade.
 */
#include <QTest>

#include "chess/position.h"
#include "engine/engine.h"
#include "engine/move_quality.h"
#include "engine/move_review.h"

using namespace morvaint;

namespace {

// The optional is dereferenced without a test, so the FEN has to be valid.
Position positionOf(const char* fen) {
    return *Position::fromFen(fen);
}

// A time limit in seconds, about eleven days: the depth ends each search, which keeps results the
// same on slow and fast machines.
constexpr double noLimit = 1.0e6;

} // namespace

class MoveReviewTest : public QObject {
    Q_OBJECT

private slots:
    void qualityTexts_data() {
        QTest::addColumn<MoveQuality>("quality");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("best") << MoveQuality::best << "best"
                              << "Best" << QString(QChar(0x2605));
        QTest::newRow("good") << MoveQuality::good << "good"
                              << "Good" << QString(QChar(0x2713));
        QTest::newRow("inaccuracy") << MoveQuality::inaccuracy << "inaccuracy"
                                    << "Inaccuracy"
                                    << "?!";
        QTest::newRow("mistake") << MoveQuality::mistake << "mistake"
                                 << "Mistake"
                                 << "?";
        QTest::newRow("blunder") << MoveQuality::blunder << "blunder"
                                 << "Blunder"
                                 << "??";
    }

    void qualityTexts() {
        QFETCH(MoveQuality, quality);
        QFETCH(QString, raw);
        QFETCH(QString, label);
        QFETCH(QString, symbol);
        // A string_view need not end in a null character, so its size is passed along.
        const auto text = [](std::string_view view) {
            return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
        };
        QCOMPARE(text(rawValue(quality)), raw);
        // The namespace is spelled out because the fetched local variables label and symbol hide
        // the functions of the same names.
        QCOMPARE(text(morvaint::label(quality)), label);
        QCOMPARE(text(morvaint::symbol(quality)), symbol);
        QCOMPARE(moveQualityFromRawValue(raw.toStdString()), quality);
    }

    // Matching is exact: the label "Best" differs from the raw value "best" in case, and a
    // trailing space or an empty text is not tolerated either.
    void unknownRawValue() {
        QCOMPARE(moveQualityFromRawValue("Best"), std::nullopt);
        QCOMPARE(moveQualityFromRawValue(""), std::nullopt);
        QCOMPARE(moveQualityFromRawValue("best "), std::nullopt);
    }

    void thresholds_data() {
        QTest::addColumn<int>("loss");
        QTest::addColumn<MoveQuality>("quality");
        // The rows stand on both sides of each limit: 49 and 50, 119 and 120, 279 and 280. A loss
        // of 0 gives good, not best, because best is kept for the engine's own choice, as the
        // first two rows of review_data() show.
        QTest::newRow("0") << 0 << MoveQuality::good;
        QTest::newRow("49") << 49 << MoveQuality::good;
        QTest::newRow("50") << 50 << MoveQuality::inaccuracy;
        QTest::newRow("119") << 119 << MoveQuality::inaccuracy;
        QTest::newRow("120") << 120 << MoveQuality::mistake;
        QTest::newRow("279") << 279 << MoveQuality::mistake;
        QTest::newRow("280") << 280 << MoveQuality::blunder;
    }

    void thresholds() {
        QFETCH(int, loss);
        QFETCH(MoveQuality, quality);
        QCOMPARE(MoveReview::qualityForLoss(loss), quality);
    }

    void enginesChoiceIsBest() {
        const Position position = Position::start();
        Engine engine(16);
        const Move choice = *engine.search(position, 3, {}, noLimit).move;
        // The review gets the same position, depth and empty history as the search above. With no
        // time limit to interfere, both arrive at the same move.
        const MoveReview review = MoveReview::review(choice, position, {}, 3, noLimit);
        QCOMPARE(review.quality, MoveQuality::best);
        QCOMPARE(review.loss, 0);
        QCOMPARE(review.bestMove, choice);
        QCOMPARE(review.bestSAN, position.san(choice));
    }

    void review_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("bestSAN");
        QTest::addColumn<MoveQuality>("quality");
        // Seen from the player who moved and counted from the position after the move: 30000 when
        // the move itself mates, 29998 when mate follows two plies later, -29997 when that player
        // is mated three plies later.
        QTest::addColumn<int>("scoreAfter"); // INT_MIN: not checked
        // The loss does not go below 0. Where Rd8# stands against Ra8#, 29999 before the move and
        // 30000 after it would give -1, yet 0 is expected. Stalemating instead of mating costs
        // 29999 - 0. Rows whose loss depends on the evaluation of material allow a range.
        QTest::addColumn<int>("minLoss");
        QTest::addColumn<int>("maxLoss");
        // Ra8# is the engine's choice; Rd8# mates as well.
        QTest::newRow("another mate is good") << "6k1/5ppp/8/8/8/8/5PPP/R2R2K1 w - - 0 1"
                                              << "d1d8"
                                              << "Ra8#" << MoveQuality::good << 30000 << 0 << 0;
        // Bare kings mirror each other: every king move is as good as the best.
        QTest::newRow("equal alternative is good") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1"
                                                   << "e1d2"
                                                   << "Kf1" << MoveQuality::good << 0 << 0 << 0;
        // Qe8 mates; Qf7 stalemates.
        QTest::newRow("stalemating a won position")
            << "7k/8/4Q1K1/8/8/8/8/8 w - - 0 1"
            << "e6f7"
            << "Qe8#" << MoveQuality::blunder << 0 << 29999 << 29999;
        // Missing Rd8# for a quiet pawn move that keeps the extra rook.
        QTest::newRow("missing a mate")
            << "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"
            << "h2h3"
            << "Rd8#" << MoveQuality::blunder << INT_MIN << 29000 << 29800;
        // Black's only reply Kxf7 wins the queen.
        QTest::newRow("check that hangs the queen to the only reply")
            << "rnbqkbnr/ppp2ppp/8/3pp3/4P3/5Q2/PPPP1PPP/RNB1KBNR w KQkq - 0 3"
            << "f3f7"
            << "exd5" << MoveQuality::blunder << INT_MIN << 700 << 1100;
        // Qd7+ Kxd7, White's only move Kh6, then Rh3 mates.
        QTest::newRow("two only moves, then mated")
            << "3k4/7K/5b2/8/Q7/r7/6r1/8 w - - 0 1"
            << "a4d7"
            << "Qxa3" << MoveQuality::blunder << -29997 << 29800 << 31000;
        // Re8+ Rxe8 Qxe8# mates as surely as the engine's Qe8+ Rxe8 Rxe8#.
        QTest::newRow("check with one reply that mates")
            << "3r2k1/5ppp/8/8/8/8/4QPPP/4R1K1 w - - 0 1"
            << "e1e8"
            << "Qe8+" << MoveQuality::good << 29998 << 0 << 0;
    }

    void review() {
        QFETCH(QString, fen);
        QFETCH(QString, move);
        QFETCH(QString, bestSAN);
        QFETCH(MoveQuality, quality);
        QFETCH(int, scoreAfter);
        QFETCH(int, minLoss);
        QFETCH(int, maxLoss);
        const Position position = positionOf(fen.toLatin1().constData());
        // The history already contains the reviewed position itself, as it does in a game that has
        // reached it.
        const std::vector<std::uint64_t> keys{position.hash};
        const MoveReview review =
            MoveReview::review(*Move::fromUci(move.toStdString()), position, keys, 4, noLimit);
        // A missing best move becomes an empty text, which no row expects, so it fails as an
        // ordinary comparison.
        QCOMPARE(QString::fromStdString(review.bestSAN.value_or("")), bestSAN);
        QCOMPARE(review.quality, quality);
        if (scoreAfter != INT_MIN) {
            QCOMPARE(review.scoreAfter, scoreAfter);
        }
        QVERIFY2(review.loss >= minLoss && review.loss <= maxLoss,
                 qPrintable(QString::number(review.loss)));
    }
};

QTEST_APPLESS_MAIN(MoveReviewTest)
#include "move_review_test.moc"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "chess/position.h"
#include "engine/engine.h"
#include "engine/forced_search.h"

using namespace morvaint;

namespace {

Position positionOf(const char* fen) {
    const auto position = Position::fromFen(fen);
    if (!position) {
        qFatal("bad fixture %s", fen);
    }
    return *position;
}

constexpr double noLimit = 1.0e6;

} // namespace

class ForcedSearchTest : public QObject {
    Q_OBJECT

private slots:
    void positionWithChoiceIsSearchedAsIs() {
        const Position position = Position::start();
        Engine plain(16);
        Engine through(16);
        QCOMPARE(searchThroughForcedMoves(through, position, 4, {}, noLimit),
                 plain.search(position, 4, {}, noLimit));
    }

    // Each row: a position whose only legal moves are `forced` (one or two
    // plies), searched to `depth`. The result must read as a search of that
    // position: the first forced move, the line through the forced moves and
    // on, the depth counted from it, and the score seen from its side to move
    // with mates counted from it.
    void onlyMovesArePlayedThrough_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QStringList>("forced");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("minScore");
        QTest::addColumn<int>("maxScore");
        // Kxf7 takes the queen: Black is a queen up, not a pawn down.
        QTest::newRow("recapture of a queen")
            << "rnbqkbnr/ppp2Qpp/8/3pp3/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 0 3" << QStringList{"e8f7"}
            << 3 << 600 << 1200;
        // Rxe8 is forced and Qxe8 mates; even at depth 1 the mate is seen.
        QTest::newRow("mated behind the only move") << "3rR1k1/5ppp/8/8/8/8/4QPPP/6K1 b - - 1 1"
                                                    << QStringList{"d8e8"} << 1 << -29998 << -29998;
        // Kxd7, then White's only move Kh6, and Rh3 mates.
        QTest::newRow("two only moves, then a mate")
            << "3k4/3Q3K/5b2/8/8/r7/6r1/8 b - - 1 1" << QStringList{"d8d7", "h7h6"} << 3 << 29997
            << 29997;
    }

    void onlyMovesArePlayedThrough() {
        QFETCH(QString, fen);
        QFETCH(QStringList, forced);
        QFETCH(int, depth);
        QFETCH(int, minScore);
        QFETCH(int, maxScore);
        const Position position = positionOf(fen.toLatin1().constData());
        const std::vector<std::uint64_t> keys{0x1234};

        Engine engine(16);
        const SearchResult result =
            searchThroughForcedMoves(engine, position, depth, keys, noLimit);

        std::vector<Move> line;
        std::vector<std::uint64_t> keysAfter = keys;
        Position after = position;
        for (const QString& uci : forced) {
            const Move move = *Move::fromUci(uci.toStdString());
            QCOMPARE(after.legalMoves(), std::vector<Move>{move});
            line.push_back(move);
            keysAfter.push_back(after.hash);
            after = after.applying(move);
        }
        Engine reference(16);
        const int plies = static_cast<int>(forced.size());
        const SearchResult rest =
            reference.search(after, std::max(depth - plies, 1), keysAfter, noLimit);

        QCOMPARE(result.move, line.front());
        line.insert(line.end(), rest.principalVariation.begin(), rest.principalVariation.end());
        QCOMPARE(result.principalVariation, line);
        QCOMPARE(result.depth, rest.depth + plies);
        QVERIFY2(result.score >= minScore && result.score <= maxScore,
                 qPrintable(QString::number(result.score)));
    }
};

QTEST_APPLESS_MAIN(ForcedSearchTest)
#include "forced_search_test.moc"

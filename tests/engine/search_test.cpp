/*
 * Pins down what Engine::search() and Engine::rootScores() return: mate distances, draws found
 * inside the tree, results after an interruption, and equality of repeated runs. Scores are seen
 * from the side to move; mate in n plies is worth 30000 - n, and -32000 stands for nothing
 * searched. An engine keeps its table between calls, so tests that compare two searches give each
 * its own engine, unless reuse of the table is what they test. The last tests compare
 * searchThroughForcedMoves() with a plain search started after the forced moves.
 */
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>

#include "chess/position.h"
#include "engine/engine.h"
#include "engine/evaluation.h"
#include "engine/forced_search.h"

using namespace morvaint;

namespace {

Position positionOf(const char* fen) {
    // A mistyped FEN ends the run with its text in the message, instead of dereferencing an empty
    // optional in some later test.
    const auto position = Position::fromFen(fen);
    if (!position) {
        qFatal("bad fixture %s", fen);
    }
    return *position;
}

Move moveOf(const char* uci) {
    return *Move::fromUci(uci);
}

// Far beyond the length of a run, so that depth alone ends a search and node counts and moves can
// be compared exactly.
constexpr double noLimit = 1.0e6;

// Black to move; both moves allow Rg8 mate.
constexpr const char* matedInOne = "k7/8/1K6/7p/8/8/8/6R1 b - - 0 1";

} // namespace

class SearchTest : public QObject {
    Q_OBJECT

private slots:
    void noLegalMove_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<int>("score");
        // Mate on the board is zero plies away, hence the full -30000 for the side to move.
        QTest::newRow("checkmated")
            << "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3" << -30000;
        QTest::newRow("stalemate") << "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1" << 0;
    }

    void noLegalMove() {
        QFETCH(QString, fen);
        QFETCH(int, score);
        Engine engine(14);
        const SearchResult result =
            engine.search(*Position::fromFen(fen.toStdString()), 5, {}, noLimit);
        QVERIFY(!result.move);
        QCOMPARE(result.score, score);
        QCOMPARE(result.depth, 0);
        QCOMPARE(result.nodes, 0);
        QVERIFY(result.principalVariation.empty());
        // With no moves to score, the list is empty even though a search would have fallen back to
        // a result with a score.
        QVERIFY(engine.rootScores(*Position::fromFen(fen.toStdString()), 3, {}, noLimit).empty());
    }

    void singleLegalMoveIsNotSearched() {
        const Position position = positionOf("R6k/6p1/8/8/8/8/8/K7 b - - 0 1");
        Engine engine(14);
        const SearchResult result = engine.search(position, 6, {}, noLimit);
        QCOMPARE(result.move, moveOf("h8h7"));
        // The score is the static evaluation of the position before the move, with depth 0
        // although 6 was asked for. It says nothing about what follows the move, which is what
        // searchThroughForcedMoves() adds.
        QCOMPARE(result.score, Evaluation::evaluateForSideToMove(position));
        QCOMPARE(result.depth, 0);
        QCOMPARE(result.nodes, 0);
        QCOMPARE(result.principalVariation, std::vector<Move>{moveOf("h8h7")});
    }

    void mateInOneStopsTheDeepening() {
        Engine engine(16);
        const SearchResult result =
            engine.search(positionOf("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"), 6, {}, noLimit);
        QCOMPARE(result.move, moveOf("d1d8"));
        QCOMPARE(result.score, 29999);
        // Mate in one ply scores 30000 - 1, and no deeper iteration could improve on it, so the
        // deepening ends at 1 of 6.
        QCOMPARE(result.depth, 1);
        QCOMPARE(result.mateIn(), 1);
    }

    // Mate scores pass through the table relative to the node, so a second
    // search on the same engine, answered largely from the table, must still
    // report the true distance and a line that mates.
    void mateInTwoKeepsItsDistanceThroughTheTable() {
        const Position position = positionOf("7k/8/8/8/8/8/R7/1R5K w - - 0 1");
        Engine engine(16);
        for (int run = 0; run < 2; ++run) {
            const SearchResult result = engine.search(position, 8, {}, noLimit);
            // Two moves by White and one reply make three plies: 30000 - 3 = 29997, and a line of
            // three moves.
            QCOMPARE(result.score, 29997);
            QCOMPARE(result.mateIn(), 2);
            QCOMPARE(result.principalVariation.size(), std::size_t{3});
            Position end = position;
            for (const Move& move : result.principalVariation) {
                QVERIFY(end.isLegal(move));
                end = end.applying(move);
            }
            // In check without a legal move is checkmate; checking only for missing moves would
            // accept a stalemate.
            QVERIFY(end.isInCheck());
            QVERIFY(!end.hasLegalMove());
        }
    }

    void matedSideSeesItFromDepthTwo() {
        Engine engine(16);
        const SearchResult shallow = engine.search(positionOf(matedInOne), 1, {}, noLimit);
        // Depth 1 covers Black's move but not the quiet reply Rg8, so the score has to stay
        // outside the mate range.
        QVERIFY(shallow.score > -29800);
        const SearchResult result = engine.search(positionOf(matedInOne), 6, {}, noLimit);
        // Black moves and White mates, two plies: -(30000 - 2). The same engine is used again, so
        // what depth 1 left in the table must not hide the mate.
        QCOMPARE(result.score, -29998);
        QCOMPARE(result.depth, 2);
        QCOMPARE(result.mateIn(), -1);
    }

    void mateIn_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("moves"); // 0 for none
        // The limit itself is not a mate score; only values beyond 29800 on either side are.
        QTest::newRow("29800") << 29800 << 0;
        QTest::newRow("-29800") << -29800 << 0;
        QTest::newRow("29999") << 29999 << 1;
        // Plies are turned into moves of the mating side: 30000 - 29997 is 3 plies, so 2 moves.
        // For the mated side the number is negative: -29996 is 4 plies, so -2.
        QTest::newRow("29997") << 29997 << 2;
        QTest::newRow("-29996") << -29996 << -2;
        QTest::newRow("-29998") << -29998 << -1;
        // Lower than -29800, yet no mate: the mark for nothing searched has to be told apart from
        // being mated.
        QTest::newRow("nothing searched") << -32000 << 0;
    }

    void mateIn() {
        QFETCH(int, score);
        QFETCH(int, moves);
        SearchResult result;
        result.score = score;
        QCOMPARE(result.mateIn(), moves == 0 ? std::nullopt : std::optional<int>(moves));
    }

    // Each case: a root move whose child is a draw by the search's own rules,
    // while the other moves keep a clear advantage.
    void drawsInsideTheSearch_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("childIsGameKey");
        QTest::addColumn<int>("expected"); // the move's score; INT_MIN for "not 0"
        // The position after Kf1 is in the game history once, and that single earlier occurrence
        // is enough for a score of 0.
        QTest::newRow("game key repeated") << "4k3/8/8/8/8/8/8/3QK3 w - - 10 40"
                                           << "e1f1" << true << 0;
        // A pawn move cannot be taken back, so no earlier position can recur after it. The
        // matching key has to be ignored and White's advantage kept.
        QTest::newRow("game key after a pawn move is no repetition")
            << "4k3/8/8/8/8/8/4P3/3QK3 w - - 10 40"
            << "e2e3" << true << INT_MIN;
        // The halfmove clock stands at 99, and the quiet queen move brings it to 100.
        QTest::newRow("fifty moves") << "4k3/8/8/8/8/8/4P3/3QK3 w - - 99 80"
                                     << "d1d2" << false << 0;
        // Bxd3 takes the last pawn and leaves king and bishop against king.
        QTest::newRow("insufficient material") << "4k3/8/8/8/8/3p4/8/4KB2 w - - 0 1"
                                               << "f1d3" << false << 0;
    }

    void drawsInsideTheSearch() {
        QFETCH(QString, fen);
        QFETCH(QString, move);
        QFETCH(bool, childIsGameKey);
        QFETCH(int, expected);
        const Position position = positionOf(fen.toLatin1().constData());
        const Move played = *Move::fromUci(move.toStdString());
        std::vector<std::uint64_t> keys;
        if (childIsGameKey) {
            keys.push_back(position.applying(played).hash);
        }
        Engine engine(14);
        const auto scores = engine.rootScores(position, 2, keys, noLimit);
        const auto entry = std::find_if(scores.begin(), scores.end(),
                                        [&](const auto& scored) { return scored.first == played; });
        QVERIFY(entry != scores.end());
        if (expected == INT_MIN) {
            QVERIFY(entry->second > 100);
        } else {
            QCOMPARE(entry->second, expected);
            // The best move still scores well, so the 0 above comes from the draw rule and not
            // from a level position.
            QVERIFY(scores.front().second > 100);
        }
    }

    void perpetualCheckOnThePathIsADraw() {
        // Black is a queen and a rook up, but White checks for ever.
        Engine engine(16);
        // Qe8+ Kh7 Qh5+ Kg8 brings the first position back after four plies, within the depth of
        // 5. The history passed in is empty, so the repetition has to be found on the searched
        // line itself.
        const SearchResult result =
            engine.search(positionOf("6k1/6p1/8/7Q/8/1r6/q5PP/7K w - - 0 1"), 5, {}, noLimit);
        QCOMPARE(result.move, moveOf("h5e8"));
        QCOMPARE(result.score, 0);
    }

    void rootScoresKeepGenerationOrderAmongTies() {
        Engine engine(14);
        const auto scores =
            engine.rootScores(positionOf("4k3/8/8/8/8/8/8/4K3 w - - 0 1"), 1, {}, noLimit);
        // Moves with equal scores keep the order in which they were generated, so the sort by
        // score has to be stable.
        const std::vector<std::pair<Move, int>> expected{
            {moveOf("e1f2"), 30}, {moveOf("e1e2"), 30}, {moveOf("e1d2"), 30},
            {moveOf("e1f1"), 0},  {moveOf("e1d1"), 0},
        };
        QCOMPARE(scores, expected);
    }

    void timeLimitZeroCompletesCheapIterations() {
        const Position start = Position::start();
        Engine limited(16);
        const SearchResult result = limited.search(start, 20, {}, 0.0);
        QVERIFY(result.depth >= 1);
        // The clock is first read at node 2048, so iterations that finish before then are
        // completed even with no time at all.
        QVERIFY(result.nodes < 2048);
        Engine unlimited(16);
        // Equality with an unlimited search to the same depth shows that nothing from an
        // unfinished iteration reaches the result.
        QCOMPARE(unlimited.search(start, result.depth, {}, noLimit), result);
    }

    // The cancellation test is read every 2048 nodes, like the clock.
    void interruptedSearches() {
        const Position position =
            positionOf("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
        int reads = 0;
        const auto cancelAtOnce = [&reads] {
            ++reads;
            return true;
        };

        Engine searching(16);
        searching.setCancelTest(cancelAtOnce);
        const SearchResult result = searching.search(position, 10, {}, noLimit);
        // One reading is enough: once told to stop, the search unwinds without asking again.
        QCOMPARE(reads, 1);
        // Captures abound here, and not even depth 1 ends within 2048 nodes. The first generated
        // move is returned so that the caller still has one to play, with the score marking it as
        // unsearched.
        QCOMPARE(result.move, position.legalMoves().front());
        QCOMPARE(result.score, -32000);
        QCOMPARE(result.depth, 0);

        // Not one move scored before the stop: every move by the capture search.
        Engine scoring(16);
        scoring.setCancelTest(cancelAtOnce);
        const auto scores = scoring.rootScores(position, 6, {}, noLimit);
        // The fallback has to score every move at depth 1 although the cancellation test still
        // answers true; otherwise this list would be shorter than that of an undisturbed engine.
        QCOMPARE(scores, Engine(16).rootScores(position, 1, {}, noLimit));
    }

    // Stopped after `reads` clock readings (0: by a time limit of 0 seconds),
    // the list holds the moves scored in full before the stop, with the
    // scores an uninterrupted call gives them, or, when there are none, every
    // move as scored at depth 1.
    void interruptedRootScores_data() {
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("fallsBack");
        QTest::newRow("time limit 0") << 0 << 6 << true;
        QTest::newRow("stopped after some moves") << 6 << 4 << false;
    }

    void interruptedRootScores() {
        QFETCH(int, reads);
        QFETCH(int, depth);
        QFETCH(bool, fallsBack);
        const Position position =
            positionOf("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
        const std::vector<Move> legal = position.legalMoves();

        Engine scoring(16);
        int read = 0;
        if (reads > 0) {
            // Stays true from the chosen reading on. With reads at 6 the stop comes after about 6
            // * 2048 = 12288 nodes.
            scoring.setCancelTest([&read, reads] { return ++read >= reads; });
        }
        const auto scores = scoring.rootScores(position, depth, {}, reads > 0 ? noLimit : 0.0);

        if (fallsBack) {
            QCOMPARE(scores, Engine(16).rootScores(position, 1, {}, noLimit));
            return;
        }
        // Guards the case itself: an empty or full list would mean that the stop did not fall
        // between two root moves.
        QVERIFY2(!scores.empty() && scores.size() < legal.size(),
                 qPrintable(QString::number(scores.size())));
        const auto complete = Engine(16).rootScores(position, depth, {}, noLimit);
        QCOMPARE(complete.size(), legal.size());
        for (const auto& scored : scores) {
            // Root moves are scored in generation order, so if five were finished they have to be
            // the first five legal moves, whatever order the scores put them in.
            const auto first = legal.begin() + static_cast<std::ptrdiff_t>(scores.size());
            QVERIFY(std::find(legal.begin(), first, scored.first) != first);
            // Move and score are compared together, so a score cut short by the stop would be
            // found out.
            QVERIFY(std::find(complete.begin(), complete.end(), scored) != complete.end());
        }
        // Compares with a strict greater-than, which lets equal scores stand next to each other.
        QVERIFY(std::is_sorted(scores.begin(), scores.end(),
                               [](const auto& a, const auto& b) { return a.second > b.second; }));
    }

    void depthZeroGivesTheFirstMoveUnsearched() {
        Engine engine(14);
        const SearchResult result = engine.search(Position::start(), 0, {}, noLimit);
        QCOMPARE(result.move, moveOf("b1c3"));
        // No iteration runs at depth 0, so the score keeps its starting mark and the first
        // generated move stands in as the line.
        QCOMPARE(result.score, -32000);
        QCOMPARE(result.depth, 0);
        QCOMPARE(result.nodes, 0);
        QCOMPARE(result.principalVariation, std::vector<Move>{moveOf("b1c3")});
    }

    void fixedDepthIsDeterministicWhateverTheGameKeys() {
        const Position position =
            positionOf("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
        Engine first(16);
        const SearchResult expected = first.search(position, 4, {}, noLimit);
        QCOMPARE(expected.depth, 4);
        QVERIFY(expected.nodes > 0);
        QCOMPARE(expected.principalVariation.front(), *expected.move);

        // Keys of no position reachable here change nothing, however many.
        std::mt19937_64 random(7);
        std::vector<std::uint64_t> manyKeys(200'000);
        for (std::uint64_t& key : manyKeys) {
            key = random();
        }
        // A fresh engine, since the first one could answer from its table and hide an effect of
        // the keys.
        Engine second(16);
        QCOMPARE(second.search(position, 4, manyKeys, noLimit), expected);
    }

    // Searching through forced moves, as reviews and exercises do.
    void positionWithChoiceIsSearchedAsIs() {
        const Position position = Position::start();
        Engine plain(16);
        Engine through(16);
        // The starting position offers 20 moves, so there is nothing to play through and the whole
        // result has to equal that of a plain search.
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
        // Mate rows use the same value for both bounds because the distance is exact; the material
        // row leaves room for the evaluation.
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
            // Checks the row before relying on it: the listed move has to be the one legal move at
            // this point.
            QCOMPARE(after.legalMoves(), std::vector<Move>{move});
            line.push_back(move);
            // The position being left is recorded before the move is applied, so that the search
            // from the far end can recognise a return to it as a repetition.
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
        // Each forced ply turns the sign and moves a mate one ply further away: 29999 at the far
        // end reads as -29998 one ply earlier and as 29997 two plies earlier.
        QVERIFY2(result.score >= minScore && result.score <= maxScore,
                 qPrintable(QString::number(result.score)));
    }
};

QTEST_APPLESS_MAIN(SearchTest)
#include "search_test.moc"

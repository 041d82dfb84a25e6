/*
 * Checks move generation and the making of moves in `Position`, from exact move order to leaf
 * counts several moves deep. Fixtures are read from FEN, and moves are turned back into coordinate
 * text so that a failed comparison can be read. Several tests set two routes to one answer against
 * each other: legal moves against filtered pseudo-legal ones, and the hash carried along by a move
 * against one computed anew. Order is part of what is tested, so a generator that yields the same
 * moves in another order fails here.
 */
#include <QtTest>

#include "chess/perft.h"
#include "chess/position.h"
#include "fixtures.h"

using namespace morvaint;

namespace {

// Keeps the order and any promotion letter, so comparing two lists compares both.
QStringList uci(const std::vector<Move>& moves) {
    QStringList texts;
    for (const Move& move : moves)
        texts << QString::fromStdString(move.uci());
    return texts;
}

} // namespace

class TestChessMoveGeneration : public QObject {
    Q_OBJECT

private slots:
    void startOrder() {
        // Origin squares come in index order: b1 (1) and g1 (6) before the pawns on a2 to h2 (8 to
        // 15). Each pawn gives its single step before its double step.
        const QStringList expected = QString("b1c3 b1a3 g1h3 g1f3 a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 "
                                             "d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 g2g4 h2h3 h2h4")
                                         .split(' ');
        QCOMPARE(uci(Position::start().legalMoves()), expected);
        // With `false` quiet moves are included. No king can be exposed at the start, so both
        // lists are the same.
        QCOMPARE(uci(Position::start().pseudoLegalMoves(false)), expected);
    }

    void perftCounts_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<int>("depth");
        QTest::addColumn<quint64>("leaves");
        // `counts[d]` is the number of leaves at depth d + 1, shallowest first. From the start
        // White has 20 moves and each leaves Black 20 replies, which gives 400 at depth 2.
        const struct {
            const char* name;
            const char* fen;
            std::vector<quint64> counts;
        } cases[] = {
            {"start", Position::startFEN.data(), {20, 400, 8902, 197281}},
            {"castling",
             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
             {48, 2039, 97862}},
            {"en passant", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2812, 43238, 674624}},
            {"promotions",
             "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
             {6, 264, 9467, 422333}},
            {"checks",
             "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
             {44, 1486, 62379, 2103487}},
            {"middlegame",
             "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
             {46, 2079, 89890}},
        };
        // Each depth becomes a row of its own, such as "start 3" with 8902 leaves, so a failure
        // names the shallowest depth that goes wrong.
        for (const auto& c : cases) {
            for (std::size_t d = 0; d < c.counts.size(); ++d) {
                QTest::addRow("%s %d", c.name, int(d + 1))
                    << QString(c.fen) << int(d + 1) << c.counts[d];
            }
        }
    }
    void perftCounts() {
        QFETCH(QString, fen);
        QFETCH(int, depth);
        QFETCH(quint64, leaves);
        // QCOMPARE needs the same type on both sides, hence the cast.
        QCOMPARE(quint64(perft(fromFen(fen), depth)), leaves);
    }

    void legalMovesMatchTheirDefinition_data() {
        QTest::addColumn<QString>("fen");
        // Set by hand, as the reader accepts neither: a second white king and
        // an en passant square (-1 for none).
        QTest::addColumn<int>("extraKing");
        QTest::addColumn<int>("enPassant");
        QTest::newRow("castling and pins")
            << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -" << -1 << -1;
        QTest::newRow("en passant pins") << "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -" << -1 << -1;
        QTest::newRow("checks") << "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8" << -1
                                << -1;
        // The second king goes to c1 (2), below e1 (4), so c1 is the king square that gets tested;
        // an attack on e1 alone does not make a move illegal.
        QTest::newRow("two white kings") << "4k3/8/8/8/8/8/8/4K3 w - -" << 2 << -1;
        // Taking en passant on d6 removes the king standing behind the target;
        // then a1, the square of no king, is the one tested.
        QTest::newRow("en passant takes the own king") << "r3k3/8/8/2PK4/8/8/8/8 w - -" << -1 << 43;
    }
    void legalMovesMatchTheirDefinition() {
        // Kept: the pseudo-legal moves after which the mover's king square
        // (the first in index order) is not attacked in the position reached.
        QFETCH(QString, fen);
        QFETCH(int, extraKing);
        QFETCH(int, enPassant);
        Position root = fromFen(fen);
        // Code 6 is a white king. Both edits go around the FEN reader, so the hash is computed
        // anew below before any move builds on it.
        if (extraKing >= 0)
            root.board[std::size_t(extraKing)] = 6;
        if (enPassant >= 0)
            root.enPassant = enPassant;
        root.hash = root.zobristKey();
        // Adding each position one move further on tests the other side to move as well, including
        // replies to checks.
        std::vector<Position> positions{root};
        for (const Move& move : root.legalMoves())
            positions.push_back(root.applying(move));
        for (const Position& position : positions) {
            std::vector<Move> expected;
            for (const Move& move : position.pseudoLegalMoves()) {
                const Position next = position.applying(move);
                // After the move the turn has passed on: `position.sideToMove` is the mover, whose
                // king is looked up, and `next.sideToMove` is the opponent who might attack it.
                if (!next.isAttacked(next.kingSquare(position.sideToMove), next.sideToMove))
                    expected.push_back(move);
            }
            QCOMPARE(uci(position.legalMoves()), uci(expected));
        }
    }

    void generationOrder_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("moves");
        // 52 is e7. The knight on e8 blocks the push, so only the captures on d8 and f8 remain,
        // each as queen, rook, bishop and knight in that order.
        QTest::newRow("push promotions, then captures lower file first")
            << "3rnr2/4P3/8/8/8/8/8/k3K3 w - -" << 52
            << "e7d8q e7d8r e7d8b e7d8n e7f8q e7f8r e7f8b e7f8n";
        QTest::newRow("push promotions before capture promotions")
            << "5r2/4P3/8/8/8/8/8/k3K3 w - -" << 52
            << "e7e8q e7e8r e7e8b e7e8n e7f8q e7f8r e7f8b e7f8n";
        // Captures go from the lower file to the higher for Black too: c6 before e6.
        QTest::newRow("black pawn: push, double step, captures")
            << "4k3/3p4/2P1P3/8/8/8/8/4K3 b - -" << 51 << "d7d6 d7d5 d7c6 d7e6";
        QTest::newRow("king targets, then king side castling first")
            << "4k3/8/8/8/8/8/8/R3K2R w KQ -" << 4 << "e1f1 e1f2 e1e2 e1d2 e1d1 e1g1 e1c1";
        // From b2 (9) a ray ends before an own piece and on an enemy one: c2 is the last square
        // before the pawn on d2, while b3 is included as a capture. The own king on a1 leaves that
        // diagonal without a move.
        QTest::newRow("queen rays in order, stopping at pieces")
            << "4k3/8/8/8/8/1p6/1Q1P4/K7 w - -" << 9
            << "b2c2 b2a2 b2b3 b2b1 b2c3 b2d4 b2e5 b2f6 b2g7 b2h8 b2c1 b2a3";
        QTest::newRow("knight targets in table order")
            << "4k3/8/8/8/3N4/8/8/4K3 w - -" << 27 << "d4e6 d4f5 d4f3 d4e2 d4c2 d4b3 d4b5 d4c6";
    }
    void generationOrder() {
        QFETCH(QString, fen);
        QFETCH(int, from);
        QFETCH(QString, moves);
        QCOMPARE(uci(fromFen(fen).legalMoves(from)), moves.split(' '));
    }

    void capturesOnly() {
        // Quiet pushes, a double step, quiet piece moves and castling are
        // left out; captures (en passant too) and every promotion stay.
        const Position position = fromFen("r3k2r/1P6/8/3pP3/8/8/P7/R3K1nR w KQkq d6 0 1");
        // The a1 rook is shut in by its pawn on a2, so it adds nothing. The b7 pawn can push to b8
        // or take on a8, which gives two sets of four promotions; d6 is empty, yet e5d6 counts as
        // a capture.
        QCOMPARE(uci(position.pseudoLegalMoves(true)).join(' '),
                 QString("h1g1 h1h8 e5d6 b7b8q b7b8r b7b8b b7b8n b7a8q b7a8r b7a8b b7a8n"));
        for (const Move& move : position.pseudoLegalMoves(true))
            QVERIFY(position.isCapture(move) || move.promotion);
    }

    void castling_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("castles"); // castling moves among the legal moves
        QTest::newRow("both sides") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -"
                                    << "e1g1 e1c1";
        QTest::newRow("black both sides") << "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -"
                                          << "e8g8 e8c8";
        // The rook on e2 attacks e1, and a king in check may castle to neither side.
        QTest::newRow("in check") << "r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq -"
                                  << "";
        // The rook on f2 attacks f1, which the king crosses on its way to g1; the other side stays
        // open.
        QTest::newRow("crossed square attacked") << "r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq -"
                                                 << "e1c1";
        QTest::newRow("target square attacked") << "r3k2r/8/8/8/8/8/2r5/R3K2R w KQkq -"
                                                << "e1g1";
        // Only the rook passes over b1, so an attack there does not matter, whereas a piece
        // standing there blocks the way, as in the next row.
        QTest::newRow("b1 attacked is allowed") << "r3k2r/8/8/8/8/8/1r6/R3K2R w KQkq -"
                                                << "e1g1 e1c1";
        QTest::newRow("piece on b1 blocks") << "r3k2r/8/8/8/8/8/8/RN2K2R w KQkq -"
                                            << "e1g1";
        QTest::newRow("no rights") << "r3k2r/8/8/8/8/8/8/R3K2R w kq -"
                                   << "";
    }
    void castling() {
        QFETCH(QString, fen);
        QFETCH(QString, castles);
        QStringList found;
        for (const Move& move : fromFen(fen).legalMoves()) {
            const int from = move.from;
            // In these positions e1 (4) and e8 (60) hold the kings. A king otherwise moves one
            // file at most, so a distance of two, such as 4 to 6 or 4 to 2, marks castling.
            if ((from == 4 || from == 60) && std::abs(move.to - move.from) == 2)
                found << QString::fromStdString(move.uci());
        }
        QCOMPARE(found.join(' '), castles);
    }

    void applying_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("after");
        // Castling is neither a capture nor a pawn move, so the clock goes from 3 to 4. The move
        // number rises only after Black's move and stays at 10.
        QTest::newRow("castling moves the rook, drops both rights")
            << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 10"
            << "e1g1"
            << "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 4 10";
        QTest::newRow("black queen side castling") << "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 10"
                                                   << "e8c8"
                                                   << "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 1 11";
        // Two rights go at once: White's queen side as its rook leaves a1, and Black's as the rook
        // on a8 is taken. The capture sets the clock back from 5 to 0.
        QTest::newRow("taking the a8 rook drops its right")
            << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 3"
            << "a1a8"
            << "R3k2r/8/8/8/8/8/8/4K2R b Kk - 0 3";
        // Black has no pawn that could take on e3, and the square is recorded all the same. `Game`
        // has to allow for this when it counts repetitions.
        QTest::newRow("double step sets en passant, no capturer needed")
            << Position::startFEN.data() << "e2e4"
            << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
        QTest::newRow("other moves clear en passant")
            << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"
            << "g8f6"
            << "rnbqkb1r/pppppppp/5n2/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 1 2";
        // The captured pawn disappears from d5, not from the target square d6.
        QTest::newRow("en passant removes the pawn behind") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"
                                                            << "e5d6"
                                                            << "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1";
        QTest::newRow("black en passant") << "4k3/8/8/8/3pP3/8/8/4K3 b - e3 4 9"
                                          << "d4e3"
                                          << "4k3/8/8/8/8/4p3/8/4K3 w - - 0 10";
        // This FEN has no counters, so the reader starts them at 0 and 1; Black's move then makes
        // the move number 2.
        QTest::newRow("promotion in the mover's colour") << "4k3/8/8/8/8/8/p7/4K3 b - -"
                                                         << "a2a1n"
                                                         << "4k3/8/8/8/8/8/8/n3K3 w - - 0 2";
    }
    void applying() {
        QFETCH(QString, fen);
        QFETCH(QString, move);
        QFETCH(QString, after);
        const Position position = fromFen(fen);
        const Move m = *Move::fromUci(move.toStdString());
        // Confirms that the row holds a legal move before its outcome is compared.
        QVERIFY(position.isLegal(m));
        const Position next = position.applying(m);
        QCOMPARE(QString::fromStdString(next.fen()), after);
        // The hash that came with the move must equal one computed from the whole board; a piece,
        // right, en passant square or turn left out of the update would show here.
        QCOMPARE(next.hash, next.zobristKey());
    }

    void applyingOffTheBoardChangesNothing() {
        const Position start = Position::start();
        // Squares outside 0 to 63 must be turned away before the board is indexed: the position
        // comes back unchanged, and the two queries below answer no.
        const Position next = start.applying(Move{-1, 70, std::nullopt});
        QCOMPARE(next, start);
        QCOMPARE(next.hash, start.hash);
        QVERIFY(!start.isCapture(Move{64, 200, std::nullopt}));
        QVERIFY(!start.isAttacked(-5, Side::black));
    }

    void legalityAndCheck() {
        // The e2 knight is pinned: its moves are pseudo-legal only.
        const Position pinned = fromFen("4r1k1/8/8/8/8/8/4N3/4K3 w - -");
        const Move knight = *Move::fromUci("e2c3");
        const auto pseudo = pinned.pseudoLegalMoves();
        QVERIFY(std::find(pseudo.begin(), pseudo.end(), knight) != pseudo.end());
        // The knight on e2 (12) shields its king from the rook on e8. Moving it would expose the
        // king, although nobody is in check now.
        QVERIFY(!pinned.isLegal(knight));
        QVERIFY(pinned.legalMoves(12).empty());
        QVERIFY(!pinned.isInCheck());
        // A square can be attacked while a piece stands on it; the rook reaches the knight itself.
        QVERIFY(pinned.isAttacked(12, Side::black));

        const Position check = fromFen("4k3/8/8/8/8/5n2/8/4K3 w - -");
        QVERIFY(check.isInCheck());
        QCOMPARE(check.kingSquare(Side::white), 4);
        // Staying on the same square is not a move, so it cannot answer the check.
        QVERIFY(!check.isLegal(Move{4, 4, std::nullopt}));
    }

    void pawnOnItsLastRank() {
        // Only a FEN can put them there; nothing may be read past the edge.
        const Position position = fromFen("P3k3/8/8/8/8/8/8/p3K2p w - - 0 1");
        QVERIFY(position.legalMoves(56).empty());
        // White is to move in the FEN; the null move hands the turn to Black so that its pawns on
        // a1 (0) and h1 (7) can be asked too.
        QVERIFY(position.nullMove().legalMoves(0).empty());
        QVERIFY(position.nullMove().legalMoves(7).empty());
    }

    void nullMove() {
        const Position position =
            fromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 3 7");
        const Position passed = position.nullMove();
        // Passing changes the turn and clears the en passant square. Both counters stay at 3 and
        // 7, even though Black was the one to pass.
        QCOMPARE(QString::fromStdString(passed.fen()),
                 QString("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 3 7"));
        QCOMPARE(passed.hash, passed.zobristKey());
    }

    void captures() {
        const Position position = fromFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
        // The target d6 is empty here, so a test of the target square alone would miss this
        // capture.
        QVERIFY(position.isCapture(*Move::fromUci("e5d6")));
        QVERIFY(!position.isCapture(*Move::fromUci("e5e6")));
        QVERIFY(!position.isCapture(*Move::fromUci("e1d1")));
    }

    void insufficientMaterial_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<bool>("insufficient");
        QTest::newRow("kings only") << "4k3/8/8/8/8/8/8/4K3 w - -" << true;
        QTest::newRow("king and bishop") << "4k3/8/8/8/8/8/8/2B1K3 w - -" << true;
        QTest::newRow("king and knight") << "4k3/8/8/8/8/8/8/1N2K3 b - -" << true;
        // d1 and f1 are both light squares. Bishops confined to one colour cannot mate, even when
        // they belong to different sides.
        QTest::newRow("bishops all on light squares") << "4k3/8/8/8/8/8/8/3bKB2 w - -" << true;
        QTest::newRow("bishops on both colours") << "4k3/8/8/8/8/8/8/2b1KB2 w - -" << false;
        // Two knights cannot force mate, but a mating position exists, so this does not count as
        // insufficient.
        QTest::newRow("two knights") << "4k3/8/8/8/8/8/8/1N2KN2 w - -" << false;
        QTest::newRow("knight and bishop") << "4k3/8/8/8/8/8/8/1N2KB2 w - -" << false;
        QTest::newRow("one pawn") << "4k3/8/8/8/8/8/P7/4K3 w - -" << false;
        QTest::newRow("one rook") << "4k3/8/8/8/8/8/8/R3K3 w - -" << false;
    }
    void insufficientMaterial() {
        QFETCH(QString, fen);
        QFETCH(bool, insufficient);
        QCOMPARE(fromFen(fen).isInsufficientMaterial(), insufficient);
    }

    void moveListOutgrowsItsInlineRoom() {
        // Positions read from FEN are not bounded by real play; the list
        // must keep every move, in order, past its inline room.
        MoveList moves;
        const int count = int(MoveList::inlineCapacity) + 50;
        // Each pair is unique, for example 70 gives {6, 1}, so a move lost or out of place in the
        // growth shows up at its index.
        for (int i = 0; i < count; ++i)
            moves.push_back(Move{i % 64, i / 64, std::nullopt});
        QCOMPARE(int(moves.size()), count);
        // Copied after the list has outgrown its inline room, so the copy has to carry over the
        // moves beyond it too.
        const MoveList copy = moves;
        for (int i = 0; i < count; ++i)
            QCOMPARE(copy[std::size_t(i)], (Move{i % 64, i / 64, std::nullopt}));
        // Cutting keeps the front of the list: the first three moves, in order.
        moves.truncate(3);
        QCOMPARE(moves.toVector(), (std::vector<Move>{{0, 0, {}}, {1, 0, {}}, {2, 0, {}}}));
        moves.clear();
        // After clearing, the new move has to land at index 0. Its promotion matters, as every
        // earlier move in the list had none.
        moves.push_back(Move{5, 6, PieceKind::rook});
        QCOMPARE(moves.size(), std::size_t(1));
        QCOMPARE(moves[0], (Move{5, 6, PieceKind::rook}));
    }
};

QTEST_APPLESS_MAIN(TestChessMoveGeneration)
#include "move_generation_test.moc"

/*
 * Checks how a position is read from FEN, written back, compared and hashed. The table tests
 * separate three outcomes for input: kept as written, repaired to a canonical form, or rejected.
 * The hash tests pin the key from two sides: a table rebuilt here fixes its exact value, and a
 * walk over legal moves compares the key carried along by applying with one computed afresh. Much
 * of the file relies on fen giving canonical text, since expected results are compared as strings.
 */
#include <QtTest>

#include "chess/position.h"
#include "chess/square.h"
#include "fixtures.h"

using namespace morvaint;

namespace {

// Every position reached is checked against the FEN round trip: the key
// made by applying a move must be the key the reader computes afresh.
void walk(const Position& position, int depth, int& visited) {
    // The starting position counts too, so the caller can tell whether the walk really covered a
    // tree.
    ++visited;
    const auto reread = Position::fromFen(position.fen());
    QVERIFY(reread);
    // Equality ignores the clocks, so this covers the rest of the position, including the en
    // passant square that applying has set.
    QVERIFY(*reread == position);
    QCOMPARE(reread->hash, position.hash);
    // zobristKey works from the current fields, so this compares the carried key without going
    // through text. If only the comparison above fails, look at the reader or writer.
    QCOMPARE(position.zobristKey(), position.hash);
    if (depth == 0)
        return;
    for (const Move& move : position.legalMoves()) {
        walk(position.applying(move), depth - 1, visited);
        // QVERIFY and QCOMPARE return only from the function they stand in. Without this check, a
        // failure deep in the tree would let every outer call go on with its remaining moves.
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

// Slots with a _data partner run once for each row, the others once. Each builds its own
// positions, so their order does not matter.
class TestChessPosition : public QObject {
    Q_OBJECT

private slots:
    void startPosition() {
        const Position start = Position::start();
        QCOMPARE(start.sideToMove, Side::white);
        QCOMPARE(start.castling, CastlingRights::all);
        QVERIFY(!start.enPassant);
        QCOMPARE(start.halfmoveClock, 0);
        QCOMPARE(start.fullmoveNumber, 1);
        QCOMPARE(start.fen(), std::string(Position::startFEN));
        // Squares count from a1 = 0 along each rank, so the index is rank × 8 + file: 4 is e1, 59
        // is 7 × 8 + 3 = d8, and 28 is e4. The extra parentheses keep the macro from splitting the
        // braced value at its comma.
        QCOMPARE(start.pieceAt(4), (Piece{PieceKind::king, Side::white}));
        QCOMPARE(start.pieceAt(59), (Piece{PieceKind::queen, Side::black}));
        QVERIFY(!start.pieceAt(28));
        // An index outside 0 to 63 must give no piece rather than read beyond the board.
        QVERIFY(!start.pieceAt(-1));
        QVERIFY(!start.pieceAt(64));
    }

    // These texts are already canonical and must come back character for character, clocks and
    // partial castling rights included.
    void roundTrip_data() {
        QTest::addColumn<QString>("fen");
        QTest::newRow("en passant, black rights")
            << "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
        QTest::newRow("black to move, clocks")
            << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b Kq - 17 42";
        QTest::newRow("no rights") << "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
    }
    void roundTrip() {
        QFETCH(QString, fen);
        const auto position = Position::fromFen(fen.toStdString());
        QVERIFY(position);
        QCOMPARE(QString::fromStdString(position->fen()), fen);
    }

    // Pairs an input that is accepted although irregular with the canonical text it is written
    // back as.
    void lenientFields_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("written");
        const QString board = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
        // Only placement and side are required; the missing fields become no rights, no en passant
        // square, and clocks 0 and 1.
        QTest::newRow("two fields") << board + " w" << board + " w - - 0 1";
        QTest::newRow("runs of spaces")
            << "  " + board + "   b  KQkq   -  3  9  " << board + " b KQkq - 3 9";
        QTest::newRow("fields after the sixth")
            << board + " w KQkq - 0 1 extra" << board + " w KQkq - 0 1";
        // Neighbouring digits add up, 4 + 4 = 8, so the rank is full and is written back as a
        // single 8.
        QTest::newRow("44 is eight squares")
            << "rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNR w" << board + " w - - 0 1";
        // A right is dropped when its rook or king is not at home. Without the rook on h1 only K
        // goes; in the next row the king has left e8, so both k and q go.
        QTest::newRow("rook h1 missing")
            << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w KQkq"
            << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w Qkq - 0 1";
        QTest::newRow("king off e8") << "rnbq1bnr/ppppkppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq"
                                     << "rnbq1bnr/ppppkppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1";
        QTest::newRow("dash") << board + " w -" << board + " w - - 0 1";
        QTest::newRow("unknown letter ignored") << board + " w Kx" << board + " w K - 0 1";
        QTest::newRow("en passant not a square") << board + " w KQkq e9" << board + " w KQkq - 0 1";
        // Being in check is fine for the side that is to move. The same placement with white to
        // move is among the rejected rows.
        QTest::newRow("side to move in check") << "4k3/8/8/8/8/8/8/4RK2 b"
                                               << "4k3/8/8/8/8/8/8/4RK2 b - - 0 1";
        QTest::newRow("fullmove 0") << board + " w - - 5 0" << board + " w - - 5 1";
        QTest::newRow("fullmove negative") << board + " w - - 5 -3" << board + " w - - 5 1";
        // A bad clock falls back to its default on its own; the field after it is still read as 7.
        QTest::newRow("halfmove not a number") << board + " w - - x 7" << board + " w - - 0 7";
        // Both numbers exceed 2147483647, the largest 32-bit signed value, and are held there
        // instead of wrapping to a negative count.
        QTest::newRow("clocks beyond 32 bits held at the limit")
            << board + " w - - 3000000000 5000000000" << board + " w - - 2147483647 2147483647";
        // Signs are accepted: +12 reads as 12, and -0 reads as 0, which is then raised to 1
        // because the fullmove number starts there.
        QTest::newRow("halfmove sign") << board + " w - - +12 -0" << board + " w - - 12 1";
        // This number does not fit in 64 bits either, and it reads as 0 like a non-number instead
        // of being held at the limit as above.
        QTest::newRow("halfmove too large")
            << board + " w - - 99999999999999999999 2" << board + " w - - 0 2";
    }
    void lenientFields() {
        QFETCH(QString, fen);
        QFETCH(QString, written);
        const auto position = Position::fromFen(fen.toStdString());
        QVERIFY(position);
        QCOMPARE(QString::fromStdString(position->fen()), written);
    }

    void rejected_data() {
        // Bytes rather than QString, so that rows can hold nulls and invalid UTF-8 exactly as
        // given.
        QTest::addColumn<QByteArray>("fen");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("placement only")
            << QByteArray("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
        QTest::newRow("nine squares")
            << QByteArray("rnbqkbnrp/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w");
        QTest::newRow("seven squares")
            << QByteArray("rnbqkbn/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w");
        QTest::newRow("piece after file h")
            << QByteArray("rnbqkbnr/pppppppp/8p/8/8/8/PPPPPPPP/RNBQKBNR w");
        QTest::newRow("seven ranks") << QByteArray("rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w");
        QTest::newRow("nine ranks")
            << QByteArray("rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w");
        QTest::newRow("empty rank") << QByteArray("rnbqkbnr/pppppppp//8/8/8/PPPPPPPP/RNBQKBNR w");
        QTest::newRow("no black king")
            << QByteArray("rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w");
        QTest::newRow("two white kings")
            << QByteArray("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w");
        QTest::newRow("no such piece")
            << QByteArray("rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w");
        QTest::newRow("upper-case side")
            << QByteArray("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR W");
        QTest::newRow("cut short") << QByteArray("rnbqkbnr/pppppppp/8/8/8/8/PPPP");
        // Only spaces separate fields, so the tab stays inside the placement and no side to move
        // is found.
        QTest::newRow("tab separated")
            << QByteArray("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR\tw");
        QTest::newRow("long digit run") << QByteArray(10000, '9') + QByteArray("/8/8/8/8/8/8/8 w");
        QTest::newRow("very long") << QByteArray(100000, 'K');
        QTest::newRow("binary") << QByteArray("\x00\xff/\x80\x7f\x01 w", 9);
        // The side to move could take the king.
        QTest::newRow("black king in check, white to move")
            << QByteArray("4k3/8/8/8/8/8/8/4RK2 w - - 0 1");
        // The pawn on d2 attacks e1, so black could take the king at once.
        QTest::newRow("white king in check, black to move")
            << QByteArray("4k3/8/8/8/8/8/3p4/4K3 b - - 0 1");
        // Adjacent kings attack each other, so this is rejected whichever side is to move.
        QTest::newRow("kings side by side") << QByteArray("8/8/8/2k5/2K5/8/8/8 b - - 0 1");
    }
    void rejected() {
        QFETCH(QByteArray, fen);
        QVERIFY(!Position::fromFen(std::string_view(fen.constData(), fen.size())));
    }

    // A field naming a square no double step can just have passed is read
    // as none, and then no pawn takes on it; every other square is kept.
    void enPassantField_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("square"); // as written back; "-" for none
        QTest::newRow("capture possible") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2"
                                          << "d6";
        // The square is kept because the pawn on d5 could have just made a double step. Whether a
        // white pawn is placed to take it plays no part.
        QTest::newRow("no pawn can take") << "4k3/8/8/3p4/8/8/8/4K3 w - d6 0 2"
                                          << "d6";
        QTest::newRow("black to move")
            << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"
            << "e3";
        QTest::newRow("black can take") << "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"
                                        << "e3";
        QTest::newRow("edge file") << "4k3/8/8/Pp6/8/8/8/4K3 w - b6 0 2"
                                   << "b6";
        // The square passed over belongs to the side that has just moved: with white to move it
        // must be on the sixth rank, with black to move on the third.
        QTest::newRow("third rank, white to move") << "4k3/8/8/8/3pP3/8/8/4K3 w - e3 0 2"
                                                   << "-";
        QTest::newRow("sixth rank, black to move") << "4k3/8/8/3pP3/8/8/8/4K3 b - d6 0 2"
                                                   << "-";
        QTest::newRow("first rank") << "4k3/8/8/8/8/8/8/R3K3 w - a1 0 2"
                                    << "-";
        QTest::newRow("no pawn in front") << "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 2"
                                          << "-";
        QTest::newRow("own pawn in front") << "4k3/8/8/3PP3/8/8/8/4K3 w - d6 0 2"
                                           << "-";
        QTest::newRow("knight in front") << "4k3/8/8/3nP3/8/8/8/4K3 w - d6 0 2"
                                         << "-";
        QTest::newRow("black: rook in front") << "4k3/8/8/8/3pR3/8/8/4K3 b - e3 0 2"
                                              << "-";
        QTest::newRow("square occupied") << "4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 2"
                                         << "-";
        // A double step to d5 starts on d7, so d7 must now be empty as well as d6.
        QTest::newRow("square behind occupied") << "4k3/3n4/8/3pP3/8/8/8/4K3 w - d6 0 2"
                                                << "-";
        QTest::newRow("black: square behind occupied") << "4k3/8/8/8/3pP3/8/4N3/4K3 b - e3 0 2"
                                                       << "-";
    }
    void enPassantField() {
        QFETCH(QString, fen);
        QFETCH(QString, square);
        const Position position = fromFen(fen);
        // Section 3, counted from 0, is the en passant field of the written FEN.
        QCOMPARE(QString::fromStdString(position.fen()).section(' ', 3, 3), square);
        QCOMPARE(position.hash, position.zobristKey());
        // For a kept square the whole FEN must survive, and the stored index must name the same
        // square. The rest of the test is for dropped squares.
        if (square != "-") {
            QCOMPARE(QString::fromStdString(position.fen()), fen);
            QCOMPARE(Square::name(*position.enPassant), square.toStdString());
            return;
        }
        const QString named = fen.section(' ', 3, 3);
        // The spaces around the name limit the replacement to the whole field. QString(fen) makes
        // a copy because replace edits in place.
        const Position without = fromFen(QString(fen).replace(" " + named + " ", " - "));
        QCOMPARE(position, without);
        QCOMPARE(position.hash, without.hash);
        // A dropped square must leave no trace: the position equals one read with "-", has the
        // same key and offers the same moves.
        QCOMPARE(position.legalMoves(), without.legalMoves());
    }

    void equalityIgnoresClocksButNotEnPassant() {
        const Position start = Position::start();
        QCOMPARE(fromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 7 30"), start);
        // No black pawn can take on e3 here, yet the square still sets the two positions apart,
        // both in equality and in the key.
        const Position e3 = fromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
        const Position none = fromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -");
        QVERIFY(!(e3 == none));
        QVERIFY(e3.hash != none.hash);
    }

    void keys() {
        const Position white = fromFen("4k3/8/8/8/8/8/8/4K3 w - -");
        const Position black = fromFen("4k3/8/8/8/8/8/8/4K3 b - -");
        QVERIFY(white.hash != black.hash);
        // The en passant key depends on the file alone.
        const auto withEnPassant = [&white](int square) {
            // Setting the field directly does not update hash, so the lambda returns a key
            // computed from the changed copy.
            Position position = white;
            position.enPassant = square;
            return position.zobristKey();
        };
        // The file is the square modulo 8: 20 and 44 both give 4, while 19 gives 3.
        QCOMPARE(withEnPassant(20), withEnPassant(44));  // e3, e6
        QVERIFY(withEnPassant(20) != withEnPassant(19)); // e3, d3
        QVERIFY(withEnPassant(20) != white.hash);
        // Rights with raw value 0 still have their own key.
        const Position rights = fromFen("r3k3/8/8/8/8/8/8/4K3 w q -");
        const Position noRights = fromFen("r3k3/8/8/8/8/8/8/4K3 w - -");
        QVERIFY(rights.hash != noRights.hash);
        // Transpositions meet on one key.
        const Position a = Position::start()
                               .applying(*Move::fromUci("g1f3"))
                               .applying(*Move::fromUci("g8f6"))
                               .applying(*Move::fromUci("b1c3"));
        // The same three knight moves with white's two swapped. XOR does not depend on order, so
        // both paths must end on the same key.
        const Position b = Position::start()
                               .applying(*Move::fromUci("b1c3"))
                               .applying(*Move::fromUci("g8f6"))
                               .applying(*Move::fromUci("g1f3"));
        QCOMPARE(a.hash, b.hash);
        QCOMPARE(std::hash<Position>{}(a), static_cast<std::size_t>(a.hash));
    }

    void keyLayout() {
        // The 857 keys come from one SplitMix64 stream in a fixed order: the
        // 832 piece keys (code × 64 + square + 384), the side key, the 16
        // castling keys, then the 8 en passant keys by file.
        std::uint64_t state = 0x5EEDC0FFEE152026ULL;
        std::vector<std::uint64_t> keys(857);
        for (std::uint64_t& key : keys) {
            state += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = state;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            key = z ^ (z >> 31);
        }
        // Black pieces have negative codes, down to -6, so adding 384 = 6 × 64 keeps the index
        // from going below zero. The black king on e8 is -6 × 64 + 60 + 384 = 60, and the white
        // king on e1 is 6 × 64 + 4 + 384 = 772.
        const auto piece = [&keys](int code, int square) {
            return keys[std::size_t(code * 64 + square + 384)];
        };
        const std::uint64_t side = keys[832];
        // The raw rights run from 0 to 15 and take indices 833 to 848, directly after the side
        // key; the eight files then fill 849 to 856.
        const auto castling = [&keys](int raw) { return keys[std::size_t(833 + raw)]; };
        const auto enPassant = [&keys](int file) { return keys[std::size_t(849 + file)]; };

        const Position position = fromFen("r3k3/8/8/8/4P3/8/8/4K3 b q e3 4 9");
        // The factors are the rook on a8 (56), the king on e8 (60), the pawn on e4 (28), the king
        // on e1 (4), black to move, the q right (raw 8) and the e-file (4). The clocks 4 and 9 add
        // nothing.
        QCOMPARE(position.hash, piece(-4, 56) ^ piece(-6, 60) ^ piece(1, 28) ^ piece(6, 4) ^ side ^
                                    castling(8) ^ enPassant(4));
        // A quiet move takes the knight's key out at g1 (6), puts it in at f3 (21) and flips the
        // side key. The castling key is unchanged.
        QCOMPARE(Position::start().applying(*Move::fromUci("g1f3")).hash,
                 Position::start().hash ^ piece(2, 6) ^ piece(2, 21) ^ side);
        const Position bare = fromFen("7k/8/8/8/8/8/8/K7 w - -");
        // With white to move no side key enters, but the castling key for raw 0 does, even though
        // no rights are left.
        QCOMPARE(bare.hash, piece(6, 0) ^ piece(-6, 63) ^ castling(0));
    }

    void keysAfterMovesMatchTheReader_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<int>("depth");
        QTest::newRow("castling and captures")
            << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -" << 2;
        QTest::newRow("promotions")
            << "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1" << 2;
        // This row needs three plies to reach an en passant capture, for example king a5 to a4,
        // c7c5, then b5xc6. With the king still on a5, the capture would clear the fifth rank and
        // expose it to the rook on h5.
        QTest::newRow("en passant") << "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -" << 3;
    }
    void keysAfterMovesMatchTheReader() {
        QFETCH(QString, fen);
        QFETCH(int, depth);
        int visited = 0;
        walk(fromFen(fen), depth, visited);
        // Guards against an empty success: if legalMoves returned too few moves, the walk would
        // pass after checking almost nothing.
        QVERIFY(visited > 100);
    }
};

// As these tests need no event loop, a main without an application object is enough.
QTEST_APPLESS_MAIN(TestChessPosition)
#include "position_test.moc"

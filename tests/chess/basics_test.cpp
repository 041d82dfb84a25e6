/*
 * Pins down the small value types the chess code is built on: square indices, coordinate move
 * text, signed piece codes and the set of castling rights. Squares are plain integers counted
 * along the ranks from a1 = 0 to h8 = 63, and parsers answer with an optional that is empty for
 * refused text. A slot ending in `_data` fills a table, and Qt Test then runs the slot of the same
 * base name once per row. The slots share no state, so their order does not matter.
 */
#include <QtTest>

#include "chess/castling_rights.h"
#include "chess/move.h"
#include "chess/piece.h"
#include "chess/square.h"

using namespace morvaint;

class TestChessBasics : public QObject {
    Q_OBJECT

private slots:
    void squareParse_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("square");
        // The index is file + 8 * rank, both from zero: e is file 4 and rank 4 is row 3, so 4 + 24
        // = 28.
        QTest::newRow("e4") << QByteArray("e4") << 28;
        QTest::newRow("a1") << QByteArray("a1") << 0;
        QTest::newRow("h8") << QByteArray("h8") << 63;
        QTest::newRow("upper-case file") << QByteArray("E4") << -1;
        QTest::newRow("rank 9") << QByteArray("e9") << -1;
        QTest::newRow("rank 0") << QByteArray("e0") << -1;
        QTest::newRow("file i") << QByteArray("i1") << -1;
        QTest::newRow("one character") << QByteArray("e") << -1;
        QTest::newRow("three characters") << QByteArray("e4e") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        // The explicit length keeps the zero byte in the text; without it the array would end at
        // that byte.
        QTest::newRow("binary") << QByteArray("\xff\x00", 2) << -1;
    }
    void squareParse() {
        QFETCH(QByteArray, text);
        QFETCH(int, square);
        const auto parsed = Square::parse(std::string_view(text.constData(), text.size()));
        // No square has index -1, so it can mark a refusal. Accepted text must also survive the
        // way back through `Square::name`.
        QCOMPARE(parsed.value_or(-1), square);
        if (parsed)
            QCOMPARE(QByteArray::fromStdString(Square::name(*parsed)), text);
    }

    void squareColourAndRays() {
        // a1 is dark; h1 (7) and a8 (56), the corners next to it, are light.
        QVERIFY(!Square::isLight(0));
        QVERIFY(Square::isLight(7));
        QVERIFY(Square::isLight(56));
        // The arguments are the start, the file step and the rank step. The start itself is left
        // out: one file and one rank up adds 9, so a1 gives 9, 18 and so on to 63. A ray that
        // leaves the board at once is empty.
        QCOMPARE(Square::ray(0, 1, 1), (std::vector<int>{9, 18, 27, 36, 45, 54, 63}));
        QCOMPARE(Square::ray(28, 0, -1), (std::vector<int>{20, 12, 4}));
        QVERIFY(Square::ray(7, 1, 0).empty());
        QVERIFY(Square::ray(0, -1, -1).empty());
    }

    void moveFromUci_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected"); // written back, empty when absent
        QTest::newRow("trimmed, lower-cased") << QByteArray(" E2E4 ") << "e2e4";
        QTest::newRow("tabs") << QByteArray("\tg1f3\t") << "g1f3";
        QTest::newRow("queen promotion") << QByteArray("e7e8q") << "e7e8q";
        QTest::newRow("knight promotion") << QByteArray("a2a1N") << "a2a1n";
        QTest::newRow("king promotion") << QByteArray("e7e8k") << "";
        QTest::newRow("pawn promotion") << QByteArray("e7e8p") << "";
        QTest::newRow("no piece letter") << QByteArray("e7e8x") << "";
        QTest::newRow("six characters") << QByteArray("e2e4e5") << "";
        QTest::newRow("line break not trimmed") << QByteArray("e2e4\n") << "";
        QTest::newRow("bad square") << QByteArray("e2e9") << "";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("binary") << QByteArray("\x01\xfe\x00\x80", 4) << "";
    }
    void moveFromUci() {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        const auto move = Move::fromUci(std::string_view(text.constData(), text.size()));
        // A refused move becomes a null QString, which compares equal to the empty text in the
        // table.
        QCOMPARE(move ? QString::fromStdString(move->uci()) : QString(), expected);
    }

    void moveEqualityAndHash() {
        // 52 is e7 and 60 is e8, so the two moves differ in the promotion alone.
        const Move plain{52, 60, std::nullopt};
        const Move queen{52, 60, PieceKind::queen};
        QVERIFY(plain != queen);
        QCOMPARE(*Move::fromUci("e7e8q"), queen);
        // The promotion has to enter the hash as well as the equality.
        QVERIFY(std::hash<Move>{}(plain) != std::hash<Move>{}(queen));
    }

    void pieces() {
        // The sign of a code gives the side and its magnitude the kind, up to 6 for the king; 0
        // and anything beyond 6 either way is no piece.
        const auto king = Piece::fromCode(-6);
        QVERIFY(king);
        QCOMPARE(king->kind, PieceKind::king);
        QCOMPARE(king->side, Side::black);
        QCOMPARE(QString::fromStdString(king->imageName()), QStringLiteral("bK"));
        QCOMPARE(QString::fromStdString(Piece{PieceKind::pawn, Side::white}.imageName()),
                 QStringLiteral("wP"));
        QVERIFY(!Piece::fromCode(0));
        QVERIFY(!Piece::fromCode(7));
        QVERIFY(!Piece::fromCode(-7));
        QCOMPARE(Piece::fromCode(5)->code(), 5);
        QCOMPARE(pieceKindFromLetter('q'), pieceKindFromLetter('Q'));
        QVERIFY(!pieceKindFromLetter('x'));
        QVERIFY(!pieceKindFromRawValue(0));
        QVERIFY(!sideFromRawValue(0));
        QCOMPARE(name(Side::black), std::string_view("Black"));
        QCOMPARE(name(PieceKind::knight), std::string_view("knight"));
    }

    void castlingRights() {
        CastlingRights rights = CastlingRights::all;
        // `remove` takes a union, so one call clears two of the four flags and must leave the
        // other two alone.
        rights.remove(CastlingRights::whiteKingside | CastlingRights::blackQueenside);
        QCOMPARE(rights,
                 (CastlingRights{CastlingRights::whiteQueenside, CastlingRights::blackKingside}));
        QVERIFY(rights.contains(CastlingRights::whiteQueenside));
        QVERIFY(!rights.contains(CastlingRights::whiteKingside));
        rights.remove(CastlingRights::all);
        QVERIFY(rights.isEmpty());
        QCOMPARE(CastlingRights::all.rawValue, std::uint8_t{15});
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here, after the
// class, for its slots to be found.
QTEST_APPLESS_MAIN(TestChessBasics)
#include "basics_test.moc"

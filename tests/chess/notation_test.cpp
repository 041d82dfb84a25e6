/*
 * Checks move notation in both directions: writing a move as SAN with san and reading loosely
 * typed text with parseMove. Each _data slot fills a table of positions, inputs and expected
 * results, and Qt Test runs the slot of the same name once per row. The position constants below
 * are shared by several rows, so a change to one of them alters the meaning of every row built on
 * it. The last test joins the two directions by feeding the SAN of each legal move back through
 * the parser.
 */
#include <QtTest>

#include "chess/position.h"
#include "fixtures.h"

using namespace morvaint;

namespace {

// The length is passed along with the pointer, so the conversion does not depend on a terminating
// null.
const QString start = QString::fromUtf8(Position::startFEN.data(), Position::startFEN.size());
const QString castling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// The black king stands on a8, so a queen on e8 gives check along the open eighth rank. The rows
// that read "e8=Q" from this position therefore also show that a missing check mark is accepted.
const QString promotion = "k7/4P3/8/8/8/8/8/4K3 w - - 0 1";
const QString scholar = "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 2 4";
// Both the bishop on f1 and the pawn on b3 can take on c4, so the text "bc4" may mean either
// piece.
const QString bishopOrPawn = "4k3/8/8/8/2p5/1P6/8/4KB2 w - - 0 1";
// Bishops a6 and a2 and the knight b6 can all reach c4.
const QString bishopsAndKnight = "4k3/8/bn6/8/8/8/b7/4K3 b - - 0 1";

} // namespace

// Q_OBJECT makes the private slots visible to Qt Test, which finds them by name. A table and its
// test must keep matching names, as in san_data and san.
class TestChessNotation : public QObject {
    Q_OBJECT

private slots:
    void san_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("san");
        QTest::newRow("pawn push") << start << "e2e4"
                                   << "e4";
        QTest::newRow("knight") << start << "g1f3"
                                << "Nf3";
        // No piece stands on e4 at the start, so there is no SAN to build and san hands back the
        // coordinates unchanged.
        QTest::newRow("from an empty square") << start << "e4e5"
                                              << "e4e5";
        QTest::newRow("pawn capture") << "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1"
                                      << "e4d5"
                                      << "exd5";
        QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"
                                    << "e5d6"
                                    << "exd6";
        QTest::newRow("piece capture") << "4k3/8/8/4p3/8/5N2/8/4K3 w - - 0 1"
                                       << "f3e5"
                                       << "Nxe5";
        // Here the black king is on a1, out of reach of a queen on e8, so the expected text
        // carries no check mark.
        QTest::newRow("promotion") << "8/4P3/8/8/8/8/8/k3K3 w - - 0 1"
                                   << "e7e8q"
                                   << "e8=Q";
        QTest::newRow("capture promotion") << "4r3/3P4/8/8/8/8/8/k3K3 w - - 0 1"
                                           << "d7e8n"
                                           << "dxe8=N";
        QTest::newRow("king side castling") << castling << "e1g1"
                                            << "O-O";
        QTest::newRow("queen side castling") << castling << "e1c1"
                                             << "O-O-O";
        // The knights on b1 and f3 both reach d2. They stand on different files, so the file
        // letter alone is enough.
        const QString knights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
        QTest::newRow("file tells knights apart") << knights << "b1d2"
                                                  << "Nbd2";
        QTest::newRow("file tells knights apart 2") << knights << "f3d2"
                                                    << "Nfd2";
        // Both rooks are on the a-file, so a file letter would not separate them and the rank
        // digit is used instead.
        const QString rooks = "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1";
        QTest::newRow("rank tells rooks apart") << rooks << "a1a3"
                                                << "R1a3";
        QTest::newRow("rank tells rooks apart 2") << rooks << "a5a3"
                                                  << "R5a3";
        // All three queens reach e1. The one on h4 shares its rank with e4 and its file with h1,
        // so it needs both file and rank. The queen on e4 is alone on its file, and the one on h1
        // shares its file but is alone on its rank.
        const QString queens = "6k1/8/8/8/4Q2Q/8/8/K6Q w - - 0 1";
        QTest::newRow("full square") << queens << "h4e1"
                                     << "Qh4e1";
        QTest::newRow("file among three") << queens << "e4e1"
                                          << "Qee1";
        QTest::newRow("rank among three") << queens << "h1e1"
                                          << "Q1e1";
        QTest::newRow("check") << "4k3/8/8/8/8/8/8/R3K3 w - - 0 1"
                               << "a1a8"
                               << "Ra8+";
        QTest::newRow("mate") << "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2"
                              << "d8h4"
                              << "Qh4#";
        QTest::newRow("capture with mate") << scholar << "f3f7"
                                           << "Qxf7#";
    }
    void san() {
        QFETCH(QString, fen);
        QFETCH(QString, move);
        QFETCH(QString, san);
        // The result of fromUci is dereferenced without a check, so every row must give
        // well-formed coordinates.
        QCOMPARE(QString::fromStdString(fromFen(fen).san(*Move::fromUci(move.toStdString()))), san);
    }

    void parseMove_data() {
        QTest::addColumn<QString>("fen");
        // The text is held as bytes, because some rows contain null bytes or invalid UTF-8 that a
        // QString would not carry through unchanged.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("move"); // empty when no move is read
        QTest::newRow("SAN") << start << QByteArray("e4") << "e2e4";
        QTest::newRow("piece SAN") << start << QByteArray("Nf3") << "g1f3";
        QTest::newRow("coordinates") << start << QByteArray("e2e4") << "e2e4";
        QTest::newRow("loose lower case") << start << QByteArray("nf3") << "g1f3";
        QTest::newRow("move number not trimmed") << start << QByteArray("1. e4") << "";
        QTest::newRow("annotation") << start << QByteArray("Nf3!") << "g1f3";
        QTest::newRow("full stop") << start << QByteArray("e4.") << "e2e4";
        QTest::newRow("quoted") << start << QByteArray("\"Nc3\"") << "b1c3";
        QTest::newRow("backticks, stars, line break") << start << QByteArray("`*e4*`\n") << "e2e4";
        QTest::newRow("Unicode spaces and line breaks")
            << start << QByteArray("\xc2\xa0\xe3\x80\x80Nf3!\xe2\x80\xa8\xc2\x85") << "g1f3";
        // The literal is split because a hex escape swallows every hex digit after it. Joined up,
        // the f and the 3 would become part of the escape instead of the text "f3".
        QTest::newRow("Unicode space inside kept") << start
                                                   << QByteArray("N\xe2\x80\xaf"
                                                                 "f3")
                                                   << "";
        QTest::newRow("illegal") << start << QByteArray("e5") << "";
        QTest::newRow("empty") << start << QByteArray() << "";
        QTest::newRow("only trimmed characters") << start << QByteArray(" ?!. ") << "";
        QTest::newRow("very long") << start << QByteArray(100000, 'e') << "";
        // The explicit length is needed because the first byte is null; without it the array would
        // be empty and this would repeat the "empty" row.
        QTest::newRow("binary") << start << QByteArray("\x00\xff\x80N", 4) << "";
        QTest::newRow("bare promotion is a queen") << promotion << QByteArray("e7e8") << "e7e8q";
        QTest::newRow("coordinate promotion") << promotion << QByteArray("e7e8n") << "e7e8n";
        QTest::newRow("promotion SAN") << promotion << QByteArray("e8=Q") << "e7e8q";
        QTest::newRow("promotion without =") << promotion << QByteArray("e8Q") << "e7e8q";
        QTest::newRow("promotion lower case") << promotion << QByteArray("e8q") << "e7e8q";
        QTest::newRow("castling with zeros") << castling << QByteArray("0-0") << "e1g1";
        QTest::newRow("castling lower case") << castling << QByteArray("o-o") << "e1g1";
        QTest::newRow("long castling with zeros") << castling << QByteArray("0-0-0") << "e1c1";
        QTest::newRow("long castling lower case") << castling << QByteArray("o-o-o") << "e1c1";
        QTest::newRow("mate mark") << scholar << QByteArray("Qxf7#") << "f3f7";
        // The mark is not held against the move: this queen move is mate, yet "+" or no mark at
        // all still finds it.
        QTest::newRow("check mark instead") << scholar << QByteArray("Qxf7+") << "f3f7";
        QTest::newRow("no mark") << scholar << QByteArray("Qxf7") << "f3f7";
        QTest::newRow("no capture mark") << scholar << QByteArray("Qf7") << "f3f7";
        // With a single knight the SAN is Nd2, and the needless file letter makes the text
        // unreadable rather than being ignored.
        QTest::newRow("over-specified")
            << "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1" << QByteArray("Nbd2") << "";
        QTest::newRow("lower-case b is ambiguous") << bishopOrPawn << QByteArray("bc4") << "";
        QTest::newRow("upper-case B is the bishop") << bishopOrPawn << QByteArray("Bc4") << "f1c4";
        QTest::newRow("bishop capture") << bishopOrPawn << QByteArray("Bxc4") << "f1c4";
        // In its exact case this is the pawn's SAN, so it is not ambiguous, although ignoring case
        // it would also match Bxc4.
        QTest::newRow("pawn capture") << bishopOrPawn << QByteArray("bxc4") << "b3c4";
        // The exact SAN B6c4 comes before its lower-cased coordinate reading.
        QTest::newRow("SAN that lower-cases to coordinates")
            << bishopsAndKnight << QByteArray("B6c4") << "a6c4";
        // The bishop on c4 does not attack the king on e1, so the "+" is wrong here and is still
        // accepted.
        QTest::newRow("SAN with check mark and annotation")
            << bishopsAndKnight << QByteArray("B6c4+!") << "a6c4";
        QTest::newRow("the other bishop") << bishopsAndKnight << QByteArray("B2c4") << "a2c4";
        // Ignoring case, this also matches the bishop's B6c4, but the coordinate reading wins and
        // moves the knight from b6.
        QTest::newRow("coordinates of the knight")
            << bishopsAndKnight << QByteArray("b6c4") << "b6c4";
        QTest::newRow("upper-case coordinates") << bishopsAndKnight << QByteArray("B6C4") << "b6c4";
        QTest::newRow("coordinates of a bishop")
            << bishopsAndKnight << QByteArray("a6c4") << "a6c4";
        // Read as coordinates this would start from b2, which is empty. The text then falls
        // through to the SAN B2c4 read without regard to case.
        QTest::newRow("lower-case SAN of the other bishop")
            << bishopsAndKnight << QByteArray("b2c4") << "a2c4";
        QTest::newRow("knight SAN") << bishopsAndKnight << QByteArray("Nc4") << "b6c4";
    }
    void parseMove() {
        QFETCH(QString, fen);
        QFETCH(QByteArray, text);
        QFETCH(QString, move);
        const auto parsed = fromFen(fen).parseMove(std::string_view(text.constData(), text.size()));
        // A null QString equals an empty one, so a failed parse matches the rows whose expected
        // move is "".
        QCOMPARE(parsed ? QString::fromStdString(parsed->uci()) : QString(), move);
    }

    void everyLegalMoveReadsBackFromItsSan_data() {
        QTest::addColumn<QString>("fen");
        QTest::newRow("castling and pins")
            << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
        // The black pawn on b2 can promote on b1 or by taking the rook on a1, so these SANs must
        // keep apart both the capture and the chosen piece.
        QTest::newRow("promotions")
            << "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P1PPP/R2Q1RK1 b kq - 0 1";
        QTest::newRow("bishops and knight") << bishopsAndKnight;
        QTest::newRow("queens") << "6k1/8/8/8/4Q2Q/8/8/K6Q w - - 0 1";
    }
    void everyLegalMoveReadsBackFromItsSan() {
        QFETCH(QString, fen);
        const Position position = fromFen(fen);
        // If san left out a needed file or rank, two moves would share one text and at least one
        // of them could not read back as itself.
        for (const Move& move : position.legalMoves())
            QCOMPARE(position.parseMove(position.san(move)), std::optional<Move>(move));
    }
};

// Supplies a main that creates no application object. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestChessNotation)
#include "notation_test.moc"

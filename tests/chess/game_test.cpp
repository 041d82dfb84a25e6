/*
 * Plays games from lists of coordinate moves and checks what `Game` derives from them: the result,
 * repetition counts, captured pieces, move text and PGN. Most tests go through `play`, which hands
 * each move to `Game::apply` and stops at a refusal; a few fill the history by hand to reach
 * states that `apply` would not allow or that would take long to play. The result follows from the
 * position, the history and the `resigned` field, so tests change those and ask again. PGN dates
 * depend on the process time zone, which is reset before each test.
 */
#include <ctime>

#include <QtTest>

#include "chess/game.h"
#include "fixtures.h"

using namespace morvaint;

// Lets Qt Test keep this type in a data column and fetch it again. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<GameResult>)

namespace {

// Plays coordinate moves; fails the test at the first one refused.
bool play(Game& game, const QString& moves) {
    // Skipping empty parts makes an empty list play no moves and succeed, which the rows without
    // moves rely on.
    for (const QString& text : moves.split(' ', Qt::SkipEmptyParts)) {
        const auto move = Move::fromUci(text.toStdString());
        // The parse is tested first, so the optional is read only when it holds a move. Moves
        // applied before a refusal stay in the game.
        if (!move || !game.apply(*move)) {
            qWarning("refused %s", qPrintable(text));
            return false;
        }
    }
    return true;
}

// Noon leaves the date unchanged in zones less than twelve hours from UTC, while a zone fourteen
// hours east is already on the next day.
std::chrono::system_clock::time_point noonUtc() {
    // 2026-12-19 12:00 UTC
    return std::chrono::system_clock::from_time_t(1797681600);
}

// Changes the whole process, not one game: `tzset` makes the C library read TZ again, so local
// time conversions after it use the new zone. In this notation the sign counts west of UTC, so
// "-14" means east.
void setTimeZone(const char* zone) {
    qputenv("TZ", zone);
    tzset();
}

} // namespace

class TestChessGame : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so a zone set by one test
    // does not reach the next.
    void init() { setTimeZone("UTC0"); }

    void foolsMate() {
        Game game;
        QVERIFY(play(game, "f2f3 e7e5 g2g4 d8h4"));
        // The argument is the side that wins, not the side that is mated.
        QCOMPARE(game.result(), std::optional(GameResult::checkmate(Side::black)));
        QVERIFY(game.isOver());
        QCOMPARE(QString::fromStdString(game.result()->text()), QString("Checkmate. Black wins."));
        QCOMPARE(QString::fromStdString(game.moveText()), QString("1. f3 e5 2. g4 Qh4#"));
        // The tags come first, then an empty line, then the moves followed by the result token,
        // which repeats the Result tag.
        QCOMPARE(QString::fromStdString(game.pgn("You", "Level 1", noonUtc())),
                 QString("[Event \"Morvaint\"]\n[Date \"2026.12.19\"]\n[White \"You\"]\n"
                         "[Black \"Level 1\"]\n[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1"));
    }

    void refusedMovesChangeNothing_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("refused");
        QTest::newRow("illegal") << QString() << "e2e4"
                                 << "e7e4";
        QTest::newRow("promotion without its piece") << "k7/4P3/8/8/8/8/8/4K3 w - - 0 1"
                                                     << ""
                                                     << "e7e8";
        QTest::newRow("game over") << QString() << "f2f3 e7e5 g2g4 d8h4"
                                   << "a2a3";
        // The empty text selects a move from -3 to 99 below, as coordinate text cannot name
        // squares off the board.
        QTest::newRow("off the board") << QString() << ""
                                       << "";
    }
    void refusedMovesChangeNothing() {
        QFETCH(QString, fen);
        QFETCH(QString, moves);
        QFETCH(QString, refused);
        // An empty FEN means the usual start position.
        Game game(fen.isEmpty() ? Position::start() : fromFen(fen));
        QVERIFY(play(game, moves));
        // The copy is taken after the setup moves, so the comparison shows that the refused move
        // alone left the whole game as it was.
        const Game before = game;
        const Move move =
            refused.isEmpty() ? Move{-3, 99, std::nullopt} : *Move::fromUci(refused.toStdString());
        QVERIFY(!game.apply(move));
        QVERIFY(game == before);
    }

    void results_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<std::optional<GameResult>>("result");
        QTest::newRow("going on") << QString(Position::startFEN.data()) << "e2e4"
                                  << std::optional<GameResult>();
        QTest::newRow("stalemate") << "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"
                                   << "" << std::optional(GameResult::stalemate());
        // The clock starts at 99 and a1a8 brings it to 100, so both the mate and the fifty-move
        // rule apply; the mate has to win.
        QTest::newRow("mate on the hundredth half-move")
            << "7k/8/6K1/8/8/8/8/R7 w - - 99 80"
            << "a1a8" << std::optional(GameResult::checkmate(Side::white));
        // The clock counts half-moves, so 100 of them are fifty moves by each side. The draw holds
        // from the loaded position on, with no move played.
        QTest::newRow("fifty moves") << "7k/8/6K1/8/8/8/8/R7 w - - 100 80"
                                     << "" << std::optional(GameResult::fiftyMoveRule());
        // A lone bishop cannot mate and the clock is past 100 as well; the material is reported
        // first.
        QTest::newRow("insufficient beats fifty moves")
            << "7k/8/6K1/8/8/8/8/1B6 w - - 120 80"
            << "" << std::optional(GameResult::insufficientMaterial());
        // The start position counts once before any move, again after four half-moves and a third
        // time after eight.
        QTest::newRow("threefold repetition")
            << QString(Position::startFEN.data()) << "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8"
            << std::optional(GameResult::threefoldRepetition());
    }
    void results() {
        QFETCH(QString, fen);
        QFETCH(QString, moves);
        QFETCH(std::optional<GameResult>, result);
        Game game(fromFen(fen));
        QVERIFY(play(game, moves));
        QCOMPARE(game.result(), result);
    }

    void insufficientMaterialBeatsRepetition() {
        // Such a game is over from its start, so its moves are recorded by hand.
        Game game(fromFen("7k/8/6K1/8/8/8/8/N7 w - - 0 1"));
        // Four half-moves bring both kings home, so the eight here reach the first position twice
        // more.
        for (const char* text : {"g6g5", "h8g8", "g5g6", "g8h8", "g6g5", "h8g8", "g5g6", "g8h8"}) {
            const Move move = *Move::fromUci(text);
            // The move text and the saved position must come from the position before the move, so
            // the entry is added before `game.position` is replaced. The empty field says that
            // nothing was captured.
            game.history.push_back({move, game.position.san(move), std::nullopt, game.position});
            game.position = game.position.applying(move);
        }
        QCOMPARE(game.repetitionCount(), 3);
        QCOMPARE(game.result(), std::optional(GameResult::insufficientMaterial()));
    }

    void resultTexts_data() {
        QTest::addColumn<std::optional<GameResult>>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("token");
        QTest::newRow("white mates")
            << std::optional(GameResult::checkmate(Side::white)) << "Checkmate. White wins."
            << "1-0";
        QTest::newRow("black mates")
            << std::optional(GameResult::checkmate(Side::black)) << "Checkmate. Black wins."
            << "0-1";
        // `resignation` takes the winner, so White here means that Black gave up.
        QTest::newRow("black resigns")
            << std::optional(GameResult::resignation(Side::white)) << "Black resigned. White wins."
            << "1-0";
        QTest::newRow("white resigns")
            << std::optional(GameResult::resignation(Side::black)) << "White resigned. Black wins."
            << "0-1";
        QTest::newRow("stalemate") << std::optional(GameResult::stalemate()) << "Stalemate. A draw."
                                   << "1/2-1/2";
        QTest::newRow("fifty") << std::optional(GameResult::fiftyMoveRule())
                               << "Draw by the fifty-move rule."
                               << "1/2-1/2";
        QTest::newRow("repetition")
            << std::optional(GameResult::threefoldRepetition()) << "Draw by threefold repetition."
            << "1/2-1/2";
        QTest::newRow("material") << std::optional(GameResult::insufficientMaterial())
                                  << "Draw. Neither side can mate."
                                  << "1/2-1/2";
    }
    void resultTexts() {
        QFETCH(std::optional<GameResult>, result);
        QFETCH(QString, text);
        QFETCH(QString, token);
        QCOMPARE(QString::fromStdString(result->text()), text);
        QCOMPARE(QString::fromStdString(result->pgnToken()), token);
        // Draws have no winner, and they are exactly the rows with the token 1/2-1/2.
        QCOMPARE(result->winner().has_value(), token != "1/2-1/2");
    }

    void repetitionCount() {
        Game game;
        // The current position counts itself, so a new game starts at 1, not 0.
        QCOMPARE(game.repetitionCount(), 1);
        QVERIFY(play(game, "g1f3 g8f6 f3g1 f6g8"));
        QCOMPARE(game.repetitionCount(), 2);
        QVERIFY(!game.isOver());
        QVERIFY(play(game, "g1f3 g8f6 f3g1 f6g8"));
        QCOMPARE(game.repetitionCount(), 3);
    }

    // A position after a double step repeats the same placement without the
    // en passant square unless a legal move takes en passant.
    void repetitionAfterADoubleStep_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("count");
        const QString start = Position::startFEN.data();
        const QString knightsTwice = "g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1";
        // The position after e2e4 comes back after four and eight knight moves. Black has no pawn
        // beside e4, so the en passant square e3 must not set the first occurrence apart: 3.
        QTest::newRow("no pawn can take") << start << "e2e4 " + knightsTwice << 3;
        // The pawn on b5 may not take on c6: that would open the a5 king to h5.
        const QString kingsTwice = "a5a4 e8e7 a4a5 e7e8 a5a4 e8e7 a4a5 e7e8";
        QTest::newRow("taking en passant is illegal") << "4k3/2p5/8/KP5r/8/8/8/8 b - - 0 1"
                                                      << "c7c5 " + kingsTwice << 3;
        // The kings go out and back by three ways, so that no position on the
        // way occurs three times.
        const QString pawnCanTake = "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1";
        const QString threeWays = "d7d5 e1e2 e8e7 e2e1 e7e8 e1d1 e8d8 d1e1 d8e8";
        // The first placement allows e5xd6 and the later ones do not, so it is a different
        // position. Three placements therefore count as 2, and the row after this one needs a
        // fourth to reach 3.
        QTest::newRow("taking en passant is legal: third placement")
            << pawnCanTake << threeWays << 2;
        QTest::newRow("taking en passant is legal: fourth placement")
            << pawnCanTake << threeWays + " e1f1 e8f8 f1e1 f8e8" << 3;
        QTest::newRow("knights out and back")
            << start << "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8" << 3;
    }
    void repetitionAfterADoubleStep() {
        QFETCH(QString, fen);
        QFETCH(QString, moves);
        QFETCH(int, count);
        Game game(fromFen(fen));
        QVERIFY(play(game, moves));
        QCOMPARE(game.repetitionCount(), count);
        const bool threefold = count >= 3;
        QCOMPARE(game.result(), threefold ? std::optional(GameResult::threefoldRepetition())
                                          : std::optional<GameResult>());
        // An unfinished game has the token "*". It must appear both in the Result tag and at the
        // very end.
        const QString token = threefold ? "1/2-1/2" : "*";
        const QString pgn = QString::fromStdString(game.pgn("A", "B", noonUtc()));
        QVERIFY(pgn.contains("[Result \"" + token + "\"]"));
        QVERIFY(pgn.endsWith(" " + token));
    }

    void resignationAndUndo() {
        Game game;
        QVERIFY(play(game, "e2e4 e7e5 g1f3"));
        // The field names the side that gives up, so the result names the other side as winner.
        game.resigned = Side::white;
        QCOMPARE(game.result(), std::optional(GameResult::resignation(Side::black)));
        // b8c6 would be legal on the board; the resignation alone makes `apply` refuse it.
        QVERIFY(!game.apply(*Move::fromUci("b8c6")));
        // Taking back zero moves still withdraws the resignation and keeps all three moves.
        game.undo(0);
        QVERIFY(!game.resigned);
        QVERIFY(!game.result());
        QCOMPARE(game.history.size(), std::size_t(3));

        const Position afterFirst = Position::start().applying(*Move::fromUci("e2e4"));
        // Two of three half-moves go, which leaves the position after e2e4.
        game.undo(2);
        QCOMPARE(game.position, afterFirst);
        QCOMPARE(game.lastMove(), Move::fromUci("e2e4"));
        // A count larger than the history stops at the start position instead of failing. The
        // negative count further down is accepted too and leaves the history empty.
        game.undo(10);
        QCOMPARE(game.position, Position::start());
        QVERIFY(!game.lastMove());
        game.undo(-1);
        QVERIFY(game.history.empty());
    }

    void capturedPieces() {
        Game game;
        QVERIFY(play(game, "e2e4 a7a6 e4e5 d7d5 e5d6"));
        // The pawn is taken en passant: it stood on d5 while the target d6 was empty, so the
        // captured piece cannot be read from the target square.
        QCOMPARE(game.history.back().captured, std::optional(Piece{PieceKind::pawn, Side::black}));
        QCOMPARE(game.history.back().san, std::string("exd6"));

        // Taken in the order pawn, knight, queen, pawn; one white piece lost.
        Game taken;
        // Only the captured piece matters in these entries; the move, text and position are
        // fillers.
        for (const PieceKind kind :
             {PieceKind::pawn, PieceKind::knight, PieceKind::queen, PieceKind::pawn})
            taken.history.push_back({Move{}, "", Piece{kind, Side::black}, Position::start()});
        taken.history.push_back(
            {Move{}, "", Piece{PieceKind::rook, Side::white}, Position::start()});
        taken.history.push_back({Move{}, "", std::nullopt, Position::start()});
        // The argument is the side that took, and the list holds the other side's pieces,
        // strongest first rather than in the order taken. Equal pieces are kept, so both pawns
        // show, and the entry without a capture adds nothing.
        const std::vector<Piece> byWhite = taken.capturedPieces(Side::white);
        QCOMPARE(byWhite, (std::vector<Piece>{{PieceKind::queen, Side::black},
                                              {PieceKind::knight, Side::black},
                                              {PieceKind::pawn, Side::black},
                                              {PieceKind::pawn, Side::black}}));
        QCOMPARE(taken.capturedPieces(Side::black),
                 (std::vector<Piece>{{PieceKind::rook, Side::white}}));
    }

    void gameFromBlackToMove() {
        // The move number is 5 with Black to move, so the move text has to open with "5..." and go
        // on to 6 at White's next move. A game that does not begin at the usual start also gets a
        // FEN tag, placed after the Result tag.
        const QString fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 5";
        Game game(fromFen(fen));
        QVERIFY(play(game, "e7e5 g1f3 b8c6"));
        QCOMPARE(QString::fromStdString(game.moveText()), QString("5... e5 6. Nf3 Nc6"));
        QCOMPARE(QString::fromStdString(game.pgn("A", "B", noonUtc())),
                 "[Event \"Morvaint\"]\n[Date \"2026.12.19\"]\n[White \"A\"]\n[Black \"B\"]\n"
                 "[Result \"*\"]\n[FEN \"" +
                     fen + "\"]\n\n5... e5 6. Nf3 Nc6 *");
    }

    void pgnOfANewGame() {
        // With no moves the text after the empty line is just the space and the token, and there
        // is no FEN tag for the usual start.
        QCOMPARE(QString::fromStdString(Game().pgn("You", "Level 3", noonUtc())),
                 QString("[Event \"Morvaint\"]\n[Date \"2026.12.19\"]\n[White \"You\"]\n"
                         "[Black \"Level 3\"]\n[Result \"*\"]\n\n *"));
    }

    void pgnDateInTheLocalTimeZone() {
        // 12:00 UTC plus fourteen hours is 02:00 on the 20th; the PGN date is the local one.
        setTimeZone("XYZ-14"); // fourteen hours east of UTC: already the next day
        QVERIFY(Game().pgn("", "", noonUtc()).find("[Date \"2026.12.20\"]") != std::string::npos);
    }

    void pgnQuotesInNames() {
        // Quotes and backslashes inside a tag value each get a backslash in front, as a bare quote
        // would end the value early.
        const std::string pgn = Game().pgn("The \"Calm\" One", "back\\slash", noonUtc());
        QVERIFY(pgn.find("[White \"The \\\"Calm\\\" One\"]\n") != std::string::npos);
        QVERIFY(pgn.find("[Black \"back\\\\slash\"]\n") != std::string::npos);
    }

    void positionKeys() {
        Game game;
        // The current position is always in the list, even before the first move.
        QCOMPARE(game.positionKeys(), (std::vector<std::uint64_t>{Position::start().hash}));
        QVERIFY(play(game, "e2e4"));
        // A pawn move cannot be reversed, so nothing before it can recur and the list starts
        // afresh with the position after e2e4.
        QCOMPARE(game.positionKeys(), (std::vector<std::uint64_t>{game.position.hash}));
        QVERIFY(play(game, "g8f6 g1f3"));
        // Two knight moves later the list holds the positions after e2e4, g8f6 and g1f3, oldest
        // first. `history[1].before` is the first of them, as it was saved before the second
        // half-move.
        const std::vector<std::uint64_t> keys = game.positionKeys();
        QCOMPARE(keys.size(), std::size_t(3));
        QCOMPARE(keys.front(), game.history[1].before.hash);
        QCOMPARE(keys.back(), game.position.hash);

        // The FEN reader lets a clock of -5 through, and the list must still hold the one current
        // position.
        Game negativeClock(fromFen("4k3/8/8/8/8/8/8/4K3 w - - -5 1"));
        QCOMPARE(negativeClock.positionKeys().size(), std::size_t(1));
    }
};

QTEST_APPLESS_MAIN(TestChessGame)
#include "game_test.moc"

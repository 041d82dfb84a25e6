/*
 * Drives the board widget with mouse events and checks what it reports, holds and paints. Harness
 * wraps a board of 400 by 400 points, turns square names into pointer positions and hands each
 * reported move back through setPosition(), so a test sees both the move text and the state that
 * follows. Tests with a table read one row at a time from the function of the same name ending in
 * _data. Item lists are compared with the position through drawn() and pieces(), while the
 * painting tests render to images and judge single pixels. Each test builds its own board, so none
 * depends on another having run.
 */
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "chess/square.h"
#include "ui/board/board_view.h"
#include "ui/board/hint_arrow.h"
#include "ui/board/piece_images.h"
#include "ui/board/promotion_overlay.h"

using namespace morvaint;

namespace {

constexpr int side = 400;
// 50 points, so distances given in squares convert easily: half a square is 25 points and a row
// top of 1.5 squares lies at 75.
constexpr int unit = side / 8;

const char* const startFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const promotionFen = "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1";

// The result of parse() is dereferenced unchecked, so the name has to be a valid square.
int sq(const QString& name) {
    return *Square::parse(name.toStdString());
}

Position fen(const QString& text) {
    const std::optional<Position> position = Position::fromFen(text.toStdString());
    if (!position) {
        // QVERIFY returns from its function without a value and so cannot be used here; qFatal
        // ends the whole run instead.
        qFatal("bad fixture FEN");
    }
    return *position;
}

// Lets the tables hold the user's side as a plain number: 1 is White, -1 is Black and 0 is nobody,
// a board for display only.
std::optional<Side> sideOf(int raw) {
    return raw == 0 ? std::nullopt : std::optional<Side>(raw > 0 ? Side::white : Side::black);
}

// A board as a screen would hold it: it plays every reported move by
// handing back the new position with that move as the last move.
struct Harness {
    BoardView board;
    QStringList reported;
    bool playsMoves = true;

    Harness(const QString& text, std::optional<Side> user) {
        board.resize(side, side);
        board.setPosition(fen(text));
        board.setUserSide(user);
        // The lambda keeps a pointer to this harness, so a harness has to stay where it was built.
        QObject::connect(&board, &BoardView::moveChosen, &board, [this](const Move& move) {
            reported << QString::fromStdString(move.uci());
            if (playsMoves) {
                // Passing the move along with the position it led to lets the board carry its
                // items over instead of rebuilding them; itemsFollowTheMove() and
                // takeBackRebuilds() check the two cases.
                board.setPosition(board.position().applying(move), move);
            }
        });
        board.show();
    }

    QPointF centre(const QString& name) const {
        // The geometry counts from the board's own corner, so the corner is added to get widget
        // coordinates. On the unflipped 400-point board e2 gives (225, 325).
        return board.boardRect().topLeft() + board.boardGeometry().centre(sq(name));
    }

    // Like a real pointer: events go to the topmost child under the point.
    void click(QPointF at) {
        QWidget* target = board.childAt(at.toPoint());
        // childAt() gives null where no child lies, and then the board itself is clicked. With the
        // promotion overlay open, the overlay or one of its buttons gets the click.
        if (target == nullptr) {
            target = &board;
        }
        // mouseClick() expects a position in the target's own coordinates, hence the mapping from
        // the board.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&board, at.toPoint()));
    }
    void tap(const QString& name) { click(centre(name)); }

    // The three steps of a drag go straight to the board, without the search for a child that
    // click() makes.
    void press(QPointF at) { QTest::mousePress(&board, Qt::LeftButton, {}, at.toPoint()); }
    void moveTo(QPointF at) {
        // A move has no button of its own but has to show the left one as held. The event also
        // keeps fractions of a point, while press() and release() round to whole points.
        QMouseEvent event(QEvent::MouseMove, at, board.mapToGlobal(at), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&board, &event);
    }
    void release(QPointF at) { QTest::mouseRelease(&board, Qt::LeftButton, {}, at.toPoint()); }

    QString selected() const {
        // No selection becomes an empty string, which the tables write as "".
        return board.selected() ? QString::fromStdString(Square::name(*board.selected()))
                                : QString();
    }

    // Null when no overlay exists. One that has been closed is still found until it is deleted.
    PromotionOverlay* overlay() const { return board.findChild<PromotionOverlay*>(); }
};

// Items as "wPe2"-style entries in square order, ids left out.
QStringList drawn(const BoardView& board) {
    QStringList entries;
    for (const PieceItem& item : board.items()) {
        entries << QString::fromStdString(item.piece.imageName() + Square::name(item.square));
    }
    // Sorted as text, so the order of the items does not matter and "bKe8" comes before "wKe1". An
    // item left behind or drawn twice shows up as an extra entry.
    entries.sort();
    return entries;
}

// Builds the list drawn() should give, straight from the position and in the same format, so that
// the two can be compared as they are.
QStringList pieces(const Position& position) {
    QStringList entries;
    for (int s = 0; s < 64; ++s) {
        if (const auto piece = position.pieceAt(s)) {
            entries << QString::fromStdString(piece->imageName() + Square::name(s));
        }
    }
    entries.sort();
    return entries;
}

// An id follows one item through moves, so equal ids before and after show that the item was moved
// and not replaced. Of several items on one square the first counts.
std::optional<int> idOn(const BoardView& board, int square) {
    for (const PieceItem& item : board.items()) {
        if (item.square == square) {
            return item.id;
        }
    }
    return std::nullopt;
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot with the same name plus _data
// exists. A new test therefore has to be declared here as well as defined below.
class BoardViewTest : public QObject {
    Q_OBJECT

private slots:
    void taps_data();
    void taps();
    void gestures_data();
    void gestures();
    void promotionChoice();
    void promotionRowPlacement_data();
    void promotionRowPlacement();
    void promotionCancelledByDimmer();
    void autoQueenReportsAtOnce();
    void legalMarks_data();
    void legalMarks();
    void itemsFollowTheMove_data();
    void itemsFollowTheMove();
    void takeBackRebuilds();
    void geometry_data();
    void geometry();
    void flippedLabels();
    void checkGlow();
    void hintArrowIsOneShape();
    void blackPiecesStandInALightRim_data();
    void blackPiecesStandInALightRim();
    void accessibleText_data();
    void accessibleText();
    void roundedCornersAreSmooth_data();
    void roundedCornersAreSmooth();
    void takesNoFocus();
};

// The taps are made in order, and the last two columns hold the state after the final tap: the
// selected square and the moves reported.
void BoardViewTest::taps_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("user");
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("moves");

    const QStringList none;
    QTest::newRow("own piece selects") << startFen << 1 << QStringList{"e2"} << "e2" << none;
    QTest::newRow("tap again clears") << startFen << 1 << QStringList{"e2", "e2"} << "" << none;
    QTest::newRow("other own piece") << startFen << 1 << QStringList{"e2", "g1"} << "g1" << none;
    // The move clears the selection, so the expected square is empty although e2 was selected in
    // between.
    QTest::newRow("target moves") << startFen << 1 << QStringList{"e2", "e4"} << ""
                                  << QStringList{"e2e4"};
    // The pawn on e2 cannot reach e5 and no piece stands there, so the second tap neither moves
    // nor selects.
    QTest::newRow("non-target clears") << startFen << 1 << QStringList{"e2", "e5"} << "" << none;
    QTest::newRow("opponent piece") << startFen << 1 << QStringList{"e7"} << "" << none;
    QTest::newRow("display only") << startFen << 0 << QStringList{"e2", "e4"} << "" << none;
    // The user plays Black while White is to move, so even the user's own pawn on e7 cannot be
    // selected.
    QTest::newRow("other side to move") << startFen << -1 << QStringList{"e7", "e5"} << "" << none;
}

void BoardViewTest::taps() {
    QFETCH(QString, position);
    QFETCH(int, user);
    QFETCH(QStringList, taps);
    Harness h(position, sideOf(user));
    for (const QString& name : taps) {
        h.tap(name);
    }
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(h.selected(), "selected");
    QTEST(h.reported, "moves");
}

void BoardViewTest::gestures_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("from");
    // The press and the pointer's path after it, in squares from the
    // origin's centre; the last point of the path is the release.
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QList<QPointF>>("path");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("moves");

    const QStringList none;
    const QPointF centre;
    // 6 points are 0.12 squares; gestures() multiplies by the unit again and gets 6 points back.
    const qreal six = 6.0 / unit;
    QTest::newRow("drag and drop") << 1 << "e2" << centre << QList<QPointF>{{0, -1}, {0, -2}}
                                   << true << "" << QStringList{"e2e4"};
    // The pointer goes 6 points to the side and stays there, which is still too short for a drag,
    // so the release selects e2 as a tap would.
    QTest::newRow("6 points is a tap")
        << 1 << "e2" << centre << QList<QPointF>{{six, 0}, {six, 0}} << false << "e2" << none;
    // From e2 across its edge into the empty e3: a tap there selects nothing.
    QTest::newRow("tap at the release point")
        << 1 << "e2" << QPointF(0, -0.45) << QList<QPointF>{{0, -0.55}} << false << "" << none;
    // The release is 5 points from the centre on each axis, but the piece was lifted before, so
    // this ends a drag. The piece goes back and stays selected.
    QTest::newRow("drop on the origin")
        << 1 << "e2" << centre << QList<QPointF>{{0, -1}, {0.1, 0.1}} << true << "e2" << none;
    // The centre of e2 is 225 points from the left edge; 6 squares to the left is 300 points,
    // which ends 75 points outside.
    QTest::newRow("drop off the board")
        << 1 << "e2" << centre << QList<QPointF>{{0, -1}, {-6, 0}} << true << "e2" << none;
    // The pawn is let go on e5, which it cannot reach. Unlike a drop outside the board, this
    // clears the selection.
    QTest::newRow("illegal drop") << 1 << "e2" << centre << QList<QPointF>{{0, -2}, {0, -3}} << true
                                  << "" << none;
    // A drop on d2, where another white pawn stands, selects that pawn in place of the one
    // dragged.
    QTest::newRow("drop on own piece")
        << 1 << "e2" << centre << QList<QPointF>{{-1, 0}, {-1, 0.2}} << true << "d2" << none;
    QTest::newRow("opponent piece")
        << 1 << "e7" << centre << QList<QPointF>{{0, 1}, {0, 2}} << false << "" << none;
    QTest::newRow("display only") << 0 << "e2" << centre << QList<QPointF>{{0, -1}, {0, -2}}
                                  << false << "" << none;
}

void BoardViewTest::gestures() {
    QFETCH(int, user);
    QFETCH(QString, from);
    QFETCH(QPointF, press);
    QFETCH(QList<QPointF>, path);
    QFETCH(bool, dragging);
    Harness h(startFen, sideOf(user));
    const QPointF origin = h.centre(from);
    // The table counts in squares from the centre of the origin, so each offset is scaled by the
    // unit before it is added.
    h.press(origin + press * unit);
    for (const QPointF& step : path) {
        h.moveTo(origin + step * unit);
    }
    // Checked before the release, since the release ends the drag whether or not it makes a move.
    QCOMPARE(h.board.dragOrigin().has_value(), dragging);
    h.release(origin + path.back() * unit);
    QVERIFY(!h.board.dragOrigin());
    QTEST(h.selected(), "selected");
    QTEST(h.reported, "moves");
    // A dropped move arrives without sliding.
    QVERIFY(!h.board.isAnimating());
}

// Follows a promotion from the tap on the last rank to the chosen piece. The pawn move is held
// back while the overlay is open and is reported once, with the piece letter, after a button is
// clicked.
void BoardViewTest::promotionChoice() {
    Harness h(promotionFen, Side::white);
    h.tap("b7");
    h.tap("b8");
    QVERIFY(h.reported.isEmpty());
    QVERIFY(h.board.promotion());
    PromotionOverlay* overlay = h.overlay();
    QVERIFY(overlay);

    QStringList names;
    // findChildren() lists the buttons in the order they were added to their parent. The
    // comparison of names below pins that order, which is why buttons[1] can be taken as the
    // knight.
    const auto buttons = overlay->findChildren<PromotionButton*>();
    for (const PromotionButton* button : buttons) {
        names << button->accessibleName();
        QCOMPARE(button->piece().side, Side::white);
    }
    QCOMPARE(names, (QStringList{"Promote to queen", "Promote to knight", "Promote to rook",
                                 "Promote to bishop"}));
    // Below the target in the upper half, kept inside the board at the edge.
    const QRect row = overlay->rowGeometry();
    // b8 has its centre at x = 75, so a row 200 wide would start at -25 and is moved to 0. Its top
    // is at 75, half a square below the lower edge of b8.
    QCOMPARE(row, QRect(0, unit + unit / 2, 4 * unit, unit));

    // The board beneath takes no taps while the choice is open.
    QTest::mouseClick(&h.board, Qt::LeftButton, {}, h.centre("e1").toPoint());
    QVERIFY(!h.board.selected());

    const QPoint knight = buttons[1]->mapTo(&h.board, buttons[1]->rect().center());
    // Taken before the click, because afterwards the item is no longer on b7.
    const int knightId = *idOn(h.board, sq("b7"));
    h.click(knight);
    QCOMPARE(h.reported, QStringList{"b7b8n"});
    QVERIFY(!h.board.promotion());
    QVERIFY(!h.board.isAnimating());
    // The pawn's item has become the knight: same id, new square and new picture.
    QCOMPARE(idOn(h.board, sq("b8")), knightId);
    QCOMPARE(drawn(h.board), pieces(h.board.position()));
    // The overlay may last a little longer than the choice it showed, so the check runs the event
    // loop until it has gone.
    QTRY_VERIFY(!h.overlay());
}

void BoardViewTest::promotionRowPlacement_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // In squares: left, top.
    QTest::addColumn<QPointF>("row");

    // The same clamping as in promotionChoice(): centred on b8 the row would start at -0.5
    // squares.
    QTest::newRow("upper half, row below, kept in at the left") << promotionFen << false << "b7"
                                                                << "b8" << QPointF(0, 1.5);
    // Turned round, b8 is in the bottom row with its centre at 6.5 squares. A row of 4 would run
    // from 4.5 to 8.5, so it is moved to 4. From 5.5 to 6.5 it leaves half a square free above b8.
    QTest::newRow("lower half, row above, kept in at the right") << promotionFen << true << "b7"
                                                                 << "b8" << QPointF(4, 5.5);
    // Nothing needs clamping here: e1 has its centre at 4.5 squares, so the row runs from 2.5 to
    // 6.5.
    QTest::newRow("centre file, Black") << "4k3/8/8/8/8/8/4p3/K7 b - - 0 1" << false << "e2"
                                        << "e1" << QPointF(2.5, 5.5);
}

void BoardViewTest::promotionRowPlacement() {
    QFETCH(QString, position);
    QFETCH(bool, flipped);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QPointF, row);
    Harness h(position, fen(position).sideToMove);
    // Flipped before the taps, since tap() works out its points from the board's current geometry.
    h.board.setFlipped(flipped);
    h.tap(from);
    h.tap(to);
    QVERIFY(h.overlay());
    QCOMPARE(h.overlay()->rowGeometry(), QRectF(row * unit, QSizeF(4 * unit, unit)).toRect());
    for (const PromotionButton* button : h.overlay()->findChildren<PromotionButton*>()) {
        QCOMPARE(button->piece().side, fen(position).sideToMove);
    }
}

void BoardViewTest::promotionCancelledByDimmer() {
    Harness h(promotionFen, Side::white);
    h.tap("b7");
    h.tap("b8");
    QVERIFY(h.overlay());
    // g3 lies outside the row of buttons, so the click lands on the dimmed part of the overlay and
    // closes the choice without a move.
    h.tap("g3");
    QVERIFY(!h.board.promotion());
    QVERIFY(h.reported.isEmpty());
    QCOMPARE(h.board.position(), fen(promotionFen));
}

void BoardViewTest::autoQueenReportsAtOnce() {
    Harness h(promotionFen, Side::white);
    h.board.setAutoQueen(true);
    h.tap("b7");
    h.tap("b8");
    QCOMPARE(h.reported, QStringList{"b7b8q"});
    QVERIFY(!h.board.promotion());
    // Holds at once, without waiting for a deletion, because no overlay may be made at all.
    QVERIFY(!h.overlay());
}

void BoardViewTest::legalMarks_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("square");
    // "b8." is a dot, "a8o" a ring.
    QTest::addColumn<QStringList>("marks");

    // The pawn has four legal moves to b8, one per promotion piece, but the square gets a single
    // dot.
    QTest::newRow("one mark per promotion square") << promotionFen << "b7" << QStringList{"b8."};
    // Black pieces stand on a8 and c8, so both captures get a ring, while the plain step to b8
    // gets a dot.
    QTest::newRow("promotion captures ring") << "r1n1k3/1P6/8/8/8/8/8/4K3 w - - 0 1"
                                             << "b7" << QStringList{"a8o", "b8.", "c8o"};
    // d6 is empty, yet it gets a ring because the move captures; the mark cannot be chosen by
    // looking at the target square alone.
    QTest::newRow("en passant ring") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2"
                                     << "e5" << QStringList{"d6o", "e6."};
}

void BoardViewTest::legalMarks() {
    QFETCH(QString, position);
    QFETCH(QString, square);
    Harness h(position, Side::white);
    h.tap(square);
    QStringList marks;
    for (const LegalMark& mark : h.board.legalMarks()) {
        marks << QString::fromStdString(Square::name(mark.square)) + (mark.ring ? "o" : ".");
    }
    marks.sort();
    QTEST(marks, "marks");
    // The pawn is still selected here, so the list is empty because of the setting and not for
    // want of a selection.
    h.board.setLegalDots(false);
    QVERIFY(h.board.legalMarks().empty());
}

void BoardViewTest::itemsFollowTheMove_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("move");
    // Pieces that must keep their identity: "e5d6" means the item on e5
    // is now on d6.
    QTest::addColumn<QStringList>("kept");

    // "e1e1" asks that a piece which does not move keeps its item too. That the captured pawn on
    // d5 is gone shows in the comparison of drawn() with pieces().
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2"
                                << "e5d6" << QStringList{"e5d6", "e1e1"};
    QTest::newRow("black en passant") << "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 2"
                                      << "e4d3" << QStringList{"e4d3"};
    // One move carries two items: the rook has to slide from h1 to f1 under its old id, along with
    // the king.
    QTest::newRow("castling short") << "4k3/8/8/8/8/8/8/4K2R w K - 0 1"
                                    << "e1g1" << QStringList{"e1g1", "h1f1"};
    QTest::newRow("castling long") << "r3k3/8/8/8/8/8/8/4K3 b q - 0 1"
                                   << "e8c8" << QStringList{"e8c8", "a8d8"};
    // Two items compete for a8. The pawn's has to survive, now as a rook, and the captured rook's
    // has to go.
    QTest::newRow("promotion with capture") << "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1"
                                            << "b7a8r" << QStringList{"b7a8"};
}

void BoardViewTest::itemsFollowTheMove() {
    QFETCH(QString, position);
    QFETCH(QString, move);
    QFETCH(QStringList, kept);
    // With no user side the move comes in through setPosition() alone, as an opponent's move
    // would.
    Harness h(position, std::nullopt);
    QHash<QString, int> before;
    for (const QString& pair : kept) {
        // The ids are read before the move. The first two characters of an entry name the old
        // square, the rest the new one.
        before[pair] = *idOn(h.board, sq(pair.left(2)));
    }
    const Move played = *Move::fromUci(move.toStdString());
    const Position next = h.board.position().applying(played);
    h.board.setPosition(next, played);

    QCOMPARE(drawn(h.board), pieces(next));
    for (const QString& pair : kept) {
        QCOMPARE(idOn(h.board, sq(pair.mid(2))), before[pair]);
    }
    // A move that was not dropped by hand slides, in contrast to gestures(). The second check lets
    // the event loop run until the slide has ended.
    QVERIFY(h.board.isAnimating());
    QTRY_VERIFY(!h.board.isAnimating());
}

void BoardViewTest::takeBackRebuilds() {
    Harness h(startFen, Side::white);
    h.tap("e2");
    h.tap("e4");
    // A move made by taps slides, so the take-back below arrives in the middle of an animation and
    // has to end it.
    QVERIFY(h.board.isAnimating());
    std::vector<int> ids;
    for (const PieceItem& item : h.board.items()) {
        ids.push_back(item.id);
    }
    // The old position again: not the new one plus a last move.
    h.board.setPosition(fen(startFen), Move{sq("e2"), sq("e4"), std::nullopt});
    QVERIFY(!h.board.isAnimating());
    QCOMPARE(drawn(h.board), pieces(fen(startFen)));
    for (const PieceItem& item : h.board.items()) {
        // No old id may return, not even for a piece that stood still, which shows that the whole
        // list was built afresh.
        QVERIFY(std::find(ids.begin(), ids.end(), item.id) == ids.end());
    }
}

void BoardViewTest::geometry_data() {
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("square");

    // Points count from the corner of the board and not of the widget: y = 399 falls in the last
    // row, 350 to 400, although the board starts 50 points down in the widget.
    QTest::newRow("a1 bottom left") << false << QPointF(1, side - 1) << "a1";
    QTest::newRow("h8 top right") << false << QPointF(side - 1, 1) << "h8";
    QTest::newRow("flipped h8 bottom left") << true << QPointF(1, side - 1) << "h8";
    QTest::newRow("flipped a1 top right") << true << QPointF(side - 1, 1) << "a1";
    // Flipped, the columns run h, g, f, e from the left and the ranks 1, 2, 3, 4 from the top, so
    // the fourth of each is e4.
    QTest::newRow("flipped e4") << true << QPointF(3.5 * unit, 3.5 * unit) << "e4";
    // Half a point outside has to count as outside; cutting -0.5 to a whole number would give
    // column 0 and name a square.
    QTest::newRow("left of the board") << false << QPointF(-0.5, 10) << "";
    QTest::newRow("above the board") << false << QPointF(10, -0.5) << "";
    // The far edge no longer belongs to the board: x runs from 0 up to but not including 400.
    QTest::newRow("right edge") << false << QPointF(side, 10) << "";
}

void BoardViewTest::geometry() {
    QFETCH(bool, flipped);
    QFETCH(QPointF, point);
    BoardView board;
    // Letterboxed by an odd amount: the board stays square, on whole pixels.
    board.resize(side, side + 101);
    board.setFlipped(flipped);
    // The 101 spare points would put the top at 50.5, which goes down to the whole point 50.
    QCOMPARE(board.boardRect(), QRectF(0, 50, side, side));
    const std::optional<int> found = board.square(point);
    QTEST(found ? QString::fromStdString(Square::name(*found)) : QString(), "square");
}

void BoardViewTest::flippedLabels() {
    for (const bool flipped : {false, true}) {
        BoardView board;
        board.resize(side, side);
        board.setFlipped(flipped);
        const int bottomLeft = *board.square(QPointF(1, side - 1));
        QStringList texts;
        for (const CoordinateLabel& label : board.coordinateLabels()) {
            // The bottom left square is the one that carries both a letter and a number, so both
            // positions can be checked on it.
            if (label.square == bottomLeft) {
                texts << label.text;
                // The letter sits in the bottom right corner, the number in the top left.
                const QPointF expected = label.text.front().isLetter()
                                             ? QPointF(0.9 * unit, side - 0.13 * unit)
                                             : QPointF(0.1 * unit, side - unit + 0.14 * unit);
                QCOMPARE(label.centre, expected);
            }
        }
        // The order counts as well: the letter has to come before the number. Checking the full
        // list also catches a label that is missing, since the loop would then compare nothing.
        QCOMPARE(texts, flipped ? QStringList({"h", "8"}) : QStringList({"a", "1"}));
    }
}

void BoardViewTest::checkGlow() {
    // The same board with White in check, and with Black to move (no check;
    // set by hand, as the FEN reader refuses a side that could take the king).
    const QString checked = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
    Position quiet = fen(checked);
    quiet.sideToMove = Side::black;
    // The hash covers the side to move, so it has to be computed again after that field is changed
    // by hand.
    quiet.hash = quiet.zobristKey();
    Harness h(checked, std::nullopt);
    h.board.setCoordinates(false);
    QCOMPARE(h.board.checkSquare(), std::optional<int>(sq("e1")));
    const QImage glowing = h.board.grab().toImage();
    // No last move is passed, so the two pictures differ by the glow and not by a slide or a
    // marked move.
    h.board.setPosition(quiet);
    QVERIFY(!h.board.checkSquare());
    const QImage plain = h.board.grab().toImage();

    // Every changed pixel lies in the glow around e1, which reaches 0.62
    // squares from the centre and fades out to nothing on the way: its last
    // ring is barely tinted, so no disc edge shows on the next squares.
    const QPointF centre = h.centre("e1");
    qreal reach = 0;
    int outerTint = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (glowing.pixel(x, y) != plain.pixel(x, y)) {
                // Adding 0.5 measures from the middle of the pixel, in the same coordinates as the
                // centre of the square.
                const QPointF d = QPointF(x + 0.5, y + 0.5) - centre;
                const qreal distance = std::hypot(d.x(), d.y()) / unit;
                reach = std::max(reach, distance);
                // The last ring starts at 29.5 points from the centre; the glow ends at 31.
                if (distance > 0.59) {
                    outerTint = std::max(outerTint,
                                         qAbs(qRed(glowing.pixel(x, y)) - qRed(plain.pixel(x, y))));
                }
            }
        }
    }
    // Bounded on both sides: under 0.58 squares, 29 points, the glow is too small, and from 0.63,
    // 31.5 points, it spreads too far.
    QVERIFY2(reach > 0.58 && reach < 0.63, qPrintable(QString::number(reach)));
    QVERIFY2(outerTint <= 12, qPrintable(QString::number(outerTint)));
    // 23 points above the centre is still on e1, whose edge is at 25, and well inside the glow, so
    // red has to stand out clearly there.
    const QColor tinted = glowing.pixelColor((centre + QPointF(0, -0.46 * unit)).toPoint());
    QVERIFY(tinted.red() > tinted.green() + 20);
}

void BoardViewTest::hintArrowIsOneShape() {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const HintArrow arrow{QPointF(20, 100), QPointF(180, 100), 20};
    {
        // The braces end the painter before the image is read; it must not be painting any longer
        // by then.
        QPainter painter(&image);
        arrow.paint(painter);
    }
    // The shaft alone, the shaft's end inside the head, the head alone: the
    // translucent gold is laid once everywhere, so all three are one colour.
    QVERIFY(arrow.shaftEnd().x() > 180 - arrow.headLength());
    const QColor shaft = image.pixelColor(60, 100);
    // Without this an arrow that painted nothing would pass, with three equal white pixels.
    QVERIFY(shaft != QColor(Qt::white));
    QCOMPARE(image.pixelColor(150, 100), shaft);
    QCOMPARE(image.pixelColor(170, 100), shaft);
}

void BoardViewTest::blackPiecesStandInALightRim_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    // Three sizes at two pixel ratios give six rows. The loop variable hides the constant of the
    // same name inside this function.
    for (const int side : {16, 45, 130}) {
        for (const qreal ratio : {1.0, 2.0}) {
            QTest::addRow("%d pt at %gx", side, ratio) << side << ratio;
        }
    }
}

void BoardViewTest::blackPiecesStandInALightRim() {
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    PieceImages images;
    const QImage king = images.pixmap({PieceKind::king, Side::black}, side, ratio).toImage();
    // The image's width is in device pixels, so the scan below and the rim width are too.
    const int pixels = king.width();
    const qreal rim = PieceImages::rimWidth(pixels);
    // Even the smallest picture, 16 points at 1x, needs a rim at least one pixel wide.
    QVERIFY(rim >= 1.0);
    // Across the king's body from the left: the outermost opaque pixels are
    // the light rim, then the dark body follows.
    const int y = qRound(0.7 * pixels);
    int x = 0;
    // Passes over the empty margin and the faint outer pixels of the smoothed edge.
    while (x < pixels && king.pixelColor(x, y).alphaF() < 0.5) {
        ++x;
    }
    int light = 0;
    float rimLightness = 0;
    while (x < pixels && king.pixelColor(x, y).alphaF() >= 0.5 &&
           king.pixelColor(x, y).lightnessF() > 0.6) {
        rimLightness = std::max(rimLightness, king.pixelColor(x, y).lightnessF());
        ++light;
        ++x;
    }
    // The two extra pixels leave room for blended ones on either side: a rim of 1.4 allows up to 2
    // + 2 = 4.
    QVERIFY2(light >= 1 && light <= qCeil(rim) + 2, qPrintable(QString::number(light)));
    float body = 1;
    // The first pixels after the rim may be a mix of light and dark, so the darkest of up to five
    // stands for the body.
    for (int i = 0; i < 5 && x + i < pixels; ++i) {
        body = std::min(body, king.pixelColor(x + i, y).lightnessF());
    }
    QVERIFY(body < 0.3);
    // On every theme's dark squares the piece's edge stands out: the light
    // rim on the darker squares, the dark body on the lighter ones; on
    // Night's, the darkest, the rim carries it.
    for (const BoardTheme& theme : BoardTheme::all()) {
        const qreal square = theme.dark.lightnessF();
        // One of the two contrasts is enough. With a rim of 0.9 and a body of 0.1, a square of 0.5
        // gives 0.4 both ways, and a square of 0.2 still gives 0.7 through the rim.
        QVERIFY2(std::max(rimLightness - square, square - body) >= 0.3, qPrintable(theme.id));
    }
    QVERIFY(rimLightness - BoardTheme::named(u"night").dark.lightnessF() >= 0.4);
}

void BoardViewTest::accessibleText_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("kings") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1"
                           << "Chessboard. White to move. White king e1, Black king e8";
    // White's pieces are named first even when Black is to move, and within a side e1 comes before
    // e4.
    QTest::newRow("black to move") << "4k3/8/8/8/4P3/8/8/4K3 b - - 0 1"
                                   << "Chessboard. Black to move. White king e1, White pawn e4, "
                                      "Black king e8";
}

void BoardViewTest::accessibleText() {
    QFETCH(QString, position);
    BoardView board;
    board.setPosition(fen(position));
    // The board is never shown here, so the text has to follow from setPosition() alone.
    QTEST(board.accessibleName(), "text");
}

void BoardViewTest::roundedCornersAreSmooth_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("state");
    for (const qreal ratio : {1.0, 2.0}) {
        // Each state is run at both pixel ratios, six rows in all. The test picks its set-up by
        // comparing these strings, so a changed text has to be changed there too.
        for (const char* state : {"still", "a piece dragged over the corner", "promotion open"}) {
            QTest::addRow("%s at %gx", state, ratio) << ratio << QString(state);
        }
    }
}

void BoardViewTest::roundedCornersAreSmooth() {
    // Each rounded corner fades from the board to nothing over a few
    // pixels, as the cards beside it do; nothing drawn on the board, a
    // lifted piece or the promotion choice included, shows past the curve.
    QFETCH(qreal, ratio);
    QFETCH(QString, state);
    Harness h(state == "promotion open" ? promotionFen : startFen, Side::white);
    h.board.setCoordinates(false);
    if (state == "promotion open") {
        h.tap("b7");
        h.tap("b8");
        QVERIFY(h.overlay() != nullptr);
    } else if (state != "still") {
        h.press(h.centre("a2"));
        // The first step of 20 points is long enough to lift the rook; the second takes it to the
        // top left corner, where most of its square reaches past the curve.
        h.moveTo(h.centre("a2") + QPointF(0, -20));
        h.moveTo(QPointF(2, 2));
        QVERIFY(h.board.dragOrigin().has_value());
    }
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    // The image has 400 or 800 pixels a side. With the ratio set, the board still paints in points
    // and fills it exactly.
    image.setDevicePixelRatio(ratio);
    // Starting from full transparency, any pixel the board leaves alone keeps an alpha of 0, which
    // is what the corners are tested for.
    image.fill(Qt::transparent);
    h.board.render(&image);

    const int reach = qCeil(8 * ratio);
    const int last = side * ratio - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
        // Points from the corner into the board, so one loop serves all four. From (399, 0) it is
        // (-1, 1), and dx = 3, dy = 2 reads the pixel (396, 2).
        const QPoint inward(corner.x() == 0 ? 1 : -1, corner.y() == 0 ? 1 : -1);
        QCOMPARE(image.pixelColor(corner).alpha(), 0);
        int blended = 0;
        for (int dy = 0; dy < reach; ++dy) {
            for (int dx = 0; dx < reach; ++dx) {
                const int alpha =
                    image.pixelColor(corner + QPoint(dx * inward.x(), dy * inward.y())).alpha();
                blended += alpha > 0 && alpha < 255 ? 1 : 0;
            }
        }
        // A hard-edged curve has only alphas of 0 and 255 and so counts none. At least 4 pixels
        // are asked for at 1x and 8 at 2x.
        QVERIFY2(blended >= 4 * ratio, qPrintable(QString("%1 blended pixels at (%2, %3)")
                                                      .arg(blended)
                                                      .arg(corner.x())
                                                      .arg(corner.y())));
    }
    // In the other states a piece or the overlay covers this corner, so its pixels would not show
    // the plain square.
    if (state == "still") {
        // A blend of the corner square's own colour (a8 is light) with
        // nothing; the faintest pixels hold too little colour to compare.
        const QColor light = h.board.theme().light;
        int compared = 0;
        for (int y = 0; y < reach; ++y) {
            for (int x = 0; x < reach; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The image stores colours multiplied by alpha. At an alpha of 64 one stored step
                // is about 4 levels of the real colour, so rounding alone can shift it by 2,
                // within the 3 allowed.
                if (c.alpha() >= 64 && c.alpha() < 255) {
                    ++compared;
                    QVERIFY2(qAbs(c.red() - light.red()) <= 3 &&
                                 qAbs(c.green() - light.green()) <= 3 &&
                                 qAbs(c.blue() - light.blue()) <= 3,
                             qPrintable(c.name(QColor::HexArgb)));
                }
            }
        }
        // Fails when no pixel fell in the range, since the loop would then have compared nothing.
        QVERIFY(compared > 0);
    }
}

void BoardViewTest::takesNoFocus() {
    // The board acts on no key, so neither it nor the promotion choice over
    // it is a stop of the Tab key, and a click on it takes no focus.
    Harness h(promotionFen, Side::white);
    h.tap("b7");
    h.tap("b8");
    QVERIFY(h.overlay() != nullptr);
    // The search goes through all levels below the board, so it takes in the overlay and the
    // buttons inside it.
    const QList<QWidget*> inside = h.board.findChildren<QWidget*>();
    QVERIFY(!inside.isEmpty());
    QCOMPARE(h.board.focusPolicy(), Qt::NoFocus);
    for (const QWidget* widget : inside) {
        QVERIFY2(widget->focusPolicy() == Qt::NoFocus, widget->metaObject()->className());
    }
}

// Supplies main() with the application object that widgets need. The generated file included after
// it holds the meta-object code for the class, which has to follow the class because it is
// declared in this source file.
QTEST_MAIN(BoardViewTest)
#include "board_view_test.moc"

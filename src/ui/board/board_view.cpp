/*
 * Draws the chessboard and turns mouse input into legal moves. A press becomes a tap or a drag,
 * both end in a search of the legal moves, and the result leaves through moveChosen while the
 * shown position stays as it was. The board changes when setPosition is called: it either updates
 * the drawn items and starts a slide, or rebuilds them from scratch. Painting reads that shared
 * state, composes the layers in board coordinates on an off-screen image and copies it to the
 * widget. Input that arrives out of turn or during a promotion choice is ignored.
 */
#include "ui/board/board_view.h"

#include <algorithm>
#include <cmath>

#include <QEasingCurve>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVariantAnimation>

#include "chess/square.h"
#include "ui/board/hint_arrow.h"
#include "ui/kit/palette.h"
#include "ui/board/promotion_overlay.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_style.h"

namespace morvaint {

namespace {

constexpr qreal dragScale = 1.25;
constexpr qreal shadowRadius = 6;
constexpr qreal shadowOffset = 4;
// How far the check glow reaches from the king's centre, in squares.
constexpr qreal glowReach = 0.62;

// Squares meet exactly: each edge is rounded once, from the board side, so
// neighbouring fills neither overlap nor leave a seam.
QRectF snapped(const QRectF& r) {
    // With edges at 0, 12.5 and 25, one square becomes 0 to 13 and the next 13 to 25. Rounding the
    // width instead of the edges could leave a gap between them.
    return {QPointF(std::round(r.left()), std::round(r.top())),
            QPointF(std::round(r.right()), std::round(r.bottom()))};
}

// A string_view need not end in a null character, so the length is passed along.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What lies outside the board's rounded shape within its square: the four
// corners, which the layer cuts away.
QPainterPath outsideCorners(qreal side) {
    QPainterPath outside;
    // With the odd-even rule the area inside both shapes counts twice and stays unfilled, which
    // leaves only the part between them. The rectangle reaches one unit past the board so that its
    // own edge falls outside the layer.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(QRectF(-1, -1, side + 2, side + 2));
    outside.addPath(continuousRoundedRect(QRectF(0, 0, side, side), BoardView::cornerRadius));
    return outside;
}

// The toolkit's ease-in-out: the cubic Bézier (0.42, 0) (0.58, 1).
QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// Three box blurs approximate a Gaussian; the shadow only needs its alpha.
void blurAlpha(QImage& image, int radius) {
    // Each pass runs a sliding window along all rows, then all columns. The image must have 32-bit
    // pixels, and its colour is replaced by black. Pixels beyond the border count as transparent,
    // so the caller leaves a margin for the blur to spread into.
    if (radius < 1) {
        return;
    }
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int vertical = 0; vertical < 2; ++vertical) {
            const int lines = vertical ? w : h;
            const int length = vertical ? h : w;
            for (int l = 0; l < lines; ++l) {
                auto pixel = [&](int i) -> QRgb& {
                    const int x = vertical ? l : i;
                    const int y = vertical ? i : l;
                    return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
                };
                // The window needs the values from before this pass, but the loop below overwrites
                // the pixels, so the line is copied first.
                for (int i = 0; i < length; ++i) {
                    line[static_cast<std::size_t>(i)] = qAlpha(pixel(i));
                }
                int sum = 0;
                for (int i = -radius; i <= radius; ++i) {
                    sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0;
                }
                // With radius 1, the alphas 0, 90, 0 become 30, 30, 30: each result is the
                // window's sum divided by 3. Moving on one pixel takes off the value that leaves
                // and adds the one that enters, so the cost per pixel does not grow with the
                // radius.
                for (int i = 0; i < length; ++i) {
                    pixel(i) = qRgba(0, 0, 0, sum / (2 * radius + 1));
                    const int out = i - radius;
                    const int in = i + radius + 1;
                    sum -= (out >= 0) ? line[static_cast<std::size_t>(out)] : 0;
                    sum += (in < length) ? line[static_cast<std::size_t>(in)] : 0;
                }
            }
        }
    }
}

} // namespace

BoardView::BoardView(QWidget* parent)
    : QWidget(parent), m_theme(BoardTheme::all().front()),
      m_animation(new QVariantAnimation(this)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TranslucentBackground);
    // Pieces move by taps and drags only: no key acts here, so the Tab key
    // passes the board by.
    setFocusPolicy(Qt::NoFocus);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(slideMilliseconds);
    m_animation->setEasingCurve(easeInOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Runs when a slide reaches its end; one that is stopped early does not get here and is
    // cleared by finishSlide.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_slide = {};
        update();
    });
    rebuild();
    setAccessibleName(accessibleText(m_position));
}

BoardView::~BoardView() = default;

// ---- inputs -------------------------------------------------------------

void BoardView::setPosition(const Position& position, std::optional<Move> lastMove) {
    // Copied before m_position is overwritten, because the old position is needed to test the move
    // and to find what it captured.
    const Position old = m_position;
    const bool changed = !(old == position);
    m_position = position;
    m_lastMove = lastMove;
    if (changed) {
        // The selection and a pending promotion refer to squares of the old position, so neither
        // may outlive it.
        select(std::nullopt);
        closePromotion();
        // Only a position exactly one legal move on from the old one is animated. Legality is
        // tested before the move is applied. Going back a move, for example, fails the test and is
        // rebuilt without a slide.
        if (lastMove && old.isLegal(*lastMove) && old.applying(*lastMove) == position) {
            updateItems(old, *lastMove);
        } else {
            rebuild();
        }
        setAccessibleName(accessibleText(m_position));
    }
    update();
}

void BoardView::setFlipped(bool flipped) {
    if (flipped == m_flipped) {
        return;
    }
    m_flipped = flipped;
    select(std::nullopt);
    // The promotion row is placed by the centre of its target square, which the flip has just
    // moved. Opening it again with the same squares reuses the overlay and lays it out afresh.
    if (m_promotion) {
        openPromotion(m_promotion->first, m_promotion->second);
    }
    update();
}

void BoardView::setUserSide(std::optional<Side> side) {
    m_userSide = side;
    update();
}

void BoardView::setHint(std::optional<Move> hint) {
    if (hint != m_hint) {
        m_hint = hint;
        update();
    }
}

void BoardView::setTheme(const BoardTheme& theme) {
    if (!(theme == m_theme)) {
        m_theme = theme;
        update();
    }
}

void BoardView::setCoordinates(bool shown) {
    if (shown != m_coordinates) {
        m_coordinates = shown;
        update();
    }
}

void BoardView::setLegalDots(bool shown) {
    if (shown != m_legalDots) {
        m_legalDots = shown;
        update();
    }
}

void BoardView::setAutoQueen(bool autoQueen) {
    m_autoQueen = autoQueen;
}

// ---- geometry and state -------------------------------------------------

BoardGeometry BoardView::boardGeometry() const {
    return {static_cast<qreal>(std::min(width(), height())), m_flipped};
}

QRectF BoardView::boardRect() const {
    // Whole-pixel origin, so square edges stay sharp when the spare space is odd.
    const qreal side = boardGeometry().side;
    // In a widget 501 wide and 400 high the side is 400 and the spare width 101, so the left edge
    // is at 50, not 50.5.
    return {std::floor((width() - side) / 2), std::floor((height() - side) / 2), side, side};
}

QPointF BoardView::toBoard(QPointF widgetPoint) const {
    // Board coordinates start at the board's top left corner; the geometry, the drag and the
    // painting all use them.
    return widgetPoint - boardRect().topLeft();
}

std::optional<int> BoardView::square(QPointF boardPoint) const {
    return boardGeometry().square(boardPoint);
}

std::optional<int> BoardView::dragOrigin() const {
    return m_drag ? std::optional<int>(m_drag->from) : std::nullopt;
}

bool BoardView::isAnimating() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

bool BoardView::acceptsInput() const {
    // Without a user side nothing is accepted. An open promotion also blocks the board, until a
    // piece is chosen or the row is cancelled.
    return m_userSide && *m_userSide == m_position.sideToMove && !m_promotion;
}

bool BoardView::holdsPieceOf(int square, Side side) const {
    const std::optional<Piece> piece = m_position.pieceAt(square);
    return piece && piece->side == side;
}

std::vector<LegalMark> BoardView::legalMarks() const {
    std::vector<LegalMark> marks;
    if (!m_legalDots || !m_selected) {
        return marks;
    }
    for (const Move& move : m_position.legalMoves(*m_selected)) {
        // The promotion choices are separate moves to the same square. Keeping the queen alone
        // gives that square one mark; several translucent marks would pile up and look darker.
        if (move.promotion && *move.promotion != PieceKind::queen) {
            continue;
        }
        const std::optional<Piece> mover = m_position.pieceAt(move.from);
        // An en passant capture lands on an empty square, so it is recognised by the pawn and the
        // position's en passant square. Another piece moving to that square gets a plain dot.
        const bool enPassant =
            mover && mover->kind == PieceKind::pawn && m_position.enPassant == move.to;
        const bool empty = !m_position.pieceAt(move.to);
        marks.push_back({move.to, !empty || enPassant});
    }
    return marks;
}

std::vector<CoordinateLabel> BoardView::coordinateLabels() const {
    const BoardGeometry g = boardGeometry();
    const qreal s = g.squareSize();
    std::vector<CoordinateLabel> labels;
    for (int column = 0; column < 8; ++column) {
        // Squares are numbered along the ranks from a1 = 0 to h8 = 63. Unflipped, the bottom row
        // starts at square 0 and reads a to h; flipped, it starts at 63 and reads h to a.
        const int sq = m_flipped ? (7 - column) + 7 * 8 : column;
        const QRectF r = g.rect(sq);
        labels.push_back({QString(QChar(u'a' + Square::file(sq))),
                          QPointF(r.right() - 0.1 * s, r.bottom() - 0.13 * s), sq});
    }
    for (int row = 0; row < 8; ++row) {
        // Rows count from the top: row 0 is square 56 (a8) with the label 8, or square 7 (h1) with
        // the label 1 when flipped. Rank labels sit top left and file letters bottom right, so the
        // corner square has room for both.
        const int sq = m_flipped ? 7 + row * 8 : (7 - row) * 8;
        const QRectF r = g.rect(sq);
        labels.push_back({QString::number(Square::rank(sq) + 1),
                          QPointF(r.left() + 0.1 * s, r.top() + 0.14 * s), sq});
    }
    return labels;
}

std::optional<int> BoardView::checkSquare() const {
    if (!m_position.isInCheck()) {
        return std::nullopt;
    }
    return m_position.kingSquare(m_position.sideToMove);
}

QString BoardView::accessibleText(const Position& position) {
    QStringList pieces;
    for (int s = 0; s < 64; ++s) {
        if (const std::optional<Piece> piece =
                Piece::fromCode(position.board[static_cast<std::size_t>(s)])) {
            pieces << toQString(name(piece->side)) + QLatin1Char(' ') +
                          toQString(name(piece->kind)) + QLatin1Char(' ') +
                          QString::fromStdString(Square::name(s));
        }
    }
    return QStringLiteral("Chessboard. ") + toQString(name(position.sideToMove)) +
           QStringLiteral(" to move. ") + pieces.join(QStringLiteral(", "));
}

QSize BoardView::sizeHint() const {
    return {480, 480};
}
QSize BoardView::minimumSizeHint() const {
    return {64, 64};
}

// ---- items ----------------------------------------------------------------

void BoardView::rebuild() {
    // Must come before the items go, since a running slide refers to them by id. The id counter is
    // not reset, so new items do not take over the ids of old ones.
    finishSlide();
    m_items.clear();
    for (int s = 0; s < 64; ++s) {
        if (const std::optional<Piece> piece =
                Piece::fromCode(m_position.board[static_cast<std::size_t>(s)])) {
            m_items.push_back({m_nextId++, *piece, s});
        }
    }
    // The arrival of a rebuilt position is never a dropped move.
    m_droppedMove.reset();
}

void BoardView::updateItems(const Position& old, const Move& move) {
    finishSlide();
    Slide slide;
    // Recorded before any item moves, as these are the squares the slide starts from.
    for (const PieceItem& item : m_items) {
        slide.starts.emplace_back(item.id, item.square);
    }

    const std::optional<Piece> mover = old.pieceAt(move.from);
    std::optional<int> captured;
    if (mover && mover->kind == PieceKind::pawn && !old.pieceAt(move.to) &&
        old.enPassant == move.to) {
        // The captured pawn stands one rank behind the target as its capturer sees it. When White
        // plays e5 to d6, the target is 43 and the pawn removed is on 35, d5.
        captured = old.sideToMove == Side::white ? move.to - 8 : move.to + 8;
    } else if (old.pieceAt(move.to)) {
        captured = move.to;
    }
    if (captured) {
        // The captured item is taken out before the mover arrives, while the square still
        // identifies it alone. It is kept in the slide so that it can fade out. The stable
        // partition preserves the order in which the remaining pieces are drawn.
        const auto leaving =
            std::stable_partition(m_items.begin(), m_items.end(),
                                  [&](const PieceItem& item) { return item.square != *captured; });
        slide.leaving.assign(leaving, m_items.end());
        m_items.erase(leaving, m_items.end());
    }

    const auto moveFirst = [this](int from, int to) -> PieceItem* {
        const auto found =
            std::find_if(m_items.begin(), m_items.end(),
                         [from](const PieceItem& item) { return item.square == from; });
        if (found == m_items.end()) {
            return nullptr;
        }
        found->square = to;
        return &*found;
    };
    // The item keeps its id, so a promoting pawn slides from its old square but is drawn as the
    // new piece from the start.
    if (PieceItem* item = moveFirst(move.from, move.to); item && move.promotion) {
        item->piece = Piece{*move.promotion, old.sideToMove};
    }
    // A king that moves two files is castling, and the rook has to follow. From e1 (4) to g1 (6)
    // the rook goes from 7 to 5; from e1 to c1 (2) it goes from 0 to 3.
    if (mover && mover->kind == PieceKind::king &&
        std::abs(Square::file(move.to) - Square::file(move.from)) == 2) {
        const bool kingside = move.to > move.from;
        moveFirst(kingside ? move.from + 3 : move.from - 4,
                  kingside ? move.from + 1 : move.from - 1);
    }

    // The user has already carried a dropped piece to its square, so the items take their new
    // places at once. The mark is cleared here so that it covers one update only.
    const bool dropped = m_droppedMove == move;
    m_droppedMove.reset();
    if (!dropped) {
        m_slide = std::move(slide);
        m_animation->start();
    }
}

void BoardView::finishSlide() {
    if (isAnimating()) {
        m_animation->stop();
    }
    // Stopping an animation before its end does not emit finished, so the slide has to be cleared
    // here as well.
    m_slide = {};
}

// ---- input ----------------------------------------------------------------

void BoardView::select(std::optional<int> square) {
    if (square != m_selected) {
        m_selected = square;
        update();
    }
}

// A tap on the selected square deselects it, and a tap on a legal target plays the move. Any other
// tap selects a piece of the side to move or, failing that, clears the selection. This is how a
// player switches from one piece to another.
void BoardView::tap(int square) {
    if (m_selected) {
        if (square == *m_selected) {
            select(std::nullopt);
            return;
        }
        const std::vector<Move> moves = m_position.legalMoves(*m_selected);
        if (std::any_of(moves.begin(), moves.end(),
                        [square](const Move& m) { return m.to == square; })) {
            tryMove(*m_selected, square, false);
            return;
        }
    }
    select(holdsPieceOf(square, m_position.sideToMove) ? std::optional<int>(square) : std::nullopt);
}

void BoardView::tryMove(int from, int to, bool dropped) {
    std::vector<Move> candidates = m_position.legalMoves(from);
    std::erase_if(candidates, [to](const Move& m) { return m.to != to; });
    // Cleared before the signal goes out, so a slot that runs at once finds no stale selection.
    select(std::nullopt);
    if (candidates.size() == 1) {
        // Set before the signal because the owner may call setPosition from inside it, and
        // updateItems then reads the mark. A tapped move stores nothing, which also removes a mark
        // left by a drop that the owner did not act on.
        m_droppedMove = dropped ? std::optional<Move>(candidates.front()) : std::nullopt;
        // One candidate is an ordinary move; more than one means a promotion, where the moves
        // differ only in the new piece.
        emit moveChosen(candidates.front());
    } else if (candidates.size() > 1) {
        if (m_autoQueen) {
            const Move queen{from, to, PieceKind::queen};
            m_droppedMove = dropped ? std::optional<Move>(queen) : std::nullopt;
            emit moveChosen(queen);
        } else {
            openPromotion(from, to);
        }
    } else if (holdsPieceOf(to, m_position.sideToMove)) {
        select(to);
    }
}

void BoardView::openPromotion(int from, int to) {
    m_promotion = {from, to};
    const BoardGeometry g = boardGeometry();
    if (!m_overlay) {
        // The pawn has not moved yet, so the side to move is still the side that promotes.
        m_overlay = new PromotionOverlay(m_position.sideToMove, g.centre(to), m_images, this);
        connect(m_overlay, &PromotionOverlay::chosen, this, &BoardView::choosePromotion);
        connect(m_overlay, &PromotionOverlay::cancelled, this, &BoardView::closePromotion);
    }
    // The overlay covers exactly the board's square, so the board coordinates passed to layoutRow
    // are also its own.
    m_overlay->setGeometry(boardRect().toRect());
    m_overlay->layoutRow(g.centre(to));
    m_overlay->show();
    m_overlay->raise();
    update();
}

void BoardView::closePromotion() {
    m_promotion.reset();
    if (m_overlay) {
        // Deferred: the overlay may be inside its own click handler.
        m_overlay->hide();
        m_overlay->deleteLater();
        // Forgotten at once, so that a promotion opened before the deferred deletion gets a new
        // overlay and not the dying one.
        m_overlay = nullptr;
    }
    update();
}

void BoardView::choosePromotion(PieceKind kind) {
    if (!m_promotion) {
        return;
    }
    // Built first, because closePromotion clears the squares it is made from. The move is marked
    // as dropped even if the pawn was tapped across, so it appears without a slide.
    const Move move{m_promotion->first, m_promotion->second, kind};
    m_droppedMove = move;
    closePromotion();
    emit moveChosen(move);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !acceptsInput()) {
        m_press.reset();
        return;
    }
    // A press alone lifts and selects nothing; the movement or release that follows decides
    // whether it was a drag or a tap.
    m_press = Press{toBoard(event->position())};
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_press || !acceptsInput()) {
        return;
    }
    const QPointF at = toBoard(event->position());
    if (m_drag) {
        m_drag->at = at;
        update();
        return;
    }
    // Looked up where the press began, not where the pointer is now, so a quick movement still
    // lifts the piece that was pressed. acceptsInput has already established that m_userSide holds
    // a value.
    const std::optional<int> origin = square(m_press->start);
    if (!origin || !holdsPieceOf(*origin, *m_userSide)) {
        return;
    }
    const QPointF moved = at - m_press->start;
    // A movement of 4 by 4 is about 5.7 long and still counts as a tap; 5 by 4 is about 6.4 and
    // starts a drag.
    if (std::hypot(moved.x(), moved.y()) > dragThreshold) {
        m_drag = Drag{*origin, at};
        // The shadow has the shape of the lifted piece, so each drag starts without one and the
        // next paint makes it.
        m_dragShadow = {};
        update();
    }
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_press) {
        return;
    }
    m_press.reset();
    const QPointF at = toBoard(event->position());
    if (m_drag) {
        const int from = m_drag->from;
        // Ended before anything else is decided, so the piece is put down even if the turn changed
        // during the drag.
        m_drag.reset();
        update();
        if (!acceptsInput()) {
            return;
        }
        const std::optional<int> target = square(at);
        // Letting go off the board or on the starting square keeps the piece selected, so the move
        // can be finished with a tap.
        if (!target || *target == from) {
            select(from);
        } else {
            tryMove(from, *target, true);
        }
        return;
    }
    if (!acceptsInput()) {
        return;
    }
    // Without a drag, the square under the release counts, not the one that was pressed.
    if (const std::optional<int> target = square(at)) {
        tap(*target);
    }
}

void BoardView::resizeEvent(QResizeEvent*) {
    if (m_overlay && m_promotion) {
        m_overlay->setGeometry(boardRect().toRect());
        m_overlay->layoutRow(boardGeometry().centre(m_promotion->second));
    }
    // The shadow was rendered for the old square size.
    m_dragShadow = {};
}

void BoardView::showEvent(QShowEvent*) {
    // Rebuilding would cut off a slide that is already running.
    if (!isAnimating()) {
        rebuild();
    }
}

// ---- drawing --------------------------------------------------------------

void BoardView::paintEvent(QPaintEvent*) {
    const BoardGeometry g = boardGeometry();
    if (g.side <= 0) {
        return;
    }
    QPainter painter(this);
    // The painter's own clipping has no antialiasing and would leave a
    // staircase at the rounded corners. Everything is drawn on a layer the
    // board's size instead, then cut to the rounded shape with a smooth edge.
    // The pixels are those of the device painted on, which a grab or a
    // render may give a ratio of its own.
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr) {
        return;
    }
    const QPaintDevice* target = engine->paintDevice();
    const qreal ratio = (target != nullptr ? target : this)->devicePixelRatioF();
    // Rounded up so the layer covers the whole board: a side of 301 at ratio 1.5 is 451.5 pixels
    // and gets 452.
    const QSize pixels(qCeil(g.side * ratio), qCeil(g.side * ratio));
    if (m_layer.size() != pixels || m_layer.devicePixelRatio() != ratio) {
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(ratio);
    }
    // The layer is reused between paints and still holds the last picture.
    m_layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the finished layer is drawn to the widget.
        QPainter layer(&m_layer);
        layer.setRenderHint(QPainter::Antialiasing);
        paintCanvas(layer, g);
        paintPieces(layer, g);
        if (m_hint) {
            const qreal s = g.squareSize();
            HintArrow{g.centre(m_hint->from), g.centre(m_hint->to), 0.2 * s}.paint(layer);
        }
        paintDraggedPiece(layer, g);
        // This mode erases the layer wherever the path is painted, partly along its antialiased
        // edge. It comes last so that the pieces, the arrow and a dragged piece are cut as well.
        layer.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        layer.fillPath(outsideCorners(g.side), Qt::black);
    }
    // On whole device pixels, so the squares' edges stay sharp.
    const QPointF origin = boardRect().topLeft();
    // At ratio 1.5 an origin of 51 would be device pixel 76.5; it is moved to pixel 77, which is
    // 51.33 in widget units.
    painter.drawImage(
        QPointF(std::round(origin.x() * ratio) / ratio, std::round(origin.y() * ratio) / ratio),
        m_layer);
}

void BoardView::paintCanvas(QPainter& painter, const BoardGeometry& g) const {
    const qreal s = g.squareSize();
    painter.save();
    // The squares are already on rounded edges, and smoothing could blend neighbouring fills into
    // visible seams. The restore below switches smoothing back on for the round shapes.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int sq = 0; sq < 64; ++sq) {
        painter.fillRect(snapped(g.rect(sq)), Square::isLight(sq) ? m_theme.light : m_theme.dark);
    }
    // These fills are translucent and add up: a selected square that also belongs to the last move
    // is covered first by 0.5 and then by 0.65, about 0.83 in all.
    const auto fill = [&](int sq, qreal opacity) {
        painter.fillRect(snapped(g.rect(sq)), Color::withOpacity(m_theme.highlight, opacity));
    };
    if (m_lastMove) {
        fill(m_lastMove->from, 0.5);
        fill(m_lastMove->to, 0.5);
    }
    if (m_selected) {
        fill(*m_selected, 0.65);
    }
    if (m_drag) {
        fill(m_drag->from, 0.55);
    }
    painter.restore();

    if (m_drag) {
        if (const std::optional<int> over = g.square(m_drag->at)) {
            painter.setPen(QPen(QColor(255, 255, 255, 191), 3));
            painter.setBrush(Qt::NoBrush);
            // The pen is 3 wide and centred on the line, so an inset of 1.5 keeps the outline
            // inside its square.
            painter.drawRect(g.rect(*over).adjusted(1.5, 1.5, -1.5, -1.5));
        }
    }
    if (const std::optional<int> king = checkSquare()) {
        const QPointF centre = g.centre(*king);
        const qreal reach = glowReach * s;
        QRadialGradient glow(centre, reach);
        glow.setColorAt(0.0, QColor(255, 0, 0, 230));
        glow.setColorAt(0.5, QColor(255, 0, 0, 115));
        glow.setColorAt(1.0, QColor(255, 0, 0, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        // The disc is as wide as the gradient, so the glow fades out to
        // nothing instead of ending in a faint edge on the next squares.
        painter.drawEllipse(centre, reach, reach);
    }
    if (m_coordinates) {
        painter.setFont(textFont(0.2 * s, QFont::Bold));
        for (const CoordinateLabel& label : coordinateLabels()) {
            // Each label takes the colour of the other kind of square.
            painter.setPen(Square::isLight(label.square) ? m_theme.dark : m_theme.light);
            // The box is a full square around the label's centre, so the text is centred there
            // whatever its width.
            painter.drawText(QRectF(label.centre.x() - s / 2, label.centre.y() - s / 2, s, s),
                             Qt::AlignCenter, label.text);
        }
    }
    if (m_legalDots) {
        const QColor mark(0, 0, 0, 56);
        for (const LegalMark& legal : legalMarks()) {
            const QRectF r = g.rect(legal.square);
            if (legal.ring) {
                painter.setPen(QPen(mark, 0.09 * s));
                painter.setBrush(Qt::NoBrush);
                // On a square of 100 the line is inset by 6 and is 9 wide, so the ring runs from
                // 1.5 to 10.5 inside the edge. The dot below is inset by 34 and so is 32 across.
                painter.drawEllipse(r.adjusted(0.06 * s, 0.06 * s, -0.06 * s, -0.06 * s));
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(mark);
                painter.drawEllipse(r.adjusted(0.34 * s, 0.34 * s, -0.34 * s, -0.34 * s));
            }
        }
    }
}

void BoardView::paintPieces(QPainter& painter, const BoardGeometry& g) {
    const qreal s = g.squareSize();
    // The value already includes the easing. Without a slide it is 1, which puts the pieces on
    // their own squares.
    const qreal t = isAnimating() ? m_animation->currentValue().toReal() : 1.0;
    const auto placeAt = [&](const Piece& piece, QPointF centre, qreal opacity) {
        painter.setOpacity(opacity);
        m_images.paint(painter, QRectF(centre.x() - s / 2, centre.y() - s / 2, s, s), piece);
    };
    // Drawn first, so the capturing piece passes over the one that fades.
    for (const PieceItem& item : m_slide.leaving) {
        placeAt(item.piece, g.centre(item.square), 1.0 - t);
    }
    for (const PieceItem& item : m_items) {
        QPointF centre = g.centre(item.square);
        if (t < 1.0) {
            const auto start =
                std::find_if(m_slide.starts.begin(), m_slide.starts.end(),
                             [&](const auto& entry) { return entry.first == item.id; });
            if (start != m_slide.starts.end()) {
                const QPointF from = g.centre(start->second);
                // From x = 25 to x = 125 at t = 0.25 the piece is drawn at 50. Pieces that did not
                // move start on their own square and stay still.
                centre = from + (centre - from) * t;
            }
        }
        const bool lifted = m_drag && m_drag->from == item.square;
        placeAt(item.piece, centre, lifted ? 0.25 : 1.0);
    }
    // The arrow and the dragged piece use the same painter and must not inherit a faded opacity.
    painter.setOpacity(1.0);
}

void BoardView::paintDraggedPiece(QPainter& painter, const BoardGeometry& g) {
    if (!m_drag) {
        return;
    }
    const std::optional<Piece> piece = m_position.pieceAt(m_drag->from);
    if (!piece) {
        return;
    }
    const qreal side = dragScale * g.squareSize();
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QRectF target(m_drag->at.x() - side / 2, m_drag->at.y() - side / 2, side, side);
    const QPixmap image = m_images.pixmap(*piece, side, ratio);
    if (m_dragShadow.isNull()) {
        // The shadow is the piece's silhouette in black at 35 %, blurred.
        const int margin = qCeil(2 * shadowRadius * ratio);
        QImage shadow(image.width() + 2 * margin, image.height() + 2 * margin,
                      QImage::Format_ARGB32);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            QImage silhouette = image.toImage();
            // With ratio 1 the silhouette is copied pixel for pixel; its own ratio would shrink it
            // on the shadow image.
            silhouette.setDevicePixelRatio(1);
            p.drawImage(margin, margin, silhouette);
            // Keeps the alpha of the silhouette and replaces its colours with the translucent
            // black.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(shadow.rect(), QColor(0, 0, 0, 89));
        }
        blurAlpha(shadow, qMax(1, qRound(shadowRadius * ratio / 2)));
        shadow.setDevicePixelRatio(ratio);
        m_dragShadow = QPixmap::fromImage(shadow);
    }
    const qreal margin = 2 * shadowRadius;
    // Grown by the same margin the shadow image has, so the silhouette lines up with the piece
    // before it is shifted down. The empty source rectangle selects the whole pixmap.
    painter.drawPixmap(
        target.adjusted(-margin, -margin, margin, margin).translated(0, shadowOffset), m_dragShadow,
        QRectF());
    painter.drawPixmap(target, image, QRectF());
}

} // namespace morvaint

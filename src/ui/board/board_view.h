#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include "chess/move.h"
#include "chess/position.h"
#include "ui/board/board_geometry.h"
#include "ui/board/board_theme.h"
#include "ui/board/piece_images.h"

class QVariantAnimation;

namespace morvaint {

class PromotionOverlay;

// One piece as drawn. `id` is its identity across positions, so a piece
// whose square changes is the same image sliding, not a new one.
struct PieceItem {
    int id = 0;
    Piece piece;
    int square = 0;

    friend bool operator==(const PieceItem&, const PieceItem&) = default;
};

// A legal-move mark on a target square: a dot on an empty square, a ring
// on a capture (en passant included).
struct LegalMark {
    int square = 0;
    bool ring = false;

    friend bool operator==(const LegalMark&, const LegalMark&) = default;
};

// A file letter or rank number drawn on the board, centred at `centre`
// (board coordinates) on `square`.
struct CoordinateLabel {
    QString text;
    QPointF centre;
    int square = 0;
};

// The interactive chessboard. It shows the position it is given and never
// changes it: a legal move the user makes by tapping or dragging is reported
// through `moveChosen`, and the owner decides whether to hand back the new
// position. Handing back exactly the old position plus `lastMove` slides the
// pieces that moved; any other new position is redrawn at once.
//
// Squares, highlights, the check glow, coordinates and legal marks are one
// canvas pass; the pieces are drawn from items with stable ids so an update
// animates only the pieces whose squares changed.
class BoardView : public QWidget {
    Q_OBJECT

public:
    // A drag moves further than this from its press before it lifts a piece.
    static constexpr qreal dragThreshold = 6;
    static constexpr int slideMilliseconds = 200;
    // The board's rounded corners, for what is drawn around it.
    static constexpr qreal cornerRadius = 6;

    explicit BoardView(QWidget* parent = nullptr);
    ~BoardView() override;

    // Inputs, set by the owner.
    void setPosition(const Position& position, std::optional<Move> lastMove = std::nullopt);
    void setFlipped(bool flipped);
    void setUserSide(std::optional<Side> side);
    void setHint(std::optional<Move> hint);
    void setTheme(const BoardTheme& theme);
    void setCoordinates(bool shown);
    void setLegalDots(bool shown);
    void setAutoQueen(bool autoQueen);

    [[nodiscard]] const Position& position() const { return m_position; }
    [[nodiscard]] std::optional<Move> lastMove() const { return m_lastMove; }
    [[nodiscard]] bool isFlipped() const { return m_flipped; }
    [[nodiscard]] std::optional<Side> userSide() const { return m_userSide; }
    [[nodiscard]] std::optional<Move> hint() const { return m_hint; }
    [[nodiscard]] const BoardTheme& theme() const { return m_theme; }
    [[nodiscard]] bool showsCoordinates() const { return m_coordinates; }
    [[nodiscard]] bool showsLegalDots() const { return m_legalDots; }
    [[nodiscard]] bool autoQueen() const { return m_autoQueen; }

    // Geometry: the board is the largest square that fits, centred.
    [[nodiscard]] BoardGeometry boardGeometry() const;
    // The board's square in widget coordinates.
    [[nodiscard]] QRectF boardRect() const;
    [[nodiscard]] std::optional<int> square(QPointF boardPoint) const;

    // State, for the owner and for tests.
    [[nodiscard]] const std::vector<PieceItem>& items() const { return m_items; }
    [[nodiscard]] std::optional<int> selected() const { return m_selected; }
    [[nodiscard]] std::optional<int> dragOrigin() const;
    [[nodiscard]] std::optional<std::pair<int, int>> promotion() const { return m_promotion; }
    [[nodiscard]] bool isAnimating() const;
    // Whether taps and drags are taken now.
    [[nodiscard]] bool acceptsInput() const;
    [[nodiscard]] std::vector<LegalMark> legalMarks() const;
    // The labels along the bottom row and the left column.
    [[nodiscard]] std::vector<CoordinateLabel> coordinateLabels() const;
    // The checked king's square, when the side to move is in check.
    [[nodiscard]] std::optional<int> checkSquare() const;
    // "Chessboard. White to move. White king e1, Black king e8".
    [[nodiscard]] static QString accessibleText(const Position& position);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return width; }

signals:
    // A legal move the user chose.
    void moveChosen(const morvaint::Move& move);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Drag {
        int from = 0;
        QPointF at;
    };
    struct Press {
        QPointF start;
    };
    // While a slide runs: the square each item (by id) starts from, and the
    // items that leave, which fade out where they stood. Squares rather than
    // points, so a resize during the slide keeps it on the board.
    struct Slide {
        std::vector<std::pair<int, int>> starts;
        std::vector<PieceItem> leaving;
    };

    void tap(int square);
    void tryMove(int from, int to, bool dropped);
    void choosePromotion(PieceKind kind);
    void openPromotion(int from, int to);
    void closePromotion();
    void rebuild();
    void updateItems(const Position& old, const Move& move);
    void finishSlide();
    void select(std::optional<int> square);
    [[nodiscard]] QPointF toBoard(QPointF widgetPoint) const;
    [[nodiscard]] bool holdsPieceOf(int square, Side side) const;

    void paintCanvas(QPainter& painter, const BoardGeometry& g) const;
    void paintPieces(QPainter& painter, const BoardGeometry& g);
    void paintDraggedPiece(QPainter& painter, const BoardGeometry& g);

    Position m_position;
    std::optional<Move> m_lastMove;
    bool m_flipped = false;
    std::optional<Side> m_userSide;
    std::optional<Move> m_hint;
    BoardTheme m_theme;
    bool m_coordinates = true;
    bool m_legalDots = true;
    bool m_autoQueen = false;

    std::vector<PieceItem> m_items;
    int m_nextId = 0;
    std::optional<int> m_selected;
    std::optional<Drag> m_drag;
    std::optional<Press> m_press;
    std::optional<std::pair<int, int>> m_promotion;
    std::optional<Move> m_droppedMove;

    Slide m_slide;
    QVariantAnimation* m_animation;
    QPointer<PromotionOverlay> m_overlay;
    PieceImages m_images;
    QPixmap m_dragShadow;
    // The board drawn before it is cut to its rounded shape; kept between
    // paints so a drag does not allocate on every move.
    QImage m_layer;
};

} // namespace morvaint

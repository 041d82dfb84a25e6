/*
 * Shows a board theme as a small preview board with its name beneath, and a gold ring when
 * selected. The ring is a separate widget laid over the whole tile, because a child widget such as
 * the board is painted above its parent's own drawing. It holds no state: it asks the tile for its
 * colour at each paint, so setSelected has to request that repaint.
 */
#include "ui/shell/theme_tile.h"

#include <QPainter>
#include <QVBoxLayout>

#include "chess/position.h"
#include "ui/board/board_view.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr const char* previewFen =
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
// The gold ring runs along the board's own rounded outline.
constexpr qreal ringRadius = BoardView::cornerRadius;
// The stroke is centred on the outline, so 1.5 falls inside the board and 1.5 in the tile's
// margin.
constexpr qreal ringWidth = 3;
// Lies over the tile, above the board: the gold ring on the board's outline.
class Ring : public QWidget {
public:
    Ring(const ThemeTile* tile, const QWidget* board, QWidget* parent)
        : QWidget(parent), m_tile(tile), m_board(board) {
        // The ring covers the tile, so without this it would take the mouse events meant for what
        // lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor color = m_tile->ringColor();
        if (color.alpha() == 0) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The board's geometry is in the tile's coordinates. They fit here because resizeEvent
        // gives the ring the tile's own rectangle, with the same origin.
        painter.strokePath(continuousRoundedRect(QRectF(m_board->geometry()), ringRadius),
                           QPen(color, ringWidth));
    }

private:
    const ThemeTile* m_tile;
    const QWidget* m_board;
};

} // namespace

ThemeTile::ThemeTile(BoardTheme theme, QWidget* parent)
    : PlainButton(parent), m_theme(std::move(theme)), m_board(new BoardView(this)),
      m_ring(new Ring(this, m_board, this)),
      m_name(new TextLabel(m_theme.name, TextLook(TextStyle::caption, Color::paperDim()), this)) {
    setAccessibleName(m_theme.name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // If the text cannot be parsed, the board just keeps the position it was created with.
    if (const std::optional<Position> preview = Position::fromFen(previewFen)) {
        m_board->setPosition(*preview);
    }
    m_board->setTheme(m_theme);
    m_board->setCoordinates(false);
    m_board->setLegalDots(true);
    m_board->setAutoQueen(false);
    m_board->setFixedSize(boardSide, boardSide);
    m_name->setWordWrap(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(6);
    column->addWidget(m_board, 0, Qt::AlignHCenter);
    column->addWidget(m_name, 0, Qt::AlignHCenter);
    // The name label was created after the ring and would otherwise be stacked above it.
    m_ring->raise();
    // No fill; the radius shapes the focus ring round the tile, its corners
    // following the board's.
    setBackground(QColor(), ringRadius + margin);
}

// The settings page calls this on each tile at every settings change, so an unchanged state
// returns before any repaint.
void ThemeTile::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    m_name->setColor(selected ? Color::gold() : Color::paperDim());
    m_ring->update();
}

// The transparent colour has alpha 0, which the ring takes as the sign to draw nothing.
QColor ThemeTile::ringColor() const {
    return m_selected ? Color::gold() : QColor(Qt::transparent);
}

// The ring is not in the layout, so it is resized by hand whenever the tile is.
void ThemeTile::resizeEvent(QResizeEvent* event) {
    PlainButton::resizeEvent(event);
    m_ring->setGeometry(rect());
    m_ring->raise();
}

} // namespace morvaint

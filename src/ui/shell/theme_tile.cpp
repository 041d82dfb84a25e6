#include "ui/shell/theme_tile.h"

#include <QPainter>
#include <QVBoxLayout>

#include "chess/position.h"
#include "ui/board/board_view.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr const char* previewFen =
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
constexpr qreal ringRadius = 6;
constexpr qreal ringWidth = 3;
// Lies over the whole tile, above the board: the gold ring on the board's
// outline and the focus ring round the tile.
class Rings : public QWidget {
public:
    Rings(ThemeTile* tile, const QWidget* board) : QWidget(tile), m_tile(tile), m_board(board) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = m_tile->ringColor();
        if (color.alpha() > 0) {
            painter.strokePath(continuousRoundedRect(QRectF(m_board->geometry()), ringRadius),
                               QPen(color, ringWidth));
        }
        if (showsFocusRing(*m_tile)) {
            const qreal inset = focusRingInset();
            paintFocusRing(painter, continuousRoundedRect(
                                        QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                                        ringRadius + ThemeTile::margin - inset));
        }
    }

private:
    const ThemeTile* m_tile;
    const QWidget* m_board;
};

} // namespace

ThemeTile::ThemeTile(BoardTheme theme, QWidget* parent)
    : PlainButton(parent), m_theme(std::move(theme)), m_board(new BoardView(this)),
      m_rings(new Rings(this, m_board)),
      m_name(new TextLabel(m_theme.name, TextLook(TextStyle::caption, Color::paperDim()), this)) {
    setAccessibleName(m_theme.name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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
    m_rings->raise();
}

void ThemeTile::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    m_name->setColor(selected ? Color::gold() : Color::paperDim());
    m_rings->update();
}

QColor ThemeTile::ringColor() const {
    return m_selected ? Color::gold() : QColor(Qt::transparent);
}

void ThemeTile::paintEvent(QPaintEvent*) {}

void ThemeTile::resizeEvent(QResizeEvent* event) {
    PlainButton::resizeEvent(event);
    m_rings->setGeometry(rect());
    m_rings->raise();
}

void ThemeTile::focusInEvent(QFocusEvent* event) {
    PlainButton::focusInEvent(event);
    m_rings->update();
}

void ThemeTile::focusOutEvent(QFocusEvent* event) {
    PlainButton::focusOutEvent(event);
    m_rings->update();
}

} // namespace morvaint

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
constexpr qreal ringRadius = 6;
constexpr qreal ringWidth = 3;

// The outline laid over the board, drawn inside its edge so nothing is cut.
class Ring : public QWidget {
public:
    Ring(const ThemeTile* tile, QWidget* parent) : QWidget(parent), m_tile(tile) {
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
        const qreal inset = ringWidth / 2;
        painter.strokePath(continuousRoundedRect(
                               QRectF(rect()).adjusted(inset, inset, -inset, -inset), ringRadius),
                           QPen(color, ringWidth));
    }

private:
    const ThemeTile* m_tile;
};

} // namespace

ThemeTile::ThemeTile(BoardTheme theme, QWidget* parent)
    : PlainButton(parent), m_theme(std::move(theme)), m_board(new BoardView(this)),
      m_ring(new Ring(this, m_board)),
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
    m_ring->setGeometry(0, 0, boardSide, boardSide);
    m_name->setWordWrap(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_board, 0, Qt::AlignHCenter);
    column->addWidget(m_name, 0, Qt::AlignHCenter);
}

void ThemeTile::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    m_name->setColor(selected ? Color::gold() : Color::paperDim());
    m_ring->update();
}

QColor ThemeTile::ringColor() const {
    return m_selected ? Color::gold() : QColor(Qt::transparent);
}

} // namespace morvaint

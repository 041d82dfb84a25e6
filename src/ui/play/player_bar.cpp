/*
 * Arranges one player's row and passes each value on to the child widget that shows it. Apart from
 * the thinking flag the bar keeps no values itself: its getters read the name, symbol, pieces and
 * lead back from the children. The pieces and the lead go through a single setter of the captured
 * row, so each of the bar's two setters hands over the other's current value unchanged. The
 * children repaint the symbol and the captured row only when a value really differs.
 */
#include "ui/play/player_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/board/piece_images.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/spinner.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr int avatarSide = 32;
constexpr int pieceSide = 16;
constexpr int pieceStep = 12; // pieces overlap by 4
constexpr int advantageGap = 8;

} // namespace

// The player's symbol on a small raised tile.
class PlayerBar::Avatar : public QWidget {
public:
    explicit Avatar(QWidget* parent) : QWidget(parent) {
        setFixedSize(avatarSide, avatarSide);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void setSymbol(const QString& symbol) {
        if (symbol != m_symbol) {
            m_symbol = symbol;
            update();
        }
    }
    [[nodiscard]] const QString& symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRoundedRect(QRectF(rect()), 8), Color::inkRaised());
        Symbols::paint(painter, QRectF(rect()), m_symbol, Color::paper(), 15);
    }

private:
    QString m_symbol;
};

// The taken pieces, overlapping, then "+N" when this player leads.
class PlayerBar::CapturedRow : public QWidget {
public:
    explicit CapturedRow(QWidget* parent) : QWidget(parent) {
        // A fixed height keeps the row's space while nothing has been taken, so the name doesn't
        // shift at the first capture.
        setFixedHeight(pieceSide);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TranslucentBackground);
        // Kept as a member so that sizeHint measures the lead with the same font that paintEvent
        // draws it in.
        m_font = TextLook(TextStyle::caption2).bold().font();
    }
    // The pieces are taken by value: setAdvantage passes this row's own m_pieces, and the copy
    // keeps the move below from moving the vector into itself. Both values affect the width, so
    // the layout is told as well as the painter.
    void set(std::vector<Piece> pieces, int advantage) {
        if (pieces == m_pieces && advantage == m_advantage) {
            return;
        }
        m_pieces = std::move(pieces);
        m_advantage = advantage;
        updateGeometry();
        update();
    }
    [[nodiscard]] const std::vector<Piece>& pieces() const { return m_pieces; }
    [[nodiscard]] int advantage() const { return m_advantage; }
    // A lead of zero or below gives an empty text, so the trailing player's row shows no number
    // and reserves no room for one.
    [[nodiscard]] QString advantageText() const {
        return m_advantage >= 1 ? QStringLiteral("+") + QString::number(m_advantage) : QString();
    }
    [[nodiscard]] QSize sizeHint() const override {
        int width = piecesWidth();
        if (!advantageText().isEmpty()) {
            width += advantageGap + QFontMetrics(m_font).horizontalAdvance(advantageText());
        }
        return {width, pieceSide};
    }
    // The same as the hint, so a layout that honours minimum sizes doesn't squeeze the row and cut
    // off pieces or the lead.
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        int x = 0;
        // Drawn in the given order, each piece over the right edge of the one before; sorting is
        // left to the caller.
        for (const Piece& piece : m_pieces) {
            m_images.paint(painter, QRectF(x, 0, pieceSide, pieceSide), piece);
            x += pieceStep;
        }
        const QString text = advantageText();
        if (!text.isEmpty()) {
            painter.setFont(m_font);
            painter.setPen(Color::paperDim());
            // The rectangle is as wide as the whole row, more than remains after the pieces, so it
            // doesn't clip the text; left alignment sets where the text starts.
            painter.drawText(QRectF(piecesWidth() + advantageGap, 0, width(), pieceSide),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }

private:
    // Every piece but the last takes one step and the last its full side: three pieces need 2 * 12
    // + 16 = 40 pixels. None is a case of its own, since the formula would give 4.
    [[nodiscard]] int piecesWidth() const {
        const int count = static_cast<int>(m_pieces.size());
        return count == 0 ? 0 : (count - 1) * pieceStep + pieceSide;
    }

    std::vector<Piece> m_pieces;
    int m_advantage = 0;
    QFont m_font;
    mutable PieceImages m_images;
};

// The spinner is created inside m_thinkingRow, so the header has to declare that member before
// m_spinner; members are initialized in declaration order.
PlayerBar::PlayerBar(QWidget* parent)
    : QWidget(parent), m_avatar(new Avatar(this)),
      m_name(new TextLabel(QString(), TextLook(TextStyle::subheadline).semibold(), this)),
      m_captured(new CapturedRow(this)), m_thinkingRow(new QWidget(this)),
      m_spinner(new Spinner(12, m_thinkingRow)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_name->setWordWrap(false);
    column->addWidget(m_name);
    column->addWidget(m_captured);
    row->addLayout(column);
    row->addStretch(1);

    auto* thinking = new QHBoxLayout(m_thinkingRow);
    thinking->setContentsMargins(0, 0, 0, 0);
    thinking->setSpacing(6);
    thinking->addWidget(m_spinner);
    auto* label = new TextLabel(QStringLiteral("thinking"),
                                TextLook(TextStyle::caption, Color::paperDim()), m_thinkingRow);
    label->setWordWrap(false);
    thinking->addWidget(label);
    row->addWidget(m_thinkingRow, 0, Qt::AlignVCenter);
    // Has to match m_thinking, which starts false: setThinking(false) sees no change and would not
    // hide the row.
    m_thinkingRow->setVisible(false);
}

void PlayerBar::setName(const QString& name) {
    m_name->setPlainText(name);
}

void PlayerBar::setSymbol(const QString& symbol) {
    m_avatar->setSymbol(symbol);
}

void PlayerBar::setCaptured(const std::vector<Piece>& captured) {
    m_captured->set(captured, m_captured->advantage());
}

void PlayerBar::setThinking(bool thinking) {
    if (thinking != m_thinking) {
        m_thinking = thinking;
        m_thinkingRow->setVisible(thinking);
    }
}

void PlayerBar::setAdvantage(int advantage) {
    m_captured->set(m_captured->pieces(), advantage);
}

QString PlayerBar::name() const {
    return m_name->plainText();
}

QString PlayerBar::symbol() const {
    return m_avatar->symbol();
}

const std::vector<Piece>& PlayerBar::captured() const {
    return m_captured->pieces();
}

int PlayerBar::advantage() const {
    return m_captured->advantage();
}

QString PlayerBar::advantageText() const {
    return m_captured->advantageText();
}

int PlayerBar::capturedRowHeight() const {
    return m_captured->height();
}

} // namespace morvaint

/*
 * Turns a game's move history into a row of capsules, one for each ply. chipsFor() derives plain
 * Chip values from the history and the qualities, and setMoves() brings the existing views in line
 * with them, so that a position in m_chips is also the ply index. A view redraws itself when its
 * value differs from the one it holds. If the number of moves has changed while the strip is
 * visible, an eased scroll to the end follows on a later turn of the event loop, once the layout
 * can know the new width.
 */
#include "ui/play/move_strip.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"
#include "ui/play/quality_style.h"

namespace morvaint {

namespace {
constexpr int stripHeight = 32;
constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 5;
// Used both in measuring and in painting a chip; the two must agree or the text no longer fits its
// capsule.
constexpr int partGap = 3;
constexpr int scrollMilliseconds = 350;
} // namespace

// One move: number, SAN and mark on a raised capsule. A label to assistive
// technology, which reads it as its move and the mark's meaning ("1. e4,
// best"): the drawn signs alone would read as "black star".
class MoveStrip::ChipView : public QLabel {
public:
    explicit ChipView(QWidget* parent) : QLabel(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        // The chip is held at its size hint, so sizeHint() has to account for everything
        // paintEvent() draws.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_font = TextLook(TextStyle::footnote).monospaced().font();
        // The marks are not in the monospaced face; they take the UI face,
        // in the chip's own regular weight.
        m_markFont = TextLook(TextStyle::footnote).font();
    }
    void set(const Chip& chip) {
        if (chip == m_chip) {
            return;
        }
        m_chip = chip;
        setAccessibleName(spokenText(chip));
        // A new value can change the width, hence the geometry request; the repaint is asked for
        // separately because the width may also stay the same.
        updateGeometry();
        update();
    }
    [[nodiscard]] const Chip& chip() const { return m_chip; }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(m_font);
        // Adds up the parts as they are painted. With a number 14 wide, a SAN 14 wide and a mark 8
        // wide the width is 14 + (14 + 3) + (8 + 3) + 2 * 8 = 58.
        int width = metrics.horizontalAdvance(m_chip.san);
        if (!m_chip.number.isEmpty()) {
            width += metrics.horizontalAdvance(m_chip.number) + partGap;
        }
        if (m_chip.mark) {
            width += QFontMetrics(m_markFont).horizontalAdvance(QualityStyle::mark(*m_chip.mark)) +
                     partGap;
        }
        return {width + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(capsule(QRectF(rect())), Color::inkRaised());
        int x = horizontalPadding;
        // Draws one part at x and moves x past it and the gap. For widths 14, 14 and 8 the parts
        // start at 8, 25 and 42, and the last ends at 50, which leaves the padding of 8. An empty
        // part leaves x alone, so a chip without a number starts with its SAN at the padding.
        const auto draw = [&](const QString& text, const QFont& font, const QColor& color) {
            if (text.isEmpty()) {
                return;
            }
            const int advance = QFontMetrics(font).horizontalAdvance(text);
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(QRect(x, 0, advance, height()), Qt::AlignLeft | Qt::AlignVCenter,
                             text);
            x += advance + partGap;
        };
        draw(m_chip.number, m_font, Color::paperDim());
        draw(m_chip.san, m_font, Color::paper());
        if (m_chip.mark) {
            draw(QualityStyle::mark(*m_chip.mark), m_markFont, QualityStyle::color(*m_chip.mark));
        }
    }

private:
    Chip m_chip;
    QFont m_font;
    QFont m_markFont;
};

MoveStrip::MoveStrip(QWidget* parent)
    : HorizontalStrip(6, parent),
      m_scroll(new QPropertyAnimation(horizontalScrollBar(), "value", this)) {
    setFixedHeight(stripHeight);
    m_scroll->setDuration(scrollMilliseconds);
    m_scroll->setEasingCurve(QEasingCurve::InOutQuad);
}

QString MoveStrip::spokenText(const Chip& chip) {
    // Without a number the text begins with the SAN itself, with no leading space.
    QString text = chip.number.isEmpty() ? chip.san : chip.number + QLatin1Char(' ') + chip.san;
    if (chip.mark) {
        text += QStringLiteral(", ") + QualityStyle::label(*chip.mark).toLower();
    }
    return text;
}

std::vector<MoveStrip::Chip> MoveStrip::chipsFor(const std::vector<PlayedMove>& history,
                                                 const Qualities& qualities) {
    std::vector<Chip> chips;
    chips.reserve(history.size());
    for (std::size_t ply = 0; ply < history.size(); ++ply) {
        const PlayedMove& played = history[ply];
        const bool white = played.before.sideToMove == Side::white;
        Chip chip;
        // White's moves carry the number, and so does the first ply when Black makes it. A history
        // that starts with Black at move 12 gives "12…" and then "13." for White's reply; further
        // Black moves have none.
        if (white || ply == 0) {
            chip.number = QString::number(played.before.fullmoveNumber) +
                          (white ? QStringLiteral(".") : QStringLiteral("\u2026"));
        }
        chip.san = QString::fromStdString(played.san);
        const auto quality = qualities.find(static_cast<int>(ply));
        // Qualities are looked up by ply index. A ply without an entry and one judged good both
        // stay unmarked.
        if (quality != qualities.end() && quality->second != MoveQuality::good) {
            chip.mark = quality->second;
        }
        chips.push_back(std::move(chip));
    }
    return chips;
}

void MoveStrip::setMoves(const std::vector<PlayedMove>& history, const Qualities& qualities) {
    const std::vector<Chip> wanted = chipsFor(history, qualities);
    const bool countChanged = wanted.size() != m_chips.size();
    // Chips are kept and updated in place; only the tail is added or removed.
    while (m_chips.size() > wanted.size()) {
        // Going from five moves to three deletes the last two views and leaves the first three in
        // place.
        delete m_chips.back();
        m_chips.pop_back();
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // The loop above left no more views than wanted, so an index past the end is exactly the
        // next one to append.
        if (i == m_chips.size()) {
            auto* chip = new ChipView(widget());
            add(chip);
            // Shown now, not on the layout's later turn, so the row's width
            // already counts it when the strip scrolls to the end.
            chip->show();
            m_chips.push_back(chip);
        }
        // Runs for old chips too, because a quality may arrive for a move already shown; unchanged
        // chips return at once.
        m_chips[i]->set(wanted[i]);
    }
    // A change of marks alone does not scroll, so the user's place in the strip is kept.
    if (countChanged && isVisible()) {
        // After the layout has taken the new chips in.
        QTimer::singleShot(0, this, &MoveStrip::scrollToEnd);
    }
}

std::vector<MoveStrip::Chip> MoveStrip::chips() const {
    std::vector<Chip> list;
    for (const ChipView* chip : m_chips) {
        list.push_back(chip->chip());
    }
    return list;
}

QWidget* MoveStrip::chipAt(int index) const {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
    // and throws as well.
    return m_chips.at(static_cast<std::size_t>(index));
}

QStringList MoveStrip::chipTexts() const {
    QStringList texts;
    for (const Chip& chip : chips()) {
        QStringList parts;
        if (!chip.number.isEmpty()) {
            parts << chip.number;
        }
        parts << chip.san;
        if (chip.mark) {
            // Gives the drawn sign, where spokenText() gives the quality's label in words.
            parts << QualityStyle::mark(*chip.mark);
        }
        texts << parts.join(QLatin1Char(' '));
    }
    return texts;
}

void MoveStrip::scrollToEnd() {
    // The row's new width reaches the scroll bar through the layout requests.
    QCoreApplication::sendPostedEvents(widget(), QEvent::LayoutRequest);
    // The inner widget's requests are delivered before the strip's own, and both before the
    // maximum is read; otherwise the scroll could aim at the old end.
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    QScrollBar* bar = horizontalScrollBar();
    m_scroll->stop();
    // Starting from the current value lets a scroll that interrupts another go on from where the
    // bar stands.
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(bar->maximum());
    m_scroll->start();
}

} // namespace morvaint

/*
 * Draws one stage of the path in two halves: child labels laid out in a row, and a stone column
 * painted by hand to the left of them. The constructor and setState() both end in apply(), which
 * brings the labels and the minimum height in line with m_state and asks for a repaint. Colours,
 * symbol, halo and connector are not stored: paintEvent() derives them from m_state each time it
 * runs.
 */
#include "ui/journey/stage_stone.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/journey/progress_ring.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {
constexpr qreal stageRingWidth = 3;
constexpr qreal haloWidth = 2;
constexpr qreal symbolSize = 20;
constexpr int connectorWidth = 2;
} // namespace

StageStone::StageStone(Stage stage, StoneState state, QWidget* parent)
    : QWidget(parent), m_stage(std::move(stage)),
      m_zenName(new TextLabel(QString::fromStdString(m_stage.zenName),
                              TextLook(TextStyle::title3).serif().semibold())),
      m_here(new TextLabel(tr("You are here"),
                           TextLook(TextStyle::caption, Color::gold()).semibold())),
      m_chevron(new SymbolView(QStringLiteral("chevron.right"), pixelSize(TextStyle::body),
                               Color::paperDim())) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    text->setContentsMargins(0, 6, 0, 0);
    text->addWidget(
        new TextLabel(tr("STAGE %1").arg(m_stage.id),
                      TextLook(TextStyle::caption2, Color::paperDim()).bold().tracked(1.5)));
    text->addWidget(m_zenName);
    text->addWidget(new TextLabel(QString::fromStdString(m_stage.plainName),
                                  TextLook(TextStyle::subheadline, Color::paperDim())));
    text->addSpacing(2);
    text->addWidget(m_here);
    text->addStretch(1);

    auto* chevronColumn = new QVBoxLayout;
    chevronColumn->setContentsMargins(0, 22, 0, 0);
    chevronColumn->addWidget(m_chevron);
    chevronColumn->addStretch(1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(haloRoom, haloRoom, 0, 0);
    row->setSpacing(16);
    // The stone column is painted; this keeps its place in the row (a box
    // layout adds no spacing beside a spacer, so the gap is part of it).
    row->addSpacing(stoneSide + 16);
    row->addLayout(text, 1);
    row->addLayout(chevronColumn);

    // Set directly, not through setState(), which would return early for a state equal to the
    // default one and leave the labels and the height as they were built.
    m_state = state;
    apply();
}

void StageStone::setState(const StoneState& state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    apply();
}

void StageStone::apply() {
    m_zenName->setColor(m_state.unlocked ? Color::paper() : Color::paperDim());
    // A won trial hides this label, while the halo depends on `current` alone and stays.
    m_here->setVisible(m_state.current && !m_state.sealed);
    m_chevron->setVisible(m_state.unlocked);
    // The row layout knows nothing of the painted column, so its height is reserved here: 6 + 56 +
    // 44 = 106 with a connector, 6 + 56 = 62 for the last stone.
    const int column = stoneSide + (m_state.isLast ? 0 : connectorLength);
    setMinimumHeight(haloRoom + column);
    updateGeometry();
    update();
}

QString StageStone::symbol() const {
    // Locked is tested first, so a stage that is both locked and sealed shows the lock.
    if (!m_state.unlocked) {
        return QStringLiteral("lock.fill");
    }
    if (m_state.sealed) {
        return QStringLiteral("seal.fill");
    }
    return QString::fromStdString(m_stage.symbol);
}

QColor StageStone::symbolColor() const {
    if (m_state.sealed) {
        return Color::gold();
    }
    return m_state.unlocked ? Color::paper() : Color::withOpacity(Color::paperDim(), 0.5);
}

QColor StageStone::stoneColor() const {
    return m_state.unlocked ? Color::card() : Color::inkRaised();
}

QColor StageStone::ringColor() const {
    return m_state.sealed ? Color::gold() : Color::sage();
}

QRectF StageStone::stoneRect() const {
    return {haloRoom, haloRoom, stoneSide, stoneSide};
}

QPainterPath StageStone::focusOutline() const {
    // The radius is 66 / 2 = 33 with the halo and 56 / 2 = 28 without it, plus the ring's outset.
    const qreal radius = (showsHalo() ? haloSide : stoneSide) / 2.0 + focusRingOutset();
    QPainterPath outline;
    outline.addEllipse(stoneRect().center(), radius, radius);
    return outline;
}

void StageStone::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF stone = stoneRect();

    if (showsConnector()) {
        painter.fillRect(QRectF(stone.center().x() - connectorWidth / 2.0, stone.bottom(),
                                connectorWidth, connectorLength),
                         Color::hairline());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(stoneColor());
    painter.drawEllipse(stone);
    // The arc's pen is centred on the stone's edge, so half its width of 3 reaches outside the
    // disc.
    paintProgressArc(painter, stone, m_state.fraction, stageRingWidth, ringColor());
    Symbols::paint(painter, stone, symbol(), symbolColor(), symbolSize);
    if (showsHalo()) {
        // Negative, so adjusted() grows the box: (56 - 66) / 2 + 1 = -4 gives a circle 64 across,
        // and the pen of 2 centred on it ends at haloSide, 66.
        const qreal inset = (stoneSide - haloSide) / 2.0 + haloWidth / 2;
        painter.setPen(QPen(Color::gold(), haloWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(stone.adjusted(inset, inset, -inset, -inset));
    }
}

} // namespace morvaint

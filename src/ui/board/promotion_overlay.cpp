/*
 * Shows the four promotion pieces in a row over a dimmed board and reports the outcome by signal.
 * The constructor builds the row but only stores the target; the row gets its place in layoutRow,
 * which runs on each resize or when called directly. A click on a piece emits chosen, while a full
 * left click on the dimmer emits cancelled.
 */
#include "ui/board/promotion_overlay.h"

#include <array>

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "ui/board/piece_images.h"
#include "ui/kit/shapes.h"

namespace morvaint {

namespace {

constexpr std::array<PieceKind, 4> choices{PieceKind::queen, PieceKind::knight, PieceKind::rook,
                                           PieceKind::bishop};
constexpr qreal cornerRadius = 6;

// The white backing of the four buttons, clipped to a rounded rectangle.
class PromotionRow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRoundedRect(rect(), cornerRadius), QColor(255, 255, 255, 235));
    }
};

} // namespace

PromotionOverlay::PromotionOverlay(Side side, QPointF targetCentre, PieceImages& images,
                                   QWidget* parent)
    : QWidget(parent), m_row(new PromotionRow(this)), m_targetCentre(targetCentre) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(m_row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const PieceKind kind : choices) {
        // Each button keeps a reference to `images`, so the image store must outlive the overlay.
        auto* button = new PromotionButton(Piece{kind, side}, images, m_row);
        button->setAccessibleName(
            QStringLiteral("Promote to ") +
            QString::fromUtf8(name(kind).data(), static_cast<qsizetype>(name(kind).size())));
        connect(button, &QAbstractButton::clicked, this, [this, kind] { emit chosen(kind); });
        layout->addWidget(button);
    }
    auto* shadow = new QGraphicsDropShadowEffect(m_row);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 84));
    m_row->setGraphicsEffect(shadow);
}

void PromotionOverlay::layoutRow(QPointF targetCentre) {
    m_targetCentre = targetCentre;
    const qreal square = width() / 8.0;
    const qreal rowWidth = 4 * square;
    // Centred on the target's column, but kept inside the board so the row
    // never runs under the board's edge on the outer files.
    const qreal left = std::clamp(targetCentre.x() - rowWidth / 2, 0.0, width() - rowWidth);
    // The row sits on the side of the target that faces the middle of the board, half a square
    // away from it. On a board 400 wide a square is 50: a target centred at (25, 25) puts the
    // row's centre at y = 100, so it spans 75 to 125, and its left edge, -75 before clamping,
    // becomes 0.
    const qreal centreY = targetCentre.y() < 4 * square ? targetCentre.y() + 1.5 * square
                                                        : targetCentre.y() - 1.5 * square;
    m_row->setGeometry(QRectF(left, centreY - square / 2, rowWidth, square).toRect());
}

QRect PromotionOverlay::rowGeometry() const {
    return m_row->geometry();
}

void PromotionOverlay::resizeEvent(QResizeEvent*) {
    layoutRow(m_targetCentre);
}

void PromotionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRoundedRect(rect(), cornerRadius), QColor(0, 0, 0, 115));
}

void PromotionOverlay::mousePressEvent(QMouseEvent* event) {
    // Pressing another button overwrites the flag with false, so a right press during a held left
    // press calls off the cancel.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PromotionOverlay::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Cancelling needs both the press and the release on the dimmer; dragging off the overlay
    // before letting go leaves the choice open.
    if (m_pressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        m_pressed = false;
        emit cancelled();
    }
    m_pressed = false;
}

PromotionButton::PromotionButton(Piece piece, PieceImages& images, QWidget* parent)
    : QAbstractButton(parent), m_piece(piece), m_images(images) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
    // Chosen by a tap like every move on the board, never by a key.
    setFocusPolicy(Qt::NoFocus);
}

void PromotionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The piece needs a square, but rounding the row to whole pixels can leave a button slightly
    // oblong. A 53 by 50 button draws a 50-pixel piece starting at x = 1.5.
    const qreal side = std::min(width(), height());
    m_images.paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                   m_piece);
}

} // namespace morvaint

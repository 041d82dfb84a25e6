#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "chess/piece.h"

namespace morvaint {

class PieceImages;

// The open promotion choice over a board: a dimmer that cancels when tapped
// and a row of four pieces (queen, knight, rook, bishop) next to the target
// square. It covers the whole board, so the board beneath takes no input
// while it is open.
class PromotionOverlay : public QWidget {
    Q_OBJECT

public:
    // `targetCentre` is in the overlay's coordinates, which are the board's.
    PromotionOverlay(Side side, QPointF targetCentre, PieceImages& images, QWidget* parent);

    void layoutRow(QPointF targetCentre);
    [[nodiscard]] QRect rowGeometry() const;

signals:
    void chosen(morvaint::PieceKind kind);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_row;
    QPointF m_targetCentre;
    bool m_pressed = false;
};

// One piece of the choice, drawn on the row's white background.
class PromotionButton : public QAbstractButton {
    Q_OBJECT

public:
    PromotionButton(Piece piece, PieceImages& images, QWidget* parent);

    [[nodiscard]] Piece piece() const { return m_piece; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Piece m_piece;
    PieceImages& m_images;
};

} // namespace morvaint

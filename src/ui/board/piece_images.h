#pragma once

#include <array>
#include <memory>

#include <QHash>
#include <QPixmap>
#include <QRectF>

#include "chess/piece.h"

class QPainter;
class QSvgRenderer;

namespace morvaint {

// Draws the twelve bundled piece images ("wP" … "bK"). Each image is
// rendered from its vector art at the exact pixel size asked for and kept,
// so pieces are crisp at every board size and a redraw costs a blit. Each
// view that draws pieces owns one.
class PieceImages {
public:
    PieceImages();
    ~PieceImages();
    PieceImages(const PieceImages&) = delete;
    PieceImages& operator=(const PieceImages&) = delete;

    // The piece at `side` logical pixels for a device of `devicePixelRatio`.
    [[nodiscard]] QPixmap pixmap(const Piece& piece, qreal side, qreal devicePixelRatio);
    // Draws the piece filling `rect`, at the painter's device pixel ratio.
    void paint(QPainter& painter, const QRectF& rect, const Piece& piece);
    // The light rim around a black piece drawn `pixels` device pixels wide.
    [[nodiscard]] static qreal rimWidth(int pixels);
    // Whether every image loaded from the resources.
    [[nodiscard]] bool isComplete() const;

private:
    std::array<std::unique_ptr<QSvgRenderer>, 12> m_renderers;
    QHash<quint64, QPixmap> m_rendered;
};

} // namespace morvaint

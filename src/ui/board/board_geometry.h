#pragma once

#include <cmath>
#include <optional>

#include <QPointF>
#include <QRectF>

namespace morvaint {

// Where the 64 squares lie on a board of a given side, in board coordinates
// (origin at the board's top-left corner). Not flipped, a8 is at the top
// left and White at the bottom; flipped turns the board half round.
struct BoardGeometry {
    qreal side = 0;
    bool flipped = false;

    [[nodiscard]] qreal squareSize() const { return side / 8; }
    [[nodiscard]] int column(int square) const { return flipped ? 7 - square % 8 : square % 8; }
    [[nodiscard]] int row(int square) const { return flipped ? square / 8 : 7 - square / 8; }
    [[nodiscard]] QRectF rect(int square) const {
        const qreal s = squareSize();
        return {column(square) * s, row(square) * s, s, s};
    }
    [[nodiscard]] QPointF centre(int square) const { return rect(square).center(); }
    // The square under a point; none off the board (left and above included).
    [[nodiscard]] std::optional<int> square(QPointF point) const {
        const qreal s = squareSize();
        if (s <= 0) {
            return std::nullopt;
        }
        const auto column = static_cast<int>(std::floor(point.x() / s));
        const auto row = static_cast<int>(std::floor(point.y() / s));
        if (column < 0 || column > 7 || row < 0 || row > 7) {
            return std::nullopt;
        }
        return (flipped ? 7 - column : column) + (flipped ? row : 7 - row) * 8;
    }
};

} // namespace morvaint

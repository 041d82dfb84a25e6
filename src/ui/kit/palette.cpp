/*
 * Defines the interface colours as floating-point channels from 0 to 1, with helpers that fade a
 * colour or write it for a style sheet.
 */
#include "ui/kit/palette.h"

namespace morvaint::Color {

namespace {

QColor rgb(qreal red, qreal green, qreal blue, qreal alpha = 1.0) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                            static_cast<float>(blue), static_cast<float>(alpha));
}

} // namespace

QColor ink() {
    return rgb(0.075, 0.082, 0.098);
}
QColor inkRaised() {
    return rgb(0.115, 0.123, 0.142);
}
QColor card() {
    return rgb(0.15, 0.16, 0.182);
}
QColor hairline() {
    return rgb(1.0, 1.0, 1.0, 0.08);
}
QColor paper() {
    return rgb(0.93, 0.90, 0.82);
}
QColor paperDim() {
    return rgb(0.93, 0.90, 0.82, 0.62);
}
QColor sage() {
    return rgb(0.545, 0.69, 0.494);
}
QColor gold() {
    return rgb(0.86, 0.71, 0.42);
}
QColor ember() {
    return rgb(0.86, 0.38, 0.30);
}
QColor mist() {
    return rgb(0.55, 0.66, 0.75);
}

// Works on its own copy and scales the alpha already there: paperDim at 0.7 becomes 0.62 * 0.7,
// about 0.43.
QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// Red, green and blue are written as 0 to 255 but alpha as a fraction, so hairline gives
// "rgba(255,255,255,0.080)".
QString styleSheet(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

} // namespace morvaint::Color

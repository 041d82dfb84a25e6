/*
 * Gives each move quality its texts, converted from the engine's UTF-8 views, and its colour.
 */
#include "ui/play/quality_style.h"

#include "ui/kit/palette.h"

namespace morvaint::QualityStyle {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString mark(MoveQuality quality) {
    return fromView(symbol(quality));
}

QString label(MoveQuality quality) {
    // Qualified because a plain call would also find the function being defined here.
    return fromView(morvaint::label(quality));
}

QColor color(MoveQuality quality) {
    switch (quality) {
    case MoveQuality::best:
        return Color::gold();
    case MoveQuality::good:
        return Color::sage();
    case MoveQuality::inaccuracy:
        return QColor::fromRgbF(0.92f, 0.78f, 0.35f);
    case MoveQuality::mistake:
        return QColor::fromRgbF(0.93f, 0.55f, 0.25f);
    case MoveQuality::blunder:
        return Color::ember();
    }
    // Reached only by a value outside the enumerators above.
    return Color::paper();
}

} // namespace morvaint::QualityStyle

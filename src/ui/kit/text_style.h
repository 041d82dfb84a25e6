#pragma once

#include <QFont>
#include <QString>

namespace morvaint {

// The named text styles every screen uses, sized in logical pixels, in one
// of three designs. The faces are bundled with the application, so text looks
// the same whatever fonts the desktop has installed.
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2,
};

enum class FontDesign { standard, serif, monospaced };

[[nodiscard]] int pixelSize(TextStyle style);
// In the style's own weight: semibold for the headline, else regular. For
// italics, call setItalic on the result.
[[nodiscard]] QFont textFont(TextStyle style, FontDesign design = FontDesign::standard);
[[nodiscard]] QFont textFont(TextStyle style, QFont::Weight weight,
                             FontDesign design = FontDesign::standard);
// An explicit size, for the places that give one ("the system font at 15").
[[nodiscard]] QFont textFont(qreal pixelSize, QFont::Weight weight = QFont::Normal,
                             FontDesign design = FontDesign::standard);

// Registers the bundled faces once and makes body text the application's
// default font. Call after the QGuiApplication exists; `textFont` registers the faces on first use.
void loadBundledFonts();
// The family the bundled faces of a design were registered under.
[[nodiscard]] QString fontFamily(FontDesign design);
[[nodiscard]] QString symbolFontFamily();

} // namespace morvaint

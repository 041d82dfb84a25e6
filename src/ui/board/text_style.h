#pragma once

#include <optional>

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

struct FontOptions {
    // Absent: the style's own weight (semibold for the headline, else regular).
    std::optional<QFont::Weight> weight;
    FontDesign design = FontDesign::standard;
    bool italic = false;
};

[[nodiscard]] int pixelSize(TextStyle style);
[[nodiscard]] QFont textFont(TextStyle style, FontOptions options = {});
// The system font at an explicit size, for the places that give one.
[[nodiscard]] QFont textFont(qreal pixelSize, FontOptions options = {});

// Registers the bundled faces once and makes body text the application's
// default font. Call after the QGuiApplication exists; `textFont` registers the faces on first use.
void loadBundledFonts();
// The family the bundled faces of a design were registered under.
[[nodiscard]] QString fontFamily(FontDesign design);
[[nodiscard]] QString symbolFontFamily();

} // namespace morvaint

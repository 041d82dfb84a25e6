/*
 * Turns a named style or an explicit size, plus a design, into a QFont. Every textFont overload
 * ends in the one that takes a pixel size, which asks fontFamily() for the family. The first such
 * request runs families(), which registers the font files and keeps the family names for the rest
 * of the run. Registration uses QFontDatabase, so a QGuiApplication must exist before the first
 * font is built.
 */
#include "ui/kit/text_style.h"

#include <array>

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>

namespace morvaint {

namespace {

struct Families {
    QString standard;
    QString serif;
    QString monospaced;
    QString symbols;
};

// Every file under :/fonts/<design>/ is registered; the first family name a
// directory yields is that design's family.
QString registerDirectory(const QString& directory, const QString& fallback) {
    QString family;
    QDirIterator files(QStringLiteral(":/fonts/") + directory, QDir::Files);
    while (files.hasNext()) {
        const int id = QFontDatabase::addApplicationFont(files.next());
        const QStringList names = QFontDatabase::applicationFontFamilies(id);
        // Only the first name found is kept. A file that can't be loaded yields no names and is
        // passed over, so the fallback is returned only when no file in the directory gave one.
        if (family.isEmpty() && !names.isEmpty()) {
            family = names.front();
        }
    }
    return family.isEmpty() ? fallback : family;
}

const Families& families() {
    static const Families loaded = [] {
        Families f;
        f.standard = registerDirectory(QStringLiteral("standard"), QStringLiteral("Sans Serif"));
        f.serif = registerDirectory(QStringLiteral("serif"), QStringLiteral("Serif"));
        f.monospaced = registerDirectory(QStringLiteral("monospaced"), QStringLiteral("Monospace"));
        // There is no fallback here: without a symbol font, symbolFontFamily() returns an empty
        // string.
        f.symbols = registerDirectory(QStringLiteral("symbols"), QString());
        return f;
    }();
    return loaded;
}

QFont::Weight defaultWeight(TextStyle style) {
    return style == TextStyle::headline ? QFont::DemiBold : QFont::Normal;
}

} // namespace

int pixelSize(TextStyle style) {
    switch (style) {
    case TextStyle::largeTitle:
        return 26;
    case TextStyle::title:
        return 22;
    case TextStyle::title2:
        return 17;
    case TextStyle::title3:
        return 15;
    case TextStyle::headline:
    case TextStyle::body:
        return 13;
    case TextStyle::callout:
        return 12;
    case TextStyle::subheadline:
        return 11;
    case TextStyle::footnote:
    case TextStyle::caption:
    case TextStyle::caption2:
        return 10;
    }
    return 13;
}

QFont textFont(TextStyle style, FontDesign design) {
    return textFont(pixelSize(style), defaultWeight(style), design);
}

QFont textFont(TextStyle style, QFont::Weight weight, FontDesign design) {
    return textFont(pixelSize(style), weight, design);
}

QFont textFont(qreal pixelSize, QFont::Weight weight, FontDesign design) {
    QFont result(fontFamily(design));
    // QFont rejects a pixel size of zero or less, so 0.3, which rounds to 0, becomes 1; 12.5
    // becomes 13.
    result.setPixelSize(qMax(1, qRound(pixelSize)));
    result.setWeight(weight);
    if (design == FontDesign::monospaced) {
        result.setStyleHint(QFont::Monospace);
    }
    return result;
}

void loadBundledFonts() {
    static const bool applied = [] {
        // A default font can only be set on a GUI application. Under a plain QCoreApplication this
        // step is skipped, and no font is registered by this call.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
            QGuiApplication::setFont(textFont(TextStyle::body));
        }
        return true;
    }();
    (void)applied;
}

QString fontFamily(FontDesign design) {
    switch (design) {
    case FontDesign::serif:
        return families().serif;
    case FontDesign::monospaced:
        return families().monospaced;
    case FontDesign::standard:
        break;
    }
    return families().standard;
}

QString symbolFontFamily() {
    return families().symbols;
}

} // namespace morvaint

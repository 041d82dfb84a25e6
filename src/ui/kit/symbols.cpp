/*
 * Turns a symbol name into an image, either a glyph of the icon font or a shape drawn with the
 * painter. A lookup in one static table decides which, and painting, pixmaps, icons and the widget
 * all go through the same paint function. The size comes from one rule as well, so a widget's size
 * hint and the square painted in it agree. The code keeps no state outside the table and the
 * widget's own name, size and colour.
 */
#include "ui/kit/symbols.h"

#include <cmath>
#include <numbers>
#include <variant>

#include <QPainter>
#include <QPainterPath>

#include "ui/kit/text_style.h"

namespace morvaint {

namespace {

enum class DrawnSymbol { dashedCircle, dottedCircle, waves, leftHalfCircle };

// The alternative held by the variant tells the painting code which way to go: a code point goes
// to the icon font, a DrawnSymbol to paintDrawn.
struct Entry {
    const char16_t* name;
    std::variant<char32_t, DrawnSymbol> image;
};

// Platform symbol name → Material Design Icons glyph (the icon's name in
// the font's own table follows each code point).
constexpr Entry table[] = {
    // tabs
    {u"point.topright.arrow.triangle.backward.to.point.bottomleft.scurvepath",
     U'\xF559'},                            // vector-curve
    {u"checkerboard.rectangle", U'\xF13A'}, // checkerboard
    {u"puzzlepiece", U'\xF431'},            // puzzle
    {u"wind", U'\xF59D'},                   // weather-windy
    {u"gearshape", U'\xF493'},              // settings
    // stages
    {u"square.grid.3x3", U'\xF2C1'}, // grid
    {u"figure.walk", U'\xF583'},     // walk
    {u"bolt", U'\xF241'},            // flash
    {u"mountain.2", U'\xF2F5'},      // image-filter-hdr
    {u"leaf", U'\xF32A'},            // leaf
    {u"drop", U'\xF58C'},            // water
    {u"circle.dashed", DrawnSymbol::dashedCircle},
    {u"sparkles", U'\xF068'}, // auto-fix
    // providers
    {u"apple.intelligence", U'\xF322'},                // laptop: the model on this computer
    {u"bubble.left.and.text.bubble.right", U'\xF28C'}, // forum
    {u"asterisk", U'\xF382'},                          // multiplication
    {u"sparkle", U'\xF4CE'},                           // star
    {u"water.waves", DrawnSymbol::waves},
    // everything else the screens name
    {u"person.fill", U'\xF004'},         // account
    {u"cpu", U'\xF61A'},                 // chip
    {u"seal.fill", U'\xF47A'},           // seal
    {u"seal", U'\xF460'},                // ribbon
    {u"checkmark.seal.fill", U'\xF565'}, // verified
    {u"square.and.arrow.up", U'\xF497'}, // share-variant
    {u"play.fill", U'\xF40A'},           // play
    {u"play.circle", U'\xF40D'},         // play-circle-outline
    {u"circle.fill", U'\xF12F'},         // checkbox-blank-circle
    {u"circle", U'\xF130'},              // checkbox-blank-circle-outline
    {u"circle.lefthalf.filled", DrawnSymbol::leftHalfCircle},
    {u"circle.dotted", DrawnSymbol::dottedCircle},
    {u"largecircle.fill.circle", U'\xF43E'}, // radiobox-marked
    {u"arrow.up.circle.fill", U'\xF05F'},    // arrow-up-bold-circle
    {u"chevron.right", U'\xF142'},           // chevron-right
    {u"chevron.left", U'\xF141'},            // chevron-left
    {u"checkmark.circle.fill", U'\xF5E0'},   // check-circle
    {u"checkmark", U'\xF12C'},               // check
    {u"lightbulb", U'\xF336'},               // lightbulb-outline
    {u"arrow.counterclockwise", U'\xF459'},  // replay
    {u"arrow.uturn.backward", U'\xF54C'},    // undo
    {u"arrow.up.arrow.down", U'\xF4E2'},     // swap-vertical
    {u"flag", U'\xF23D'},                    // flag-outline
    {u"books.vertical", U'\xF0BB'},          // book-multiple
    {u"key", U'\xF30B'},                     // key-variant
    {u"info.circle", U'\xF2FD'},             // information-outline
    {u"lock.fill", U'\xF33E'},               // lock
};

// Scans the table for an exact, case-sensitive match; the first entry wins if a name occurs twice.
// The result points into static data, so it stays valid for the whole run, and is null for an
// unknown name.
const Entry* find(QStringView name) {
    for (const Entry& entry : table) {
        if (name == QStringView(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// The icon font's glyphs sit on a 24-unit grid with a 2-unit margin, so a
// glyph this much larger than the text matches the text's visual weight.
constexpr qreal glyphScale = 1.2;

// Works on the same 24-unit grid as the font's glyphs, so drawn shapes scale with their box and
// sit beside glyphs at a like size. A ring of radius 8.5 with a stroke 2 wide reaches 9.5 units
// from the centre, inside the 12 available.
void paintDrawn(QPainter& painter, const QRectF& box, DrawnSymbol symbol, const QColor& color) {
    const qreal unit = std::min(box.width(), box.height()) / 24.0;
    const QPointF centre = box.center();
    const qreal radius = 8.5 * unit;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (symbol) {
    case DrawnSymbol::dashedCircle: {
        QPen pen(color, 2.0 * unit, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        constexpr int dashes = 10;
        const qreal step = 360.0 / dashes;
        const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        for (int i = 0; i < dashes; ++i) {
            // With 10 dashes a step is 36 degrees: the first dash starts at 7.2 and spans 18,
            // which becomes 115 and 288 in Qt's sixteenths of a degree. The round caps add a unit
            // at each end, leaving about 0.7 of the 2.7-unit gap open.
            painter.drawArc(ring, qRound((i * step + step * 0.2) * 16), qRound(step * 0.5 * 16));
        }
        break;
    }
    case DrawnSymbol::dottedCircle: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        constexpr int dots = 12;
        for (int i = 0; i < dots; ++i) {
            const qreal angle = 2 * std::numbers::pi * i / dots;
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
            painter.drawEllipse(at, 1.15 * unit, 1.15 * unit);
        }
        break;
    }
    case DrawnSymbol::leftHalfCircle: {
        // A ring whose left half is filled, the middle ground of a draw.
        const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPainterPath half;
        half.moveTo(centre.x(), ring.top());
        // Starts at the top, where moveTo has already put the pen, and sweeps 180 degrees
        // counter-clockwise through the left side to the bottom. Closing the path then draws the
        // vertical edge.
        half.arcTo(ring, 90, 180);
        half.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(half);
        painter.setPen(QPen(color, 2.0 * unit));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
        break;
    }
    case DrawnSymbol::waves: {
        QPen pen(color, 2.0 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (int line = -1; line <= 1; ++line) {
            QPainterPath wave;
            const qreal y = centre.y() + line * 5.5 * unit;
            const qreal left = centre.x() - 9 * unit;
            wave.moveTo(left, y);
            for (int k = 0; k < 3; ++k) {
                const qreal x = left + k * 6 * unit;
                // Both control points coincide above the middle of the half period, giving a
                // symmetric crest. The curve reaches three quarters of their offset, so 2.5 units
                // make a crest 1.875 high; the second curve mirrors it as a trough.
                wave.cubicTo(x + 1.5 * unit, y - 2.5 * unit, x + 1.5 * unit, y - 2.5 * unit,
                             x + 3 * unit, y);
                wave.cubicTo(x + 4.5 * unit, y + 2.5 * unit, x + 4.5 * unit, y + 2.5 * unit,
                             x + 6 * unit, y);
            }
            painter.drawPath(wave);
        }
        break;
    }
    }
    painter.restore();
}

} // namespace

namespace Symbols {

// Gives no value both for an unknown name and for one drawn as a path; isKnown tells the two
// apart.
std::optional<char32_t> glyph(QStringView name) {
    const Entry* entry = find(name);
    if (entry == nullptr || !std::holds_alternative<char32_t>(entry->image)) {
        return std::nullopt;
    }
    return std::get<char32_t>(entry->image);
}

bool isKnown(QStringView name) {
    return find(name) != nullptr;
}

QStringList names() {
    QStringList all;
    for (const Entry& entry : table) {
        all << QString::fromUtf16(entry.name);
    }
    return all;
}

qreal extent(qreal pointSize) {
    // Rounded up to a whole number: 13 gives 15.6 and so 16, 17 gives 20.4 and so 21.
    return std::ceil(pointSize * glyphScale);
}

void paint(QPainter& painter, const QRectF& box, QStringView name, const QColor& color,
           qreal pointSize) {
    const Entry* entry = find(name);
    if (entry == nullptr) {
        return;
    }
    // The box supplies only the centre; the size comes from the point size, so a box smaller than
    // the extent is painted over its edges.
    const qreal side = extent(pointSize);
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    if (const auto* drawn = std::get_if<DrawnSymbol>(&entry->image)) {
        paintDrawn(painter, square, *drawn, color);
        return;
    }
    const char32_t codePoint = std::get<char32_t>(entry->image);
    QFont iconFont(symbolFontFamily());
    // QFont refuses a pixel size of zero or less, hence the floor of 1.
    iconFont.setPixelSize(qMax(1, qRound(side)));
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont);
    painter.setPen(color);
    // The count of 1 is needed because a lone code point has no terminating zero for fromUcs4 to
    // stop at.
    painter.drawText(square, Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
    painter.restore();
}

QPixmap pixmap(QStringView name, qreal pointSize, const QColor& color, qreal devicePixelRatio) {
    const qreal side = extent(pointSize);
    // The pixmap is allocated in device pixels, rounded up so that a fractional ratio cuts nothing
    // off: a side of 21 at ratio 1.5 needs 31.5 and gets 32. Once the ratio is set, the painter
    // below works in logical units.
    QPixmap result(QSize(qCeil(side * devicePixelRatio), qCeil(side * devicePixelRatio)));
    result.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined, so it must be cleared before the symbol is painted on
    // it.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(painter, QRectF(0, 0, side, side), name, color, pointSize);
    return result;
}

QIcon icon(QStringView name, const QColor& color) {
    QIcon result;
    // Each size is rendered at ratio 2 to stay sharp on dense screens: 13 becomes a 32-pixel
    // image, 34 an 82-pixel one. QIcon picks among them by the size asked for.
    for (const qreal size : {13.0, 17.0, 22.0, 34.0}) {
        result.addPixmap(pixmap(name, size, color, 2.0));
    }
    return result;
}

} // namespace Symbols

SymbolView::SymbolView(const QString& name, qreal pointSize, const QColor& color, QWidget* parent)
    : QWidget(parent), m_name(name), m_pointSize(pointSize), m_color(color) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

// A repaint is enough here, since the widget's size depends on the point size and not on the name.
void SymbolView::setSymbol(const QString& name) {
    if (name != m_name) {
        m_name = name;
        update();
    }
}

void SymbolView::setColor(const QColor& color) {
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void SymbolView::setPointSize(qreal pointSize) {
    if (pointSize != m_pointSize) {
        m_pointSize = pointSize;
        // The size policy is fixed, so the layout must ask for the size hint again or the widget
        // would keep its old square.
        updateGeometry();
        update();
    }
}

QSize SymbolView::sizeHint() const {
    const int side = qCeil(Symbols::extent(m_pointSize));
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Symbols::paint(painter, rect(), m_name, m_color, m_pointSize);
}

} // namespace morvaint

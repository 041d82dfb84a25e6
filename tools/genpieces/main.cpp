// genpieces <font file> <output directory>
//
// Writes wP.svg … bK.svg from the chess glyphs U+2654…U+265F of the given
// font. Each piece is the glyph's silhouette (its outermost contours) filled
// with the body colour, with the glyph itself filled over it in the line
// colour: white pieces get a light body under the outline glyph, black pieces
// a dark body whose inner details (the glyph's holes) show light. All twelve
// share one scale and one baseline so the set looks balanced on the board.

#include <array>
#include <cstdio>

#include <QFile>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRawFont>
#include <QTextStream>

namespace {

constexpr double viewSize = 100.0;
// The tallest piece fills this much of the square; the rest is air.
constexpr double tallestHeight = 84.0;
constexpr double baseline = 92.0;

struct Style {
    const char* body;
    const char* line;
    const char* stroke; // width of the hairline around the glyph's lines
};
constexpr Style whiteStyle{"#FAF7EF", "#23252A", "0.2"};
constexpr Style blackStyle{"#2A2C31", "#2A2C31", "0.8"};
constexpr const char* blackDetail = "#E6E0D0";
// How much of White's line weight is pared away, in view units.
constexpr double whiteParing = 0.6;

constexpr std::array<char, 6> kindLetters{'K', 'Q', 'R', 'B', 'N', 'P'};

QString number(double value) {
    return QString::number(value, 'f', 2);
}

QString svgPathData(const QPainterPath& path) {
    QString data;
    QTextStream out(&data);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0) {
                out << "Z";
            }
            out << "M" << number(e.x) << " " << number(e.y);
            break;
        case QPainterPath::LineToElement:
            out << "L" << number(e.x) << " " << number(e.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            out << "C" << number(e.x) << " " << number(e.y) << " " << number(c2.x) << " "
                << number(c2.y) << " " << number(end.x) << " " << number(end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (path.elementCount() > 0) {
        out << "Z";
    }
    return data;
}

QList<QPainterPath> subpaths(const QPainterPath& path) {
    QList<QPainterPath> result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            result.append(QPainterPath(QPointF(e.x, e.y)));
            break;
        case QPainterPath::LineToElement:
            result.back().lineTo(e.x, e.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            result.back().cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    for (QPainterPath& sub : result) {
        sub.closeSubpath();
    }
    return result;
}

// The contours no other contour encloses: together they are the piece's
// outline with every hole filled.
QPainterPath silhouette(const QPainterPath& glyph) {
    const QList<QPainterPath> parts = subpaths(glyph);
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QPointF probe = parts[i].elementAt(0);
        bool enclosed = false;
        for (qsizetype j = 0; j < parts.size() && !enclosed; ++j) {
            enclosed = j != i && parts[j].boundingRect().contains(parts[i].boundingRect()) &&
                       parts[j].toFillPolygon().containsPoint(probe, Qt::OddEvenFill);
        }
        if (!enclosed) {
            result.addPath(parts[i]);
        }
    }
    return result;
}

// The outline glyph's lines made lighter: each is pared back from the
// light side it borders by `amount`, and its outer edge stays where it is,
// so the piece keeps its size and shape.
QPainterPath thinned(const QPainterPath& glyph, const QPainterPath& body) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * whiteParing);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath light = body.subtracted(glyph);
    return glyph.subtracted(stroker.createStroke(light)).simplified();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: genpieces <font file> <output directory>\n");
        return 2;
    }
    const QRawFont font(QString::fromLocal8Bit(argv[1]), 1000);
    if (!font.isValid()) {
        std::fprintf(stderr, "genpieces: cannot read font %s\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);

    // glyphs[0] are the outline glyphs (White), glyphs[1] the solid ones.
    std::array<std::array<QPainterPath, 6>, 2> glyphs;
    double tallest = 0;
    for (int solid = 0; solid < 2; ++solid) {
        for (int k = 0; k < 6; ++k) {
            const char32_t codePoint = 0x2654 + static_cast<char32_t>(solid * 6 + k);
            const QList<quint32> index =
                font.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
            if (index.isEmpty() || index[0] == 0) {
                std::fprintf(stderr, "genpieces: the font has no chess glyphs\n");
                return 1;
            }
            glyphs[solid][k] = font.pathForGlyph(index[0]);
            tallest = std::max(tallest, glyphs[solid][k].boundingRect().height());
        }
    }
    const double scale = tallestHeight / tallest;

    for (int solid = 0; solid < 2; ++solid) {
        for (int k = 0; k < 6; ++k) {
            const QPainterPath& raw = glyphs[solid][k];
            const QRectF box = raw.boundingRect();
            QTransform placement;
            placement.translate(viewSize / 2 - box.center().x() * scale,
                                baseline - box.bottom() * scale);
            placement.scale(scale, scale);
            const QPainterPath glyph = placement.map(raw);
            const QPainterPath body = silhouette(glyph);

            const Style style = solid == 0 ? whiteStyle : blackStyle;
            QString svg;
            QTextStream out(&svg);
            out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">\n";
            // Under the glyph its silhouette: White's light body, or the light
            // that shows through Black's inner lines. Black's rim around the
            // outside is drawn by the board at the size it is shown.
            out << "<path fill=\"" << (solid == 0 ? style.body : blackDetail) << "\" d=\""
                << svgPathData(body) << "\"/>\n";
            // A hairline stroke in the line colour keeps the lines firm at
            // small sizes; White's is thinner, so the outlined set is not
            // heavier than the solid one.
            const QPainterPath lines = solid == 0 ? thinned(glyph, body) : glyph;
            out << "<path fill=\"" << style.line << "\" stroke=\"" << style.line
                << "\" stroke-width=\"" << style.stroke
                << "\" stroke-linejoin=\"round\" fill-rule=\""
                << (lines.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero") << "\" d=\""
                << svgPathData(lines) << "\"/>\n";
            out << "</svg>\n";
            out.flush();

            const QString name = QString(solid == 0 ? 'w' : 'b') + kindLetters[k];
            QFile file(outDir + "/" + name + ".svg");
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(svg.toUtf8()) < 0) {
                std::fprintf(stderr, "genpieces: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}

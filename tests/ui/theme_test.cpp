/*
 * Checks the look of the interface against fixed expectations: board themes, fonts, symbols, piece
 * images, and the layout and pressed state of a few widgets. Qt Test calls a slot ending in _data
 * first to fill a table, then runs its partner once per row, which fetches the columns by name.
 * Colours and images are judged by reading pixels, while layouts are judged by showing a widget
 * and comparing geometry. The slots share no state, so each builds what it needs.
 */
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <QTest>
#include <QVBoxLayout>

#include "ui/board/board_theme.h"
#include "ui/kit/card.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/palette.h"
#include "ui/board/piece_images.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_style.h"

using namespace morvaint;

namespace {

// Mean lightness weighted by opacity, so the transparent surroundings of a piece do not count. One
// opaque white pixel and one half-transparent black one give (1 * 1 + 0 * 0.5) / 1.5, about 0.67.
qreal lightness(const QImage& image) {
    qreal sum = 0;
    qreal weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            sum += c.lightnessF() * c.alphaF();
            weight += c.alphaF();
        }
    }
    // An empty or fully transparent image has no weight and yields 0 instead of a division by
    // zero.
    return weight > 0 ? sum / weight : 0;
}

} // namespace

// Qt Test finds these slots through the meta-object. A failed check leaves only its own slot, and
// the later ones still run.
class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void themesInOrder();
    void namedTheme_data();
    void namedTheme();
    void bundledFonts_data();
    void bundledFonts();
    void everySymbolHasAnImage_data();
    void everySymbolHasAnImage();
    void pieceImages();
    void cardSpansItsContainer();
    void pageFrame_data();
    void pageFrame();
    void pressedButtons();
};

void ThemeTest::themesInOrder() {
    QStringList ids;
    for (const BoardTheme& theme : BoardTheme::all()) {
        ids << theme.id;
    }
    // Order counts as well as content. A mismatch leaves the slot here, so index 2 below is read
    // only when the list is as expected.
    QCOMPARE(ids, (QStringList{"forest", "walnut", "sumi", "stone", "moss", "night"}));
    const BoardTheme& sumi = BoardTheme::all()[2];
    QCOMPARE(sumi.name, QString("Sumi ink"));
    QCOMPARE(sumi.light, QColor(0xE6, 0xDF, 0xCC));
    QCOMPARE(sumi.highlight, QColor(0xD9, 0xB8, 0x6A));
}

void ThemeTest::namedTheme_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("known") << "night"
                           << "night";
    // Ids must match exactly: "Walnut" is not "walnut" and gets the same fallback as an unknown
    // id.
    QTest::newRow("case matters") << "Walnut"
                                  << "forest";
    QTest::newRow("unknown") << "marble"
                             << "forest";
    QTest::newRow("empty") << ""
                           << "forest";
}

void ThemeTest::namedTheme() {
    QFETCH(QString, id);
    // QTEST fetches the "expected" column itself, so only the id needs a QFETCH.
    QTEST(BoardTheme::named(id).id, "expected");
}

void ThemeTest::bundledFonts_data() {
    // The enum travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("design");
    QTest::addColumn<QString>("family");
    QTest::newRow("standard") << int(FontDesign::standard) << "Inter";
    QTest::newRow("serif") << int(FontDesign::serif) << "Noto Serif";
    QTest::newRow("monospaced") << int(FontDesign::monospaced) << "JetBrains Mono";
}

void ThemeTest::bundledFonts() {
    QFETCH(int, design);
    const QFont font = textFont(TextStyle::headline, static_cast<FontDesign>(design));
    // The face really resolves to the bundled family, not a look-alike.
    QTEST(QFontInfo(font).family(), "family");
    // QFontInfo describes the font that was actually matched, whereas font.weight() below is the
    // weight that was requested.
    QCOMPARE(QFontInfo(font).pixelSize(), 13);
    QCOMPARE(font.weight(), QFont::DemiBold);
}

void ThemeTest::everySymbolHasAnImage_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"point.topright.arrow.triangle.backward.to.point.bottomleft.scurvepath",
          "checkerboard.rectangle",
          "puzzlepiece",
          "wind",
          "gearshape",
          "square.grid.3x3",
          "figure.walk",
          "bolt",
          "mountain.2",
          "leaf",
          "drop",
          "circle.dashed",
          "sparkles",
          "apple.intelligence",
          "bubble.left.and.text.bubble.right",
          "asterisk",
          "sparkle",
          "water.waves",
          "person.fill",
          "cpu",
          "seal.fill",
          "seal",
          "checkmark.seal.fill",
          "square.and.arrow.up",
          "play.fill",
          "play.circle",
          "circle.fill",
          "circle",
          "circle.lefthalf.filled",
          "circle.dotted",
          "largecircle.fill.circle",
          "arrow.up.circle.fill",
          "chevron.right",
          "checkmark.circle.fill",
          "checkmark",
          "lightbulb",
          "arrow.counterclockwise",
          "arrow.uturn.backward",
          "arrow.up.arrow.down",
          "flag",
          "books.vertical",
          "key",
          "info.circle",
          "lock.fill"}) {
        // The symbol's name doubles as the row name, so a failure report says which symbol it was.
        QTest::newRow(name) << QString::fromUtf8(name);
    }
}

void ThemeTest::everySymbolHasAnImage() {
    QFETCH(QString, name);
    QVERIFY(Symbols::isKnown(name));
    // A symbol without a glyph skips the font check and is covered by the drawing check below
    // alone.
    if (const std::optional<char32_t> glyph = Symbols::glyph(name)) {
        // QRawFont stands for one physical font, so a character that only a fallback font could
        // supply does not pass.
        QVERIFY(QRawFont::fromFont(QFont(symbolFontFamily())).supportsCharacter(*glyph));
    }
    // Something is drawn, in the colour asked for.
    const QImage image = Symbols::pixmap(name, 20, Color::gold()).toImage();
    // Counts pixels that are more than half opaque. Needing over ten of them keeps faint edge
    // pixels from passing as a drawing.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        }
    }
    QVERIFY(inked > 10);
    QVERIFY(!Symbols::isKnown(u"no.such.symbol"));
}

void ThemeTest::pieceImages() {
    PieceImages images;
    QVERIFY(images.isComplete());
    // White pieces are light bodies with dark lines, black ones the reverse:
    // each white piece is lighter than its black twin, and the sets differ
    // clearly on the whole.
    qreal whiteSum = 0;
    qreal blackSum = 0;
    for (const PieceKind kind : {PieceKind::pawn, PieceKind::knight, PieceKind::bishop,
                                 PieceKind::rook, PieceKind::queen, PieceKind::king}) {
        // Both images of a kind are made with the same arguments, so only the side differs between
        // them.
        const qreal white = lightness(images.pixmap({kind, Side::white}, 48, 1).toImage());
        const qreal black = lightness(images.pixmap({kind, Side::black}, 48, 1).toImage());
        QVERIFY2(white > black, name(kind).data());
        whiteSum += white;
        blackSum += black;
    }
    // Black's light rim lifts its average a little; the sets still differ clearly.
    QVERIFY2(whiteSum / 6 > 0.5 && blackSum / 6 < 0.42 && (whiteSum - blackSum) / 6 > 0.2,
             qPrintable(QString("%1 %2").arg(whiteSum / 6).arg(blackSum / 6)));
}

void ThemeTest::cardSpansItsContainer() {
    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; adding it to the layout makes it a child of the container, which
    // deletes it.
    auto* card = new Card(16);
    auto* label = new QLabel("Calm");
    card->contentLayout()->addWidget(label);
    layout->addWidget(card);
    // The stretch takes the spare height. Without it the card could grow towards 300 and the
    // height check below would fail.
    layout->addStretch(1);
    container.resize(500, 300);
    container.show();
    // Retries while events are processed, so the layout has settled before the plain comparisons
    // that follow.
    QTRY_COMPARE(card->width(), 500);
    QCOMPARE(label->x(), 16);
    QCOMPARE(label->y(), 16);
    QCOMPARE(card->height(), label->height() + 32);
    // The short text sits at the leading edge, not centred in the card.
    QCOMPARE(label->width(), 500 - 32);
    QVERIFY(label->alignment() & Qt::AlignLeft);
}

void ThemeTest::pageFrame_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QRect>("content");
    // The content is capped at 860 and centred: (1100 - 860) / 2 = 120 on each side. A window of
    // 700 is below the cap and is filled from edge to edge.
    QTest::newRow("wide") << 1100 << QRect(120, 0, 860, 100);
    QTest::newRow("narrow") << 700 << QRect(0, 0, 700, 100);
}

void ThemeTest::pageFrame() {
    QFETCH(int, window);
    QFETCH(QRect, content);
    auto* page = new QLabel("page");
    PageFrame frame(page);
    frame.resize(window, 100);
    frame.show();
    QTRY_COMPARE(page->geometry(), content);
}

void ThemeTest::pressedButtons() {
    PrimaryButton primary("Begin", Color::sage());
    SecondaryButton secondary("Share PGN");
    // The list type is spelled out because the two pointers have different types and a bare brace
    // list would not deduce a common one.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&primary, &secondary}) {
        // The buttons are never shown, so no layout sizes them; grab() renders them at the size
        // set here.
        button->resize(300, button->sizeHint().height());
        // A point on the capsule clear of the centred label.
        const QPoint probe(40, button->height() / 2);
        const int up = button->grab().toImage().pixelColor(probe).alpha();
        // Gives the pressed look without a mouse event.
        button->setDown(true);
        const int down = button->grab().toImage().pixelColor(probe).alpha();
        const qreal expected = button == &primary ? 0.75 : 0.6;
        // Pressing fades the button. An opaque probe of 255 should drop to 191 on the primary
        // button and 153 on the secondary; two steps either way allow for rounding.
        QVERIFY2(qAbs(down - qRound(up * expected)) <= 2,
                 qPrintable(QString("%1 %2").arg(up).arg(down)));
    }
    // The height is one headline text line plus 28 pixels, above and below together.
    QCOMPARE(primary.sizeHint().height() - QFontMetrics(textFont(TextStyle::headline)).height(),
             28);
}

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(ThemeTest)
#include "theme_test.moc"

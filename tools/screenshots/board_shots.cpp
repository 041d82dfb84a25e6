// The boards in every theme (a last move with a selection, legal marks and
// a hint arrow; a check; an open promotion choice), all of them on one
// sheet, a piece in mid-drag, small boards, and the shared widgets with
// every text style, the symbols and the pieces at several sizes.

#include "tools/screenshots/image_capture.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "chess/position.h"
#include "chess/square.h"
#include "ui/board/board_view.h"
#include "ui/kit/card.h"
#include "ui/kit/ink_background.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/palette.h"
#include "ui/board/piece_images.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_style.h"

using namespace morvaint;

namespace {

// Sets up real board and kit widgets, drives them with synthetic mouse events and paints what they
// show into PNG files. The entry point at the end keeps each theme's sheet in memory so that it
// can also stitch them together, then makes the remaining images one after another. A board gets
// its position first, is then shown at its final size through the grab helper, and only after that
// receives clicks, because click points come from its current geometry. Positions and sizes are in
// logical pixels throughout. A QApplication must exist before the entry point runs.
constexpr int boardSide = 360;
constexpr int gap = 24;

Position fen(const char* text) {
    // The parse result is dereferenced unchecked, so callers must pass text that is a valid FEN;
    // the move helper below has the same precondition.
    return *Position::fromFen(text);
}
Move uci(const char* text) {
    return *Move::fromUci(text);
}

void click(BoardView& board, int square) {
    // The square's centre is relative to the board's own rectangle, so that rectangle's corner is
    // added to get widget coordinates. The board must already have its final size, or the point
    // lands on another square.
    const QPointF at = board.boardRect().topLeft() + board.boardGeometry().centre(square);
    QMouseEvent press(QEvent::MouseButtonPress, at, board.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The buttons argument is the state after the event, hence the left button for the press but
    // none for the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, board.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the board has handled both events by the time this
    // returns and the caller can grab it.
    QApplication::sendEvent(&board, &press);
    QApplication::sendEvent(&board, &release);
}

void send(BoardView& board, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, board.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&board, &event);
}

// Shows the widget and runs the event loop once so that pending resize and layout work is done
// before it is rendered. The widget stays shown at this size afterwards, which the later clicks
// and repeated grabs rely on.
QPixmap grab(QWidget& widget, QSize size) {
    widget.resize(size);
    widget.show();
    QApplication::processEvents();
    return widget.grab();
}

// A sheet in logical pixels at the screen's density, so QT_SCALE_FACTOR=2
// gives images with twice the pixels.
QPixmap sheetOf(int width, int height) {
    const qreal ratio = qApp->devicePixelRatio();
    // Rounds up so that a fractional ratio never cuts off the last row or column. At ratio 2, a
    // sheet of 1176 by 432 becomes 2352 by 864 real pixels, while painters on it still use 1176 by
    // 432.
    QPixmap sheet(qCeil(width * ratio), qCeil(height * ratio));
    sheet.setDevicePixelRatio(ratio);
    return sheet;
}

QPixmap boardsOf(const BoardTheme& theme) {
    // Three boards and four gaps make 3 * 360 + 4 * 24 = 1176 wide; one board, two gaps and 24 for
    // the title make 432 high.
    QPixmap sheet = sheetOf(3 * boardSide + 4 * gap, boardSide + 2 * gap + 24);
    sheet.fill(Color::ink());
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Color::paper());
    painter.setFont(textFont(TextStyle::headline));
    painter.drawText(QRectF(gap, gap / 2.0, 400, 24), Qt::AlignLeft | Qt::AlignVCenter, theme.name);

    // Columns start at x = 24, 408 and 792, all below the title at y = 48. Placing a board also
    // shows it, so this has to come before any click on it.
    const auto place = [&](int index, BoardView& board) {
        const QPixmap image = grab(board, {boardSide, boardSide});
        painter.drawPixmap(gap + index * (boardSide + gap), gap + 24, image);
    };

    BoardView moved;
    moved.setTheme(theme);
    moved.setPosition(fen("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2"),
                      uci("d7d5"));
    moved.setUserSide(Side::white);
    moved.setHint(uci("g1f3"));
    place(0, moved);
    // Selecting the e4 pawn only works once the board has been laid out, so the board is grabbed a
    // second time and drawn over the first image in the same place.
    click(moved, *Square::parse("e4"));
    painter.drawPixmap(gap, gap + 24, moved.grab());

    BoardView check;
    check.setTheme(theme);
    // White's king on e1 is attacked by the queen on h4 along the open diagonal through g3 and f2.
    check.setPosition(fen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"),
                      uci("d8h4"));
    place(1, check);

    BoardView promotion;
    promotion.setTheme(theme);
    promotion.setPosition(fen("6k1/1P6/8/8/8/8/5K2/8 w - - 0 1"), uci("g7g8"));
    promotion.setUserSide(Side::white);
    place(2, promotion);
    // The first click picks up the pawn and the second names its target on the last rank. No piece
    // is chosen after that, so the choice is still open when the board is grabbed again.
    click(promotion, *Square::parse("b7"));
    click(promotion, *Square::parse("b8"));
    QApplication::processEvents();
    painter.drawPixmap(gap + 2 * (boardSide + gap), gap + 24, promotion.grab());
    return sheet;
}

// The label has no parent yet; the layout it is added to hands it to the widget that owns the
// layout. Wrapping lets long text follow the page's width, which differs between the two widget
// images.
QLabel* text(const QString& content, const QFont& font, const QColor& color) {
    auto* label = new QLabel(content);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

// Returns a page without a parent, which the caller must delete. Everything built here ends up
// below it through the layouts, so that one delete frees the whole tree.
QWidget* widgetsPage() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);

    layout->addWidget(text(QStringLiteral("The calm move"),
                           textFont(TextStyle::largeTitle, QFont::DemiBold, FontDesign::serif),
                           Color::paper()));
    layout->addWidget(text(QStringLiteral("Breathe once before every move. Look at what your "
                                          "opponent's last move changed."),
                           textFont(TextStyle::body, FontDesign::serif), Color::paperDim()));

    struct StyleRow {
        const char* name;
        TextStyle style;
    };
    const StyleRow styles[] = {
        {"Large title", TextStyle::largeTitle}, {"Title", TextStyle::title},
        {"Title 2", TextStyle::title2},         {"Title 3", TextStyle::title3},
        {"Headline", TextStyle::headline},      {"Body", TextStyle::body},
        {"Callout", TextStyle::callout},        {"Subheadline", TextStyle::subheadline},
        {"Footnote", TextStyle::footnote},      {"Caption", TextStyle::caption},
        {"Caption 2", TextStyle::caption2},
    };
    auto* stylesCard = new Card(16);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(6);
    int row = 0;
    // One row for each style: the default design in column 0, serif in column 1 and monospaced in
    // column 2.
    for (const StyleRow& entry : styles) {
        const QString name = QString::fromUtf8(entry.name);
        grid->addWidget(text(name, textFont(entry.style), Color::paper()), row, 0);
        grid->addWidget(text(name + QStringLiteral(" serif"),
                             textFont(entry.style, FontDesign::serif), Color::paper()),
                        row, 1);
        grid->addWidget(text(name + QStringLiteral(" 1.1a"),
                             textFont(entry.style, FontDesign::monospaced), Color::paperDim()),
                        row, 2);
        ++row;
    }
    QFont italic = textFont(TextStyle::title3, FontDesign::serif);
    italic.setItalic(true);
    // After the loop, row is one past the last style, so the italic sample gets a line of its own
    // under the serif column.
    grid->addWidget(text(QStringLiteral("Title 3 serif italic"), italic, Color::gold()), row, 1);
    stylesCard->contentLayout()->addLayout(grid);
    layout->addWidget(stylesCard);

    auto* card = new Card(16);
    card->contentLayout()->setSpacing(6);
    card->contentLayout()->addWidget(text(
        QStringLiteral("STAGE 3"), textFont(TextStyle::caption2, QFont::Bold), Color::paperDim()));
    card->contentLayout()->addWidget(
        text(QStringLiteral("Quiet strength"),
             textFont(TextStyle::title2, QFont::DemiBold, FontDesign::serif), Color::paper()));
    card->contentLayout()->addWidget(text(QStringLiteral("A knight on the rim is dim; bring it "
                                                         "to the centre and let it breathe."),
                                          textFont(TextStyle::callout), Color::paperDim()));
    layout->addWidget(card);

    auto* begin = new PrimaryButton(QStringLiteral("Begin"), Color::sage());
    begin->setSymbol(QStringLiteral("play.fill"));
    auto* beginDown = new PrimaryButton(QStringLiteral("Begin (pressed)"), Color::sage());
    // Sets the pressed state directly, so it can be pictured without holding a mouse button on the
    // widget.
    beginDown->setDown(true);
    auto* gold = new PrimaryButton(QStringLiteral("I have taken this in"), Color::gold());
    gold->setSymbol(QStringLiteral("checkmark"));
    auto* share = new SecondaryButton(QStringLiteral("Share PGN"));
    share->setSymbol(QStringLiteral("square.and.arrow.up"));
    auto* shareDown = new SecondaryButton(QStringLiteral("Share PGN (pressed)"));
    shareDown->setDown(true);
    // The list type is spelled out because the two button classes have different pointer types,
    // from which a plain braced list could not deduce one.
    for (QWidget* button :
         std::initializer_list<QWidget*>{begin, beginDown, gold, share, shareDown}) {
        layout->addWidget(button);
    }

    auto* symbolsCard = new Card(16);
    auto* symbolGrid = new QGridLayout;
    symbolGrid->setSpacing(10);
    int index = 0;
    for (const QString& name : Symbols::names()) {
        auto* cell = new QWidget;
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(new SymbolView(name, 17, Color::paper()));
        QString shortName = name;
        // Names of up to 24 characters stay whole; longer ones keep 22 plus the ellipsis, so a cut
        // name is 23 long.
        if (shortName.size() > 24) {
            shortName = shortName.left(22) + QStringLiteral("…");
        }
        cellLayout->addWidget(text(shortName, textFont(TextStyle::caption), Color::paperDim()), 1);
        // Fills four columns row by row: index 5 goes to row 1, column 1.
        symbolGrid->addWidget(cell, index / 4, index % 4);
        ++index;
    }
    symbolsCard->contentLayout()->addLayout(symbolGrid);
    layout->addWidget(symbolsCard);
    // Takes up spare height, so the cards and buttons are not spread apart when the page is taller
    // than its content.
    layout->addStretch(1);

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(new PageFrame(column));
    InkBackground::apply(page);
    return page;
}

// The pieces on every theme's squares at the given sizes: Black on the dark
// squares (where it is hardest to read), White on the light and dark ones.
QPixmap piecesOnThemes(std::initializer_list<int> sizes) {
    const Piece cells[] = {{PieceKind::king, Side::black},
                           {PieceKind::knight, Side::black},
                           {PieceKind::pawn, Side::black},
                           {PieceKind::queen, Side::white},
                           {PieceKind::knight, Side::white}};
    const int perSize = static_cast<int>(std::size(cells));
    int width = gap;
    int tallest = 0;
    for (const int size : sizes) {
        // Each size takes five cells and a gap. Sizes 16, 24, 32 and 45 give 24 + 104 + 144 + 184
        // + 249 = 705 wide, with 45 as the tallest.
        width += size * perSize + gap;
        tallest = std::max(tallest, size);
    }
    const int themes = static_cast<int>(BoardTheme::all().size());
    QPixmap strip = sheetOf(width, themes * (tallest + gap) + gap);
    strip.fill(Color::ink());
    QPainter painter(&strip);
    PieceImages images;
    int y = gap;
    for (const BoardTheme& theme : BoardTheme::all()) {
        int x = gap;
        for (const int size : sizes) {
            for (int k = 0; k < perSize; ++k) {
                // Cells stand on a common bottom edge: with 45 as the tallest, a 16 pixel cell
                // starts 29 pixels lower.
                const QRect cell(x + k * size, y + (tallest - size), size, size);
                // Black on dark, then White on light, light, dark.
                painter.fillRect(cell, k < 3 || k == 4 ? theme.dark : theme.light);
                images.paint(painter, cell, cells[k]);
            }
            x += size * perSize + gap;
        }
        y += tallest + gap;
    }
    return strip;
}

} // namespace

// QPixmap::save does not create folders, so outDir must already exist.
void morvaint::saveBoardShots(const QString& outDir) {

    std::vector<QPixmap> sheets;
    for (const BoardTheme& theme : BoardTheme::all()) {
        sheets.push_back(boardsOf(theme));
        sheets.back().save(outDir + QStringLiteral("/board-") + theme.id + QStringLiteral(".png"));
    }
    // The logical size is needed because sheetOf applies the pixel ratio again. All theme sheets
    // have the same size, so the first stands for the rest, and there must be at least one theme.
    const QSize sheetSize = sheets.front().deviceIndependentSize().toSize();
    QPixmap all = sheetOf(sheetSize.width(), sheetSize.height() * static_cast<int>(sheets.size()));
    {
        // The inner scope ends the painter before the pixmap is saved.
        QPainter painter(&all);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            painter.drawPixmap(0, static_cast<int>(i) * sheetSize.height(), sheets[i]);
        }
    }
    all.save(outDir + QStringLiteral("/boards.png"));

    // A piece in mid-drag, lifted over its target with its shadow.
    BoardView dragging;
    dragging.setPosition(*Position::fromFen("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w "
                                            "KQkq e6 0 2"),
                         uci("e7e5"));
    dragging.setUserSide(Side::white);
    // The returned image is dropped; the call is there to show the board at its size before its
    // geometry is read.
    grab(dragging, {boardSide, boardSide});
    const BoardGeometry g = dragging.boardGeometry();
    // No release follows, so the piece is still held when the board is grabbed. The last move
    // stops 6 right of and 10 above the centre of f3, keeping the piece visibly off the square's
    // middle.
    send(dragging, QEvent::MouseButtonPress, g.centre(*Square::parse("g1")), Qt::LeftButton);
    send(dragging, QEvent::MouseMove, g.centre(*Square::parse("g1")) + QPointF(-8, -20),
         Qt::LeftButton);
    send(dragging, QEvent::MouseMove, g.centre(*Square::parse("f3")) + QPointF(6, -10),
         Qt::LeftButton);
    dragging.grab().save(outDir + QStringLiteral("/board-drag.png"));

    // Small boards such as the practice hub's and sizes whose squares fall
    // between pixels, where edges must stay crisp.
    {
        // Only 128 divides evenly by eight, into squares of 16; 150, 203 and 317 give 18.75,
        // 25.375 and 39.625. Keep the list ascending, since the sheet's height is taken from the
        // last entry.
        const int sides[] = {128, 150, 203, 317};
        int width = gap;
        for (const int side : sides) {
            width += side + gap;
        }
        QPixmap sheet = sheetOf(width, sides[std::size(sides) - 1] + 2 * gap);
        sheet.fill(Color::ink());
        QPainter painter(&sheet);
        int x = gap;
        for (const int side : sides) {
            BoardView small;
            small.setTheme(BoardTheme::named(u"walnut"));
            small.setPosition(
                fen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"),
                uci("b8c6"));
            // The widget is one pixel taller than wide, so the board is not handed an exact
            // square. The extra row falls into the bottom gap.
            painter.drawPixmap(x, gap, grab(small, {side, side + 1}));
            x += side + gap;
        }
        painter.end();
        sheet.save(outDir + QStringLiteral("/board-sizes.png"));
    }

    QWidget* page = widgetsPage();
    // The same page is grabbed at two widths, and its preferred height is asked for before each.
    grab(*page, {720, page->sizeHint().height()}).save(outDir + QStringLiteral("/widgets.png"));
    grab(*page, {1100, page->sizeHint().height()})
        .save(outDir + QStringLiteral("/widgets-wide.png"));
    piecesOnThemes({16, 24, 32, 45}).save(outDir + QStringLiteral("/pieces-small.png"));
    piecesOnThemes({64, 90, 130}).save(outDir + QStringLiteral("/pieces-large.png"));
    delete page;
}

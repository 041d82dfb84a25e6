#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ui/kit/adaptive_grid.h"
#include "ui/kit/appearance.h"
#include "ui/kit/confirmation_dialog.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/palette.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/segmented_picker.h"
#include "ui/kit/sheet.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/text_label.h"
#include "ui/kit/toggle_row.h"

using namespace morvaint;

namespace {

QWidget* titledPage(const QString& title) {
    auto* page = new QWidget;
    page->setWindowTitle(title);
    return page;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A shown window of the program's default size.
struct Window {
    QWidget widget;
    explicit Window(QSize size = {1100, 860}) {
        widget.resize(size);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};

} // namespace

class KitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { applyAppearance(); }
    void stackPushAndBack();
    void stackToolbarItems();
    void sheetSizes_data();
    void sheetSizes();
    void sheetClosesOnceAndOwnsItsContent();
    void sheetBlocksThePageBeneath();
    void confirmation();
    void toggleRowTogglesFromAnywhere();
    void segmentedPickerChoosesByClick();
    void adaptiveColumns_data();
    void adaptiveColumns();
    void scrollPageFrame_data();
    void scrollPageFrame();
    void scrollPageScrollsOnlyWhenItMust();
    void labelKeepsItsColour();
    void stackGoneRightAfterGoingBack();
    void growingFieldSubmitsOnReturn();
};

void KitTest::stackPushAndBack() {
    NavigationStack stack(titledPage("Play"));
    stack.resize(800, 600);
    stack.show();
    QCOMPARE(stack.title(), QString("Play"));
    QVERIFY(stack.backButton()->isHidden());

    QPointer<QWidget> game = titledPage("Game");
    stack.push(game);
    QCOMPARE(stack.depth(), 2);
    QCOMPARE(stack.title(), QString("Game"));
    QVERIFY(stack.backButton()->isVisible());

    game->setWindowTitle("Trial · Stage 3");
    settle();
    QCOMPARE(stack.title(), QString("Trial · Stage 3"));

    QTest::mouseClick(stack.backButton(), Qt::LeftButton);
    settle();
    QCOMPARE(stack.depth(), 1);
    QVERIFY2(game.isNull(), "going back destroys the page");
    QCOMPARE(stack.title(), QString("Play"));
    QVERIFY(stack.backButton()->isHidden());

    stack.pop(); // nothing below the root
    QCOMPARE(stack.depth(), 1);

    QPointer<QWidget> a = titledPage("A");
    QPointer<QWidget> b = titledPage("B");
    stack.push(a);
    stack.push(b);
    stack.popToRoot();
    settle();
    QVERIFY(a.isNull() && b.isNull());
    QCOMPARE(NavigationStack::of(stack.root()), &stack);
}

void KitTest::stackToolbarItems() {
    auto* page = titledPage("Your master");
    QAction* done = NavigationStack::addToolbarItem(page, ToolbarPlace::confirmation, "Done");
    QAction* result = NavigationStack::addToolbarItem(page, ToolbarPlace::primaryAction, "Result");
    QAction* cancel = NavigationStack::addToolbarItem(page, ToolbarPlace::cancellation, "Cancel");
    result->setVisible(false);
    NavigationStack stack(page);
    stack.resize(800, 600);
    stack.show();
    settle();
    QVERIFY(stack.toolbarButton(result) == nullptr);
    QVERIFY(stack.toolbarButton(cancel)->x() < stack.width() / 2);
    QVERIFY(stack.toolbarButton(done)->x() > stack.width() / 2);

    result->setVisible(true);
    settle();
    TextButton* resultButton = stack.toolbarButton(result);
    QVERIFY(resultButton != nullptr);
    QVERIFY2(resultButton->x() < stack.toolbarButton(done)->x(), "the primary action before Done");

    QSignalSpy triggered(result, &QAction::triggered);
    QTest::mouseClick(resultButton, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
}

void KitTest::sheetSizes_data() {
    QTest::addColumn<Sheet::Size>("size");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("panel");
    QTest::newRow("medium") << Sheet::Size::medium << QSize(1100, 860) << QSize()
                            << QSize(560, 516);
    QTest::newRow("medium, practice minimum")
        << Sheet::Size::medium << QSize(1100, 860) << QSize(560, 680) << QSize(560, 680);
    QTest::newRow("large") << Sheet::Size::large << QSize(1100, 860) << QSize() << QSize(880, 774);
    QTest::newRow("large in a small window, minimum holds")
        << Sheet::Size::large << QSize(600, 600) << QSize(560, 680) << QSize(560, 680);
}

void KitTest::sheetSizes() {
    QFETCH(Sheet::Size, size);
    QFETCH(QSize, window);
    QFETCH(QSize, minimum);
    QFETCH(QSize, panel);
    QCOMPARE(Sheet::panelSize(size, window, minimum, QSize(10, 10)), panel);
}

void KitTest::sheetClosesOnceAndOwnsItsContent() {
    Window window;
    QPointer<QWidget> content = new QWidget;
    Sheet* sheet = Sheet::present(&window.widget, content, Sheet::Size::medium);
    QCOMPARE(sheet->panel()->size(), QSize(560, 516));
    QVERIFY(sheet->panel()->geometry().center().x() - 550 <= 1);
    QSignalSpy closed(sheet, &Sheet::closed);

    window.widget.resize(1300, 1000);
    QCOMPARE(sheet->panel()->size(), QSize(560, 600));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    sheet->dismiss();
    QCOMPARE(closed.count(), 1);
    settle();
    QVERIFY2(content.isNull(), "the sheet is destroyed with its content");
}

void KitTest::sheetBlocksThePageBeneath() {
    Window window;
    auto* layout = new QVBoxLayout(&window.widget);
    auto* beneath = new QPushButton("beneath");
    layout->addWidget(beneath);
    QSignalSpy clicked(beneath, &QPushButton::clicked);
    Sheet::present(&window.widget, new QWidget, Sheet::Size::compact);
    // A click where the button lies lands on the dimmed cover instead.
    QTest::mouseClick(window.widget.childAt(beneath->geometry().topLeft() + QPoint(3, 3)),
                      Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
}

void KitTest::confirmation() {
    Window window;
    int resigned = 0;
    auto* dialog =
        ConfirmationDialog::ask(&window.widget, "Resign this game?", "Resign", [&] { ++resigned; });
    QPointer<Sheet> sheet = dialog->sheet();
    QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    QCOMPARE(resigned, 1);
    settle();
    QVERIFY(sheet.isNull());

    dialog =
        ConfirmationDialog::ask(&window.widget, "Resign this game?", "Resign", [&] { ++resigned; });
    sheet = dialog->sheet();
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    settle();
    QVERIFY(sheet.isNull());

    dialog =
        ConfirmationDialog::ask(&window.widget, "Resign this game?", "Resign", [&] { ++resigned; });
    sheet = dialog->sheet();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    QVERIFY(sheet.isNull());
    QCOMPARE(resigned, 1);
}

void KitTest::toggleRowTogglesFromAnywhere() {
    ToggleRow row("Mindful pause", "One slow breath on the board before each of your moves.");
    row.resize(400, row.heightForWidth(400));
    row.show();
    QSignalSpy toggled(&row, &ToggleRow::toggled);
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(10, row.height() / 2)); // on the title
    QVERIFY(row.isChecked());
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(390, row.height() / 2)); // on the switch
    QVERIFY(!row.isChecked());
    QCOMPARE(toggled.count(), 2);
    row.showChecked(true);
    QVERIFY(row.isChecked());
    QCOMPARE(toggled.count(), 2);
}

void KitTest::segmentedPickerChoosesByClick() {
    SegmentedPicker picker({"White", "Random", "Black"});
    picker.resize(picker.sizeHint());
    picker.show();
    picker.setCurrentIndex(0);
    QSignalSpy activated(&picker, &SegmentedPicker::activated);
    QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.segmentRect(2).center());
    QCOMPARE(picker.currentIndex(), 2);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.front().front().toInt(), 2);
    picker.setCurrentIndex(7);
    QCOMPARE(picker.currentIndex(), -1);
}

void KitTest::adaptiveColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("nothing") << 0 << 1;
    QTest::newRow("one column's width") << 150 << 1;
    QTest::newRow("just short of two") << 311 << 1;
    QTest::newRow("two") << 312 << 2;
    QTest::newRow("page width 820") << 820 << 5;
}

void KitTest::adaptiveColumns() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(AdaptiveGridLayout::columnsFor(width, 150, 12), columns);
}

void KitTest::scrollPageFrame_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("pageWidth");
    QTest::newRow("wide window") << 1100 << 860;
    QTest::newRow("narrow window") << 700 << 700;
}

void KitTest::scrollPageFrame() {
    QFETCH(int, windowWidth);
    QFETCH(int, pageWidth);
    ScrollPage page(18);
    page.add(new TextLabel("A path to chess mastery, walked with calm attention."));
    page.resize(windowWidth, 600);
    page.show();
    settle();
    QWidget* column = page.columnWidget();
    QCOMPARE(column->width(), pageWidth);
    const int left = column->mapTo(&page, QPoint(0, 0)).x();
    QVERIFY(qAbs(left - (page.viewport()->width() - pageWidth) / 2) <= 1);
}

void KitTest::scrollPageScrollsOnlyWhenItMust() {
    // Wrapped paragraphs ask for their minimum height at a narrow width; the
    // page measures them at its own.
    ScrollPage page(18);
    for (int i = 0; i < 8; ++i) {
        page.add(new TextLabel(QString("Every square has a name. ").repeated(16)));
    }
    page.resize(1100, 760);
    page.show();
    settle();
    QVERIFY(!page.verticalScrollBar()->isVisible());
    page.resize(360, 300);
    settle();
    QVERIFY(page.verticalScrollBar()->isVisible());
    QWidget* content = page.widget();
    QVERIFY(content->height() >= content->heightForWidth(content->width()));
}

void KitTest::labelKeepsItsColour() {
    // Coloured before and after its first polish, then moved into a button
    // in another window: it draws in its own colour, not the button's text
    // colour, and not in the colour it had when first polished.
    auto* label = new TextLabel("Stage 2", TextLook(TextStyle::body, Color::paperDim()));
    Window first;
    label->setParent(&first.widget);
    label->show();
    label->setColor(Color::paper());
    Window second;
    auto* button = new QPushButton(&second.widget);
    label->setParent(button);
    label->show();
    settle();
    QCOMPARE(label->foregroundRole(), QPalette::WindowText);
    QCOMPARE(label->palette().color(label->foregroundRole()), Color::paper());
}

void KitTest::stackGoneRightAfterGoingBack() {
    auto* stack = new NavigationStack(titledPage("Play"));
    stack->push(titledPage("Game"));
    stack->pop();
    // The page left is still waiting for its deletion when the stack goes.
    delete stack;
    settle();
}

void KitTest::growingFieldSubmitsOnReturn() {
    GrowingTextField field("Your question");
    field.resize(240, field.height());
    field.show();
    const int oneLine = field.height();
    QSignalSpy submitted(&field, &GrowingTextField::submitted);
    QTest::keyClicks(&field, "What is my plan?");
    QTest::keyClick(&field, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&field, "And then?");
    QCOMPARE(submitted.count(), 0);
    QCOMPARE(field.text(), QString("What is my plan?\nAnd then?"));
    QVERIFY(field.height() > oneLine);
    QTest::keyClick(&field, Qt::Key_Return);
    QCOMPARE(submitted.count(), 1);
}

QTEST_MAIN(KitTest)
#include "kit_test.moc"

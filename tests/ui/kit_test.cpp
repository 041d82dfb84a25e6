/*
 * Runs the kit's larger parts, such as the page stack, sheets, confirmation dialogs and scrolling
 * pages, and drives them by mouse, keys and wheel. The usual pattern is to act, call settle() so
 * that queued work and deferred deletions are done, and then read the result. QPointer guards tell
 * whether a page or sheet has really been destroyed. Tests that walk the focus with Tab also
 * activate their window, because Qt names no focus widget without an active one. Where a check
 * follows a click or key without settle(), the effect is expected at once.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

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

#include "support/click_through.h"
#include "support/focus_checks.h"

using namespace morvaint;

namespace {

// Pages are made without a parent and handed to a stack, which owns them from then on. The window
// title is where the stack gets its own title.
QWidget* titledPage(const QString& title) {
    auto* page = new QWidget;
    page->setWindowTitle(title);
    return page;
}

// Outside an event loop, processEvents() leaves objects waiting from deleteLater() in place, so
// their deletion is sent by hand; the null receiver means every object. The last pass handles what
// those deletions posted in turn. Without this the isNull() checks on destroyed pages would fail.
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

// A window shaped like the program's: a menu bar with a shortcut over the
// central widget that holds the pages.
struct MenuWindow {
    QMainWindow window;
    // The main window takes `pages` over in setCentralWidget(). Sheets are presented on `pages`
    // and not on the window, so the bar above stays outside them.
    QWidget* pages = new QWidget;
    QMenu* menu = nullptr;
    QAction* newWindow = nullptr;
    explicit MenuWindow(QSize size = {1100, 860}) {
        window.setCentralWidget(pages);
        menu = window.menuBar()->addMenu("&Window");
        newWindow = menu->addAction("New Window");
        newWindow->setShortcut(QKeySequence::New);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

QString focusedName() {
    return describe(QApplication::focusWidget());
}

// A layout that fills `widget` edge to edge.
QVBoxLayout* fill(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A button as large as its page, so whatever appears in the page lies under
// the pointer that pressed the button before.
QPushButton* pageFillingButton(const QString& text, QWidget* page) {
    // A push button keeps a fixed height by default, so both directions are set to expand. It has
    // no parent until addWidget() gives it the page.
    auto* button = new QPushButton(text);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    fill(page)->addWidget(button);
    return button;
}

// One notch of a wheel at `point` of `window`, delivered as the platform
// delivers it: to the widget under the point, handed on to its parents
// while none takes it.
void turnWheel(QWidget& window, QPoint point, int notches) {
    // childAt() returns null where no child lies, and the window itself is then the target. The
    // event carries the position twice, in the target's coordinates and in the screen's.
    QWidget* target = window.childAt(point);
    if (target == nullptr) {
        target = &window;
    }
    // An angle of 120 is one notch in Qt, so -1 gives -120, which scrolls down.
    QWheelEvent wheel(target->mapFrom(&window, point), window.mapToGlobal(point), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // Marks the event as one from the window system. It then goes through notify(), because the
    // handing on from parent to parent happens there and a direct call to the widget would skip
    // it.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
}

QPoint centreOf(const QWidget& widget) {
    return widget.mapTo(widget.window(), widget.rect().center());
}

// Depth first, the first element with this role and name.
QAccessibleInterface* findAccessible(QAccessibleInterface* root, QAccessible::Role role,
                                     const QString& name) {
    // A null element ends the search on its branch, so children that come back null need no check
    // at the call. The element itself is tried before its children: a dialog named by its question
    // is told apart from the text inside it by the role.
    if (root == nullptr) {
        return nullptr;
    }
    if (root->role() == role && root->text(QAccessible::Name) == name) {
        return root;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* found = findAccessible(root->child(i), role, name)) {
            return found;
        }
    }
    return nullptr;
}

const QString resignQuestion = QStringLiteral("Resign this game?");
const QString resetQuestion = QStringLiteral(
    "Reset all progress? Your lessons, seals, games and meditation time will be cleared.");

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
    void compactSheetIsAsLargeAsItsContent_data();
    void compactSheetIsAsLargeAsItsContent();
    void confirmationButtonsWhereTheyAreDrawn_data();
    void confirmationButtonsWhereTheyAreDrawn();
    void confirmationStartsOnCancel();
    void sheetLeavesTheMenuBarInReach();
    void sheetsSpeakAsModalDialogs();
    void doubleClickPushesOnce();
    void doubleClickOpensOneSheet();
    void tabMeetsTheBarBeforeThePage();
    void goingBackFocusesTheOpener();
    void tabStopsOnlyAtControls();
    void pageScrollsByKeysFromItsControls();
    void focusedControlIsScrolledIntoView();
    void wheelOverAStripScrollsItSideways();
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

    // The stack follows a title that changes after the push. The events are run first, as the
    // title is read from the stack and not from the page.
    game->setWindowTitle("Trial · Stage 3");
    settle();
    QCOMPARE(stack.title(), QString("Trial · Stage 3"));

    // The page leaves the stack at the click but may be deleted later, hence settle() before the
    // QPointer is asked.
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
    // The items are attached to the page before any stack exists, and the stack built below makes
    // its buttons from them. Result is added after Done yet must stand before it, so the place
    // decides and not the order of adding.
    QAction* done = NavigationStack::addToolbarItem(page, ToolbarPlace::confirmation, "Done");
    QAction* result = NavigationStack::addToolbarItem(page, ToolbarPlace::primaryAction, "Result");
    QAction* cancel = NavigationStack::addToolbarItem(page, ToolbarPlace::cancellation, "Cancel");
    result->setVisible(false);
    NavigationStack stack(page);
    stack.resize(800, 600);
    stack.show();
    settle();
    // A hidden action has no button at all, not a hidden one: toolbarButton() returns null until
    // the action is shown and the events have run. The buttons are asked for anew after the change
    // instead of being kept from before it.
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
    // A medium panel is 560 wide and 0.6 of the window's height: 860 gives 516. A large one takes
    // 0.8 of the width and 0.9 of the height: 1100 by 860 gives 880 by 774. A minimum then raises
    // each side on its own, so 516 becomes 680 while 560 stays.
    QTest::newRow("medium") << Sheet::Size::medium << QSize(1100, 860) << QSize()
                            << QSize(560, 516);
    QTest::newRow("medium, practice minimum")
        << Sheet::Size::medium << QSize(1100, 860) << QSize(560, 680) << QSize(560, 680);
    QTest::newRow("large") << Sheet::Size::large << QSize(1100, 860) << QSize() << QSize(880, 774);
    // 0.8 and 0.9 of 600 are 480 and 540, and the minimum lifts them to 560 and 680, although 680
    // is more than the window is high.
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

    // A resized window must lay the open sheet out again at once: 0.6 of 1000 is 600, with the
    // width still 560.
    window.widget.resize(1300, 1000);
    QCOMPARE(sheet->panel()->size(), QSize(560, 600));

    // Escape closes the sheet and dismiss() asks a second time, but closed() may fire just once.
    // The pointer is still usable in between because the sheet is deleted later, in settle(), and
    // takes its content along.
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
    // QTest delivers a click to whichever widget it is given, so the target is looked up with
    // childAt(): the topmost widget at that point, as for a real click.
    Sheet::present(&window.widget, new QWidget, Sheet::Size::compact);
    // A click where the button lies lands on the dimmed cover instead.
    QTest::mouseClick(window.widget.childAt(beneath->geometry().topLeft() + QPoint(3, 3)),
                      Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
}

// Goes through three ways out: action button, Cancel and Escape. The action's count must be 1
// right at the click and stay 1 after the other two. The sheet's pointer is taken before each of
// them, because the dialog may be gone afterwards.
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

void KitTest::compactSheetIsAsLargeAsItsContent_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("fixed width, a wrapped question") << 0;
    QTest::newRow("fixed size, no layout") << 1;
    QTest::newRow("minimum larger than its hint") << 2;
}

void KitTest::compactSheetIsAsLargeAsItsContent() {
    QFETCH(int, kind);
    Window window;
    auto* content = new QWidget;
    TextLabel* text = nullptr;
    switch (kind) {
    // The height of a wrapped label depends on its width, so the sheet has to ask for it at 340
    // and not at the label's preferred width.
    case 0:
        text = new TextLabel(resetQuestion);
        fill(content)->addWidget(text);
        content->setFixedWidth(340);
        break;
    case 1:
        // Without a layout a plain QWidget has no size hint, so the fixed size is all the sheet
        // can go by.
        content->setFixedSize(300, 180);
        break;
    default:
        text = new TextLabel("Begin");
        fill(content)->addWidget(text);
        content->setMinimumSize(420, 160);
        break;
    }
    Sheet* sheet = Sheet::present(&window.widget, content, Sheet::Size::compact);
    settle();
    QWidget* panel = sheet->panel();
    QVERIFY2(panel->rect().contains(content->geometry()),
             qPrintable(QString("content %1×%2 in a panel of %3×%4")
                            .arg(content->width())
                            .arg(content->height())
                            .arg(panel->width())
                            .arg(panel->height())));
    QVERIFY(content->width() >= content->minimumWidth());
    QVERIFY(content->height() >= content->minimumHeight());
    if (text != nullptr) {
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
    }
    // Centres are whole pixels, so they can be one apart when one size is odd and the other even.
    const QPoint offset = panel->geometry().center() - sheet->rect().center();
    QVERIFY(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1);
}

void KitTest::confirmationButtonsWhereTheyAreDrawn_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("action");
    for (const QSize size : {QSize(640, 700), QSize(1100, 860), QSize(1600, 1200)}) {
        const QString at = QString(" at %1×%2").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable("resign" + at)) << size << resignQuestion << "Resign";
        QTest::newRow(qPrintable("reset" + at)) << size << resetQuestion << "Reset";
    }
}

void KitTest::confirmationButtonsWhereTheyAreDrawn() {
    QFETCH(QSize, size);
    QFETCH(QString, question);
    QFETCH(QString, action);
    // `size` is that of the whole main window; `pages` gets what the menu bar leaves, and the
    // panel has to fit into that.
    MenuWindow shown(size);
    int confirmed = 0;
    auto* dialog = ConfirmationDialog::ask(shown.pages, question, action, [&] { ++confirmed; });
    settle();
    QVERIFY(reachableAtCentre(*dialog->cancelButton()));
    QVERIFY(reachableAtCentre(*dialog->actionButton()));
    auto* text = dialog->findChild<TextLabel*>();
    QCOMPARE(text->plainText(), question);
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    const QRect panel(dialog->sheet()->panel()->mapTo(shown.pages, QPoint()),
                      dialog->sheet()->panel()->size());
    QVERIFY(shown.pages->rect().contains(panel));
    QVERIFY(clickThrough(dialog->actionButton()));
    QCOMPARE(confirmed, 1);

    dialog = ConfirmationDialog::ask(shown.pages, question, action, [&] { ++confirmed; });
    QPointer<Sheet> sheet = dialog->sheet();
    QVERIFY(clickThrough(dialog->cancelButton()));
    settle();
    QVERIFY(sheet.isNull());
    QCOMPARE(confirmed, 1);
}

void KitTest::confirmationStartsOnCancel() {
    Window window;
    QVERIFY(activate(window.widget));
    int resigned = 0;
    auto* dialog =
        ConfirmationDialog::ask(&window.widget, resignQuestion, "Resign", [&] { ++resigned; });
    // The focus must be on Cancel as soon as ask() returns, with no settle() in between.
    QCOMPARE(QApplication::focusWidget(), dialog->cancelButton());
    // Round in the drawn order, never out of the dialog.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog->actionButton());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog->cancelButton());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), dialog->actionButton());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), dialog->cancelButton());
    // A Space at once cancels.
    QPointer<Sheet> sheet = dialog->sheet();
    press(Qt::Key_Space);
    settle();
    QVERIFY(sheet.isNull());
    QCOMPARE(resigned, 0);

    dialog = ConfirmationDialog::ask(&window.widget, resignQuestion, "Resign", [&] { ++resigned; });
    press(Qt::Key_Tab);
    // Nothing settled after the key: the action runs at the key itself.
    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(resigned, 1);
}

void KitTest::sheetLeavesTheMenuBarInReach() {
    MenuWindow shown;
    QVERIFY(activate(shown.window));
    Sheet* sheet = Sheet::present(shown.pages, new QLineEdit, Sheet::Size::medium);
    QMenuBar* bar = shown.window.menuBar();
    QCOMPARE(sheet->parentWidget(), shown.pages);
    // Both rectangles are compared in the main window's coordinates, as the sheet's own geometry
    // counts from `pages`.
    QVERIFY(
        !QRect(sheet->mapTo(&shown.window, QPoint()), sheet->size()).intersects(bar->geometry()));
    // By mouse: the menu's title is where it is drawn, and opens the menu.
    const QPoint title = bar->actionGeometry(shown.menu->menuAction()).center();
    QCOMPARE(shown.window.childAt(bar->mapTo(&shown.window, title)), bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, title);
    // QTRY_VERIFY keeps running events until the condition holds or its time is up, since a menu
    // may appear a little after the click.
    QTRY_VERIFY(shown.menu->isVisible());
    shown.menu->close();
    // By its shortcut, with the focus in the sheet.
    QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
    QSignalSpy opened(shown.newWindow, &QAction::triggered);
    // Nothing settled after the key: the shortcut fires at the key itself.
    QTest::keyClick(focused(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(opened.count(), 1);
}

void KitTest::sheetsSpeakAsModalDialogs() {
    Window window;
    // The dialog takes its spoken name from the stack it holds, which in turn has it from the
    // page's window title.
    Sheet* sheet = Sheet::present(&window.widget, new NavigationStack(titledPage("Your master")),
                                  Sheet::Size::medium);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(sheet);
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QString("Your master"));
    QVERIFY(dialog->state().modal);
    QCOMPARE(dialog->rect().size(), sheet->panel()->size());
    sheet->dismiss();
    // Modality ends with dismiss() itself, while the object waits for its deletion. After settle()
    // the interface is gone with its sheet, so the next dialog needs a new query.
    QVERIFY(!dialog->state().modal);
    settle();

    auto* confirmation = ConfirmationDialog::ask(&window.widget, resignQuestion, "Resign", {});
    dialog = QAccessible::queryAccessibleInterface(confirmation->sheet());
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), resignQuestion);
    QVERIFY(dialog->state().modal);
    QVERIFY(findAccessible(dialog, QAccessible::StaticText, resignQuestion) != nullptr);
    QVERIFY(findAccessible(dialog, QAccessible::Button, "Cancel") != nullptr);
    QVERIFY(findAccessible(dialog, QAccessible::Button, "Resign") != nullptr);
}

void KitTest::doubleClickPushesOnce() {
    Window window;
    auto* root = titledPage("The Path");
    QPushButton* stone = pageFillingButton("Stage 3", root);
    auto* stack = new NavigationStack(root);
    fill(&window.widget)->addWidget(stack);
    int practised = 0;
    QPointer<QPushButton> practice;
    connect(stone, &QPushButton::clicked, stack, [&] {
        auto* page = titledPage("Stage 3");
        practice = pageFillingButton("Practice", page);
        connect(practice, &QPushButton::clicked, page, [&] { ++practised; });
        stack->push(page);
    });
    settle();
    // The first click pushes the page and puts Practice under the pointer. The second half of the
    // double-click must not press it, so `practised` stays 0.
    QVERIFY(doubleClickThrough(stone));
    settle();
    QCOMPARE(stack->depth(), 2);
    QCOMPARE(practised, 0);
    // A click right after is a click: nothing is locked for a time.
    QVERIFY(clickThrough(practice));
    QCOMPARE(practised, 1);

    // Going back: the back button stays under the pointer one page down.
    stack->push(titledPage("Lesson 3.1"));
    settle();
    QVERIFY(doubleClickThrough(stack->backButton()));
    settle();
    QCOMPARE(stack->depth(), 2);
}

void KitTest::doubleClickOpensOneSheet() {
    Window window;
    auto* open = new QPushButton("Practice");
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    fill(&window.widget)->addWidget(open);
    int opened = 0;
    int begun = 0;
    QPointer<Sheet> sheet;
    QPointer<QPushButton> begin;
    connect(open, &QPushButton::clicked, &window.widget, [&] {
        ++opened;
        auto* content = new QWidget;
        // The content of 400 by 300 is filled by Begin and sits in the middle of the window with
        // its sheet, so Begin comes up under a pointer at the centre of `open`.
        content->setFixedSize(400, 300);
        begin = pageFillingButton("Begin", content);
        connect(begin, &QPushButton::clicked, content, [&] {
            ++begun;
            sheet->dismiss();
        });
        sheet = Sheet::present(open, content, Sheet::Size::compact);
    });
    settle();
    QVERIFY(doubleClickThrough(open));
    QCOMPARE(opened, 1);
    QCOMPARE(begun, 0);
    QVERIFY(sheet && !sheet->isDismissed());
    // Its button closes the sheet; the rest of the double-click stays off
    // the page uncovered.
    QVERIFY(doubleClickThrough(begin));
    QCOMPARE(begun, 1);
    QCOMPARE(opened, 1);
}

void KitTest::tabMeetsTheBarBeforeThePage() {
    Window window;
    auto* page = titledPage("Your master");
    auto* column = fill(page);
    column->addWidget(new TextButton("Gemini"));
    column->addWidget(new TextButton("Claude"));
    NavigationStack::addToolbarItem(page, ToolbarPlace::confirmation, "Done");
    NavigationStack::addToolbarItem(page, ToolbarPlace::cancellation, "Cancel");
    auto* stack = new NavigationStack(titledPage("Play"));
    fill(&window.widget)->addWidget(stack);
    stack->push(page);
    settle();
    QVERIFY(activate(window.widget));
    QStringList order;
    // Six presses over five stops: the sixth returns to the first, so the Shift+Tab further down
    // has to land on order[4].
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Tab);
        order << focusedName();
    }
    // One round, started wherever the window starts it.
    const QStringList round{"morvaint::TextButton 'Back'", "morvaint::TextButton 'Cancel'",
                            "morvaint::TextButton 'Done'", "morvaint::TextButton 'Gemini'",
                            "morvaint::TextButton 'Claude'"};
    // The round may begin anywhere, so it is read from where Back was met. If the first stop was
    // Cancel, Back is at 4, and (4 + 1) % 5 = 0 finds Cancel, (4 + 2) % 5 = 1 finds Done.
    const qsizetype start = order.indexOf(round.front());
    QVERIFY2(start >= 0, qPrintable(order.join(", ")));
    for (qsizetype i = 0; i < round.size(); ++i) {
        QCOMPARE(order[(start + i) % 5], round[i]);
    }
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), order[4]);

    // A sheet that holds a stack: the bar first, and round inside the sheet.
    auto* question = titledPage("Ask Master Kū");
    auto* field = new QLineEdit;
    fill(question)->addWidget(field);
    NavigationStack::addToolbarItem(question, ToolbarPlace::confirmation, "Done");
    Sheet::present(stack, new NavigationStack(question), Sheet::Size::medium);
    settle();
    // The stack in the sheet has just its root, so there is no Back, and Done and the field make
    // up the whole round.
    field->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(focusedName(), QString("morvaint::TextButton 'Done'"));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QString("morvaint::TextButton 'Done'"));
}

void KitTest::goingBackFocusesTheOpener() {
    Window window;
    auto* root = titledPage("Stage 1");
    auto* column = fill(root);
    auto* first = new TextButton("1.1  The field");
    auto* second = new TextButton("1.2  The pieces");
    column->addWidget(first);
    column->addWidget(second);
    auto* stack = new NavigationStack(root);
    fill(&window.widget)->addWidget(stack);
    for (TextButton* row : {first, second}) {
        // `row` is captured by value because the loop variable is gone by the time of the click.
        connect(row, &QAbstractButton::clicked, stack, [stack, row] {
            auto* lesson = titledPage(row->text());
            fill(lesson)->addWidget(new TextButton("Ask Master Kū about this"));
            stack->push(lesson);
        });
    }
    settle();
    QVERIFY(activate(window.widget));
    // Where the focus starts is left open, so Tab is pressed until the row is reached, three times
    // at most. The check after the loop fails if it was not.
    for (int i = 0; i < 3 && QApplication::focusWidget() != second; ++i) {
        press(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), second);
    press(Qt::Key_Space);
    settle();
    QCOMPARE(stack->depth(), 2);
    for (int i = 0; i < 3 && QApplication::focusWidget() != stack->backButton(); ++i) {
        press(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), stack->backButton());
    press(Qt::Key_Space);
    settle();
    QCOMPARE(stack->depth(), 1);
    QCOMPARE(QApplication::focusWidget(), second);
}

void KitTest::tabStopsOnlyAtControls() {
    Window window;
    auto* page = new ScrollPage(12);
    page->add(new TextButton("Coordinates"));
    auto* strip = new HorizontalStrip(12);
    strip->add(new TextButton("Forest"));
    strip->add(new TextButton("Walnut"));
    page->add(strip);
    page->add(new TextButton("Reset my progress"));
    fill(&window.widget)->addWidget(page);
    settle();
    QVERIFY(activate(window.widget));
    // Four buttons and eight presses, so the focus goes round twice and would meet a scroll area
    // that takes Tab. No focus at all fails as well, since the cast of null gives null.
    for (int i = 0; i < 8; ++i) {
        press(Qt::Key_Tab);
        QVERIFY2(qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr,
                 qPrintable("a stop on " + focusedName()));
    }
}

void KitTest::pageScrollsByKeysFromItsControls() {
    Window window(QSize(500, 400));
    auto* page = new ScrollPage(12);
    auto* strip = new HorizontalStrip(12);
    auto* tile = new TextButton("Forest");
    strip->add(tile);
    page->add(strip);
    for (int i = 0; i < 30; ++i) {
        page->add(new TextLabel(QString("Line %1").arg(i)));
    }
    auto* field = new QLineEdit("Your question");
    page->add(field);
    fill(&window.widget)->addWidget(page);
    settle();
    QVERIFY(activate(window.widget));
    tile->setFocus(Qt::TabFocusReason);
    QScrollBar* bar = page->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Neither the tile nor the sideways strip may keep the key; it has to reach the page around
    // them.
    press(Qt::Key_Down);
    QVERIFY2(bar->value() > 0, "Down from a tile in a strip scrolls the page");
    press(Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    press(Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    press(Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    // A text field keeps the keys it uses.
    field->setFocus(Qt::TabFocusReason);
    // The cursor is put at the start so that End has a way to go: to 13, the length of the text.
    // The page's position is read after the focus change, which may have scrolled it.
    field->setCursorPosition(0);
    const int shown = bar->value();
    press(Qt::Key_End);
    QCOMPARE(field->cursorPosition(), field->text().size());
    QCOMPARE(bar->value(), shown);
}

void KitTest::focusedControlIsScrolledIntoView() {
    Window window(QSize(500, 400));
    auto* column = fill(&window.widget);
    auto* outside = new TextButton("Done");
    column->addWidget(outside);
    auto* page = new ScrollPage(12);
    QList<TextButton*> rows;
    for (int i = 0; i < 30; ++i) {
        rows << new TextButton(QString("Row %1").arg(i));
        page->add(rows.back());
    }
    column->addWidget(page, 1);
    settle();
    QVERIFY(activate(window.widget));
    outside->setFocus(Qt::TabFocusReason);
    const auto inView = [page](const QWidget* row) {
        return page->viewport()->rect().contains(
            QRect(row->mapTo(page->viewport(), QPoint()), row->size()));
    };
    // Backwards from outside the page: to its last row, far below.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    // Done is the first stop of the window, so Shift+Tab from it wraps to row 29, at the far end
    // of the page.
    QCOMPARE(QApplication::focusWidget(), rows.back());
    QVERIFY(inView(rows.back()));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rows.front());
    QVERIFY(inView(rows.front()));
}

void KitTest::wheelOverAStripScrollsItSideways() {
    Window window(QSize(400, 300));
    auto* page = new ScrollPage(12);
    auto* above = new QWidget;
    above->setFixedHeight(100);
    page->add(above);
    auto* strip = new HorizontalStrip(12);
    // Six tiles of 120 make 720 before any gap, more than the 400-point window, so the strip has
    // something hidden.
    for (int i = 0; i < 6; ++i) {
        auto* tile = new QWidget;
        tile->setFixedSize(120, 80);
        strip->add(tile);
    }
    page->add(strip);
    auto* below = new QWidget;
    below->setFixedHeight(1000);
    page->add(below);
    fill(&window.widget)->addWidget(page);
    settle();
    QScrollBar* sideways = strip->horizontalScrollBar();
    QScrollBar* down = page->verticalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    // Down: the strip to its end, then the page.
    int turns = 0;
    // The bound of 40 ends the loop if the strip does not move. While it still has way to go, the
    // page must stay at 0 after each notch.
    while (sideways->value() < sideways->maximum() && turns++ < 40) {
        turnWheel(window.widget, centreOf(*strip), -1);
        QCOMPARE(down->value(), 0);
    }
    QCOMPARE(sideways->value(), sideways->maximum());
    turnWheel(window.widget, centreOf(*strip), -1);
    QVERIFY(down->value() > 0);
    QCOMPARE(sideways->value(), sideways->maximum());
    // Up: back along the strip first, then the page.
    const int pageAt = down->value();
    turnWheel(window.widget, centreOf(*strip), 1);
    QVERIFY(sideways->value() < sideways->maximum());
    QCOMPARE(down->value(), pageAt);
    // The strip is put at its start by hand, so the next notch up goes to the page and undoes the
    // one notch it had moved down.
    sideways->setValue(0);
    turnWheel(window.widget, centreOf(*strip), 1);
    QCOMPARE(down->value(), 0);

    // A strip with nothing hidden hands every turn to the page.
    window.widget.resize(1400, 300);
    settle();
    QCOMPARE(sideways->maximum(), 0);
    turnWheel(window.widget, centreOf(*strip), -1);
    QVERIFY(down->value() > 0);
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
    // showChecked() sets the state without toggled(), so the count stays at the 2 from the clicks.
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
    // An index past the last option is not clamped: it clears the choice, read back as -1.
    picker.setCurrentIndex(7);
    QCOMPARE(picker.currentIndex(), -1);
}

void KitTest::adaptiveColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // Columns of 150 with gaps of 12 need 150n + 12(n - 1), so the count is (width + 12) / 162
    // rounded down, and at least 1. 312 gives 324 / 162 = 2, 311 falls one short, and 820 gives
    // 832 / 162, thus 5. A width of 0 still gives 1.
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
    // Equal space on both sides: with a viewport of 1100 the column of 860 starts at 120. One
    // point is allowed for rounding.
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

    // Without wrapped text too.
    ScrollPage blocks(18);
    for (int i = 0; i < 4; ++i) {
        auto* block = new QWidget;
        block->setFixedHeight(200);
        blocks.add(block);
    }
    blocks.resize(400, 500);
    blocks.show();
    settle();
    // Four blocks of 200, three gaps of 18 and 20 each at top and bottom make 894; less the 500
    // shown, 394 are left to scroll.
    QCOMPARE(blocks.verticalScrollBar()->maximum(), 4 * 200 + 3 * 18 + 2 * 20 - 500);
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
    // setParent() hides a widget, so it needs another show().
    label->setParent(button);
    label->show();
    settle();
    // A widget without a role of its own takes its parent's, which under a button would be the
    // button's text role. The role is therefore checked along with the colour.
    QCOMPARE(label->foregroundRole(), QPalette::WindowText);
    QCOMPARE(label->palette().color(label->foregroundRole()), Color::paper());
}

// There is nothing to compare: the test passes if the deletions run without a crash. The stack is
// made with new so that it can go while the popped page is still waiting, and settle() then runs
// what is left.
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
    // Shift with Return adds a line and submits nothing, so the text holds a line break and the
    // field has grown by the time it is measured.
    QTest::keyClick(&field, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&field, "And then?");
    QCOMPARE(submitted.count(), 0);
    QCOMPARE(field.text(), QString("What is my plan?\nAnd then?"));
    QVERIFY(field.height() > oneLine);
    QTest::keyClick(&field, Qt::Key_Return);
    QCOMPARE(submitted.count(), 1);
}

// Each of these test files gets its own main() from this macro, so they are built as separate
// programs.
QTEST_MAIN(KitTest)
#include "kit_test.moc"

/*
 * Opens whole windows through MorvaintApp and checks the frame around the pages: the tabs with
 * their stacks, the least window size, the start screen chosen by arguments, and what several
 * windows share. Each test makes a ScreenHarness first and builds the app from its environment, so
 * arguments must be given to the harness before the app exists. Windows share the harness's model
 * but keep their own tab, and a failed save shows in both open windows. Keyboard tests activate
 * the window before sending keys, since Qt gives focus only within an active window.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "ui/calm/meditate_view.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/text_label.h"
#include "ui/shell/main_window.h"
#include "ui/shell/morvaint_app.h"
#include "ui/shell/root_view.h"
#include "ui/shell/tab_bar.h"
#include "ui/kit/palette.h"

using namespace morvaint;

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void fiveTabsEachWithItsStack();
    void tabsByKeyboard();
    void theTallestSheetFitsBelowTheMenuBar();
    void demoValues_data();
    void demoValues();
    void newWindowSharesTheModel();
    void everyWindowSaysWhenSavingFails();
};

void ShellTest::fiveTabsEachWithItsStack() {
    ScreenHarness h;
    MorvaintApp app(h.environment);
    MainWindow* window = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QString("Morvaint"));
    QCOMPARE(window->size(), QSize(1100, 860));
    RootView* root = window->rootView();
    TabBar* bar = root->tabBar();
    QStringList titles;
    for (int i = 0; i < bar->count(); ++i) {
        titles << bar->button(i)->text();
    }
    QCOMPARE(titles, (QStringList{"Journey", "Play", "Practice", "Meditate", "Settings"}));
    // Tab numbers follow the titles above, so 0 is Journey and 4 is Settings. demoValues_data()
    // uses the same numbers.
    QCOMPARE(root->tab(), 0);
    QCOMPARE(root->stack(RootView::journey)->depth(), 1);

    // A page pushed on one tab is still there after a visit to another.
    auto* page = new QWidget;
    page->setWindowTitle("Pushed");
    // Pushed while Journey is still on show: a stack takes pages even when its tab is not the
    // chosen one.
    root->stack(RootView::play)->push(page);
    QVERIFY(clickThrough(bar->button(RootView::play)));
    QCOMPARE(root->tab(), int(RootView::play));
    QVERIFY(clickThrough(bar->button(RootView::settings)));
    QVERIFY(clickThrough(bar->button(RootView::play)));
    // The very same widget, so the page was kept and not built again.
    QCOMPARE(root->stack(RootView::play)->top(), page);
    // A click on the chosen tab keeps it chosen.
    QVERIFY(clickThrough(bar->button(RootView::play)));
    QCOMPARE(root->tab(), int(RootView::play));
    QVERIFY(bar->button(RootView::play)->isChecked());
}

void ShellTest::tabsByKeyboard() {
    // Each tab is a Tab stop in the drawn order, leading to trailing, with
    // the kit's focus ring; Space selects it. They read as radio buttons.
    ScreenHarness h;
    MorvaintApp app(h.environment);
    MainWindow* window = app.openWindow();
    QVERIFY(activate(*window));
    RootView* root = window->rootView();
    TabBar* bar = root->tabBar();
    // Settings is chosen before the walk so that the check after it can show that moving the focus
    // alone selects nothing.
    root->setTab(RootView::settings);
    bar->button(RootView::journey)->setFocus();
    // One step back and one forward brings the focus to the first tab again, this time by a key
    // and not by setFocus().
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (int i = 0; i < bar->count(); ++i) {
        QAbstractButton* tab = bar->button(i);
        if (i > 0) {
            // Taken while the previous tab still has the focus. After the key press it must look
            // different, which shows that the ring has left it.
            const QImage before = bar->button(i - 1)->grab().toImage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(bar->button(i - 1)->grab().toImage() != before);
        }
        QVERIFY2(QApplication::focusWidget() == tab,
                 qPrintable(describe(QApplication::focusWidget())));
        QVERIFY(showsFocusRing(*tab));
        const QImage look = tab->grab().toImage();
        // The left edge at half height, where the ring runs straight. The colour is compared
        // exactly, with no tolerance.
        QCOMPARE(look.pixelColor(0, tab->height() / 2).rgba(), Color::mist().rgba());
        QCOMPARE(QAccessible::queryAccessibleInterface(tab)->role(), QAccessible::RadioButton);
    }
    QCOMPARE(root->tab(), int(RootView::settings));
    // The focus is on Settings, index 4, so two steps back lead over Meditate to Practice, index
    // 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), bar->button(RootView::practice));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(root->tab(), int(RootView::practice));
    QVERIFY(bar->button(RootView::practice)->isChecked());
    // Radio buttons exclude each other: choosing Practice has to release Settings.
    QVERIFY(!bar->button(RootView::settings)->isChecked());
}

void ShellTest::theTallestSheetFitsBelowTheMenuBar() {
    // At its least size the window still holds the breathing practice's
    // sheet below its menu bar, and still fits a 768-pixel screen.
    ScreenHarness h;
    MorvaintApp app(h.environment);
    MainWindow* window = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->resize(MainWindow::minimumSize);
    settle();
    // A layout that needed more room would make the window wider than asked, so this shows that
    // the least size can really be reached.
    QCOMPARE(window->width(), MainWindow::minimumSize.width());
    // The menu bar takes its height from the window's own, so only the rest is left for the sheet.
    QVERIFY2(window->height() - window->menuBar()->height() >= MeditateView::sheetMinimumHeight,
             qPrintable(QString("%1 - %2").arg(window->height()).arg(window->menuBar()->height())));
    // Leaves 768 - 720 = 48 pixels of the screen for a title bar and the like.
    QVERIFY(window->height() <= 720);
}

void ShellTest::demoValues_data() {
    QTest::addColumn<QStringList>("arguments");
    // The expected tab as a number: 0 is Journey, 1 Play and 3 Meditate. A value that is not
    // recognised falls back to 0, the same as no argument.
    QTest::addColumn<int>("tab");
    QTest::newRow("none") << QStringList{} << 0;
    QTest::newRow("game") << QStringList{"morvaint", "-demoScreen", "game"} << 1;
    QTest::newRow("breath") << QStringList{"morvaint", "-demoScreen", "breath"} << 3;
    QTest::newRow("letter case counts") << QStringList{"morvaint", "-demoScreen", "Game"} << 0;
    QTest::newRow("unknown") << QStringList{"morvaint", "-demoScreen", "garden"} << 0;
}

void ShellTest::demoValues() {
    QFETCH(QStringList, arguments);
    QFETCH(int, tab);
    ScreenHarness h(arguments);
    MorvaintApp app(h.environment);
    MainWindow* window = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->rootView()->tab(), tab);
}

void ShellTest::newWindowSharesTheModel() {
    ScreenHarness h;
    MorvaintApp app(h.environment);
    MainWindow* first = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // Sent to the window as a shortcut, so the whole way from the key to the new window is
    // covered.
    QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(app.windows().size(), 2);
    MainWindow* second = app.windows().back();
    QVERIFY(second != first);
    // Compares addresses, not contents: the second window must use the very same model, not an
    // equal copy.
    QCOMPARE(&second->rootView()->environment().app[0], h.app.get());
    // Each window has its own tabs.
    second->rootView()->setTab(RootView::meditate);
    QCOMPARE(first->rootView()->tab(), 0);
    // Becomes null by itself when the window is destroyed, which a plain pointer could not show.
    // settle() gives a deletion put off until the event loop the chance to run.
    QPointer<MainWindow> closing = second;
    second->close();
    settle();
    QVERIFY(closing.isNull());
    // The app must also drop the closed window from its list, or windows() would hold a pointer to
    // a destroyed one.
    QCOMPARE(app.windows().size(), 1);
}

void ShellTest::everyWindowSaysWhenSavingFails() {
    ScreenHarness h;
    MorvaintApp app(h.environment);
    MainWindow* first = app.openWindow();
    MainWindow* second = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    // isHidden() tells whether the notice itself is hidden, while isVisible(), used below, also
    // needs its window to be on show.
    QVERIFY(first->saveNotice()->isHidden());

    // While this is set, saves fail with this text. The notice puts it after its own words and
    // adds the full stop.
    h.stored.refusal = QStringLiteral("the disk is full");
    Settings settings = h.app->settings();
    settings.sound = false;
    h.app->setSettings(settings);
    for (MainWindow* window : {first, second}) {
        QVERIFY(window->saveNotice()->isVisible());
        QCOMPARE(window->saveNotice()->plainText(),
                 QString("Your progress could not be saved: the disk is full."));
    }

    h.stored.refusal.reset();
    // The settings are the same as before, yet they are saved again, and that successful save is
    // what takes the notice away in both windows.
    h.app->setSettings(settings);
    QVERIFY(first->saveNotice()->isHidden());
    QVERIFY(second->saveNotice()->isHidden());
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"

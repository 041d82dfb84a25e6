#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include "support/screen_harness.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/text_label.h"
#include "ui/shell/main_window.h"
#include "ui/shell/morvaint_app.h"
#include "ui/shell/root_view.h"
#include "ui/shell/tab_bar.h"

using namespace morvaint;

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void fiveTabsEachWithItsStack();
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
    QCOMPARE(root->tab(), 0);
    QCOMPARE(root->stack(RootView::journey)->depth(), 1);

    // A page pushed on one tab is still there after a visit to another.
    auto* page = new QWidget;
    page->setWindowTitle("Pushed");
    root->stack(RootView::play)->push(page);
    QTest::mouseClick(bar->button(RootView::play), Qt::LeftButton);
    QCOMPARE(root->tab(), int(RootView::play));
    QTest::mouseClick(bar->button(RootView::settings), Qt::LeftButton);
    QTest::mouseClick(bar->button(RootView::play), Qt::LeftButton);
    QCOMPARE(root->stack(RootView::play)->top(), page);
}

void ShellTest::demoValues_data() {
    QTest::addColumn<QStringList>("arguments");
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
    QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(app.windows().size(), 2);
    MainWindow* second = app.windows().back();
    QVERIFY(second != first);
    QCOMPARE(&second->rootView()->environment().app[0], h.app.get());
    // Each window has its own tabs.
    second->rootView()->setTab(RootView::meditate);
    QCOMPARE(first->rootView()->tab(), 0);
    QPointer<MainWindow> closing = second;
    second->close();
    settle();
    QVERIFY(closing.isNull());
    QCOMPARE(app.windows().size(), 1);
}

void ShellTest::everyWindowSaysWhenSavingFails() {
    ScreenHarness h;
    MorvaintApp app(h.environment);
    MainWindow* first = app.openWindow();
    MainWindow* second = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QVERIFY(first->saveNotice()->isHidden());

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
    h.app->setSettings(settings);
    QVERIFY(first->saveNotice()->isHidden());
    QVERIFY(second->saveNotice()->isHidden());
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"

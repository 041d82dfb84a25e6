// The meditation page: its figures, the practice rows, the sheet with the
// timed practice, and the "breath" demo value.

#include <QScrollArea>
#include <QApplication>
#include <QTest>

#include "app/app_model.h"
#include "curriculum/curriculum.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "ui/calm/checklist_view.h"
#include "ui/calm/meditate_view.h"
#include "ui/calm/practice_session_view.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"
#include "ui/shell/main_window.h"
#include "ui/shell/morvaint_app.h"
#include "ui/shell/root_view.h"
#include "ui/shell/tab_bar.h"

using namespace morvaint;

namespace {

QStringList rowTexts(const PlainButton* row) {
    QStringList texts;
    for (const TextLabel* label : row->findChildren<TextLabel*>()) {
        texts << label->plainText();
    }
    return texts;
}

PracticeSessionView* sessionOf(const MeditateView& page) {
    return page.sheet() != nullptr ? qobject_cast<PracticeSessionView*>(page.sheet()->content())
                                   : nullptr;
}

} // namespace

class MeditateViewTest : public QObject {
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void practiceRows();
    void aRowOpensItsPracticeInTheSheet();
    void breathDemoOpensCalmBreathEachTimeThePageShows();
    void noDemoOpensNothing();
    void keyboard();
};

void MeditateViewTest::figures_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("sittings");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("empty") << 0.0 << 0 << "0";
    QTest::newRow("59.9 seconds") << 59.9 << 1 << "0";
    QTest::newRow("60 seconds") << 60.0 << 1 << "1";
    QTest::newRow("3 sittings of 100 seconds") << 300.0 << 3 << "5";
}

void MeditateViewTest::figures() {
    QFETCH(double, seconds);
    QFETCH(int, sittings);
    QFETCH(QString, minutes);
    ScreenHarness h;
    auto* page = new MeditateView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->minutesLabel()->plainText(), QString("0"));
    QCOMPARE(page->sittingsLabel()->plainText(), QString("0"));
    // A recorded sitting shows at once.
    Progress progress = h.app->progress();
    progress.meditationSeconds = seconds;
    progress.meditationSessions = sittings;
    h.app->setProgress(progress);
    QCOMPARE(page->minutesLabel()->plainText(), minutes);
    QCOMPARE(page->sittingsLabel()->plainText(), QString::number(sittings));
}

void MeditateViewTest::practiceRows() {
    ScreenHarness h;
    auto* page = new MeditateView(h.environment);
    ShownPage shown(page);
    QCOMPARE(shown.stack().title(), QString("Meditate"));
    const auto& rows = page->practiceRows();
    QCOMPARE(rows.size(), std::size_t(3 + Curriculum::stages().size()));
    QCOMPARE(
        rowTexts(rows[0]),
        (QStringList{"Calm breath",
                     "3 min \u00B7 In for four, out for six. Settles the body before a game."}));
    QCOMPARE(rowTexts(rows[1]),
             (QStringList{"Box breathing", "4 min \u00B7 Four counts in, hold, out, hold. Steady "
                                           "focus under pressure."}));
    QCOMPARE(rowTexts(rows[2]).front(), QString("Settling breath"));
    // Every stage, the locked ones too.
    QVERIFY(!h.app->isUnlocked(Curriculum::stages().back()));
    for (std::size_t i = 0; i < Curriculum::stages().size(); ++i) {
        const Stage& stage = Curriculum::stages()[i];
        const QStringList texts = rowTexts(rows[3 + i]);
        QCOMPARE(texts.front(), QString::fromStdString(stage.practice.title));
        QCOMPARE(texts.back(), QStringLiteral("Stage %1 \u00B7 %2 min \u00B7 ")
                                       .arg(stage.id)
                                       .arg(stage.practice.minutes) +
                                   QString::fromStdString(stage.practice.summary));
    }
    QVERIFY(rowTexts(rows[3]).back().startsWith("Stage 1 \u00B7 1 min \u00B7 "));
    QCOMPARE(page->findChildren<ChecklistView*>().size(), 1);
}

void MeditateViewTest::aRowOpensItsPracticeInTheSheet() {
    ScreenHarness h;
    h.time.hold();
    auto* page = new MeditateView(h.environment);
    ShownPage shown(page);
    QVERIFY(clickInView(page->practiceRows()[1]));
    settle();
    PracticeSessionView* session = sessionOf(*page);
    QVERIFY(session != nullptr);
    QCOMPARE(session->practice(), MeditateView::breathPractices()[1]);
    QCOMPARE(session->practice().breath, BreathPattern::box);
    QCOMPARE(page->active(), std::optional(MeditateView::breathPractices()[1]));
    const QSize panel = page->sheet()->panel()->size();
    QVERIFY2(panel.width() >= 560 && panel.height() >= 680,
             qPrintable(QString("%1x%2").arg(panel.width()).arg(panel.height())));

    // Closed by Escape, the page can open another.
    QPointer<Sheet> sheet = page->sheet();
    QTest::keyClick(session, Qt::Key_Escape);
    settle();
    QVERIFY(sheet.isNull() || sheet->isDismissed());
    QCOMPARE(page->active(), std::nullopt);
    QVERIFY(clickInView(page->practiceRows()[4]));
    settle();
    QVERIFY(sessionOf(*page) != nullptr);
    QCOMPARE(sessionOf(*page)->practice(), Curriculum::stages()[1].practice);
}

void MeditateViewTest::breathDemoOpensCalmBreathEachTimeThePageShows() {
    ScreenHarness h({"morvaint", "-demoScreen", "breath"});
    h.time.hold();
    MorvaintApp app(h.environment);
    MainWindow* window = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    RootView* root = window->rootView();
    QTRY_COMPARE(root->tab(), int(RootView::meditate));
    auto* page = qobject_cast<MeditateView*>(root->stack(RootView::meditate)->root());
    QVERIFY(page != nullptr);
    QTRY_VERIFY(sessionOf(*page) != nullptr);
    QCOMPARE(sessionOf(*page)->practice(), MeditateView::breathPractices().front());

    QVERIFY(clickInView(sessionOf(*page)->closeButton()));
    settle();
    QCOMPARE(page->active(), std::nullopt);
    settle();
    QVERIFY(sessionOf(*page) == nullptr);

    QVERIFY(clickInView(root->tabBar()->button(RootView::journey)));
    settle();
    QVERIFY(page->active() == std::nullopt);
    QVERIFY(clickInView(root->tabBar()->button(RootView::meditate)));
    QTRY_VERIFY(sessionOf(*page) != nullptr);
    QCOMPARE(sessionOf(*page)->practice().title, std::string("Calm breath"));
}

void MeditateViewTest::noDemoOpensNothing() {
    ScreenHarness h({"morvaint", "-demoScreen", "game"});
    auto* page = new MeditateView(h.environment);
    ShownPage shown(page);
    settle();
    QCOMPARE(page->active(), std::nullopt);
    QVERIFY(page->sheet() == nullptr);
}

void MeditateViewTest::keyboard() {
    // In the smallest window Tab goes from the tabs through every practice
    // row, each brought into view, and back to the tabs; the page itself is
    // no stop. Space opens a row's practice, Escape closes it and the focus
    // is on that row again.
    ScreenHarness h;
    h.time.hold();
    MorvaintApp app(h.environment);
    MainWindow* window = app.openWindow();
    window->resize(MainWindow::minimumSize);
    QVERIFY(activate(*window));
    RootView* root = window->rootView();
    root->setTab(RootView::meditate);
    settle();
    auto* page = qobject_cast<MeditateView*>(root->stack(RootView::meditate)->root());
    root->tabBar()->button(RootView::settings)->setFocus();
    for (PlainButton* row : page->practiceRows()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(
            QApplication::focusWidget() == row,
            qPrintable(describe(QApplication::focusWidget()) + " instead of " + describe(row)));
        QVERIFY2(reachableAtCentre(*row), qPrintable(describe(row)));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), root->tabBar()->button(RootView::journey));

    PlainButton* box = page->practiceRows()[1];
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    settle();
    QVERIFY(sessionOf(*page) != nullptr);
    QCOMPARE(sessionOf(*page)->practice(), MeditateView::breathPractices()[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    QVERIFY(sessionOf(*page) == nullptr);
    QCOMPARE(QApplication::focusWidget(), box);
}

QTEST_MAIN(MeditateViewTest)
#include "meditate_view_test.moc"

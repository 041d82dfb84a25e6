/*
 * Runs a guided breathing practice in its sheet on a virtual clock, and checks its phases, steps,
 * clock text, bells, focus and counted time. A test that runs a practice makes a ScreenHarness,
 * may replace its sleep so that waits come late or stop at a chosen moment, and only then builds a
 * Session, which presents the view and logs its signals. spinUntil turns the event loop until the
 * run has ended or stopped, and the test then reads the view, the harness and the progress. The
 * harness must outlive the Session, whose destructor still uses it.
 */
#include <QAccessible>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include "app/app_model.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "ui/calm/breathing_circle.h"
#include "ui/calm/practice_session_view.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/sheet.h"
#include "ui/kit/tabular_label.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"

using namespace morvaint;
using namespace std::chrono_literals;

// Lets the pattern be a column type for addColumn and QFETCH. The macro specialises a Qt template,
// so it stands at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(morvaint::BreathPattern)

namespace {

// Gives exactly three steps, because builtInPatterns works out the expected step modulo 3.
Practice practiceOf(BreathPattern breath, int minutes) {
    return {.kind = PracticeKind::arrival,
            .title = "Calm breath",
            .summary = "Slow and even.",
            .steps = {"Sit tall.", "Soften the shoulders.", "Follow the breath."},
            .minutes = minutes,
            .breath = breath};
}

// Turns the event loop until `done` holds (or 20 s pass), without the
// pauses of QTest::qWaitFor, so minutes of virtual time take milliseconds.
template <typename Predicate> bool spinUntil(Predicate done) {
    // The limit is real time, not the harness's virtual time, so it bounds a run that hangs. The
    // condition is tried before each turn: one that already holds returns true without an event
    // being handled.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents called by hand can leave objects given to deleteLater alive, so their
        // deletion is sent here. Without it a test could wait for a widget to go that never does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Real timers fire a little after their time; so do these, by a
// millisecond per wait, on the harness's virtual clock.
void makeTimersLate(ScreenHarness& h) {
    // Copied out before it is replaced: the new function calls the earlier one, and reading the
    // member from inside would make it call itself without end.
    const GameTiming::Sleep sleep = h.environment.timing.sleep;
    h.environment.timing.sleep = [sleep](GameTiming::Duration duration) {
        return sleep(duration + 1ms);
    };
}

// Every wait from `at` on the virtual clock waits until released, so a test
// can act at that moment.
std::shared_ptr<bool> stopAt(ScreenHarness& h, std::chrono::milliseconds at) {
    // Owned by both the caller and the function kept in the harness, so the flag lives as long as
    // either needs it.
    auto stopped = std::make_shared<bool>(false);
    const GameTiming::Sleep sleep = h.environment.timing.sleep;
    // Refers to the harness it is stored in, so the harness must stay where it is from here on.
    h.environment.timing.sleep = [&h, sleep, at, stopped](GameTiming::Duration duration) {
        // Tested as a wait begins, so a wait begun before the moment runs to its end. With 20 s,
        // one asked for at 19 s passes and one asked for at 20 s is held. Later waits ask for the
        // hold again, so the tests close the sheet before they release the clock.
        if (h.time.elapsed() >= at) {
            h.time.hold();
            *stopped = true;
        }
        return sleep(duration);
    };
    return stopped;
}

// The practice in its sheet over a shown window, with what it shows logged.
struct Session {
    // Returns with the practice already presented, so changes to the sleep, the clock or the
    // settings have to come before it.
    Session(ScreenHarness& h, const Practice& practice) : harness(h), shown(new QWidget) {
        // Focus and key presses need an active window. If it does not become active, a warning is
        // left in the log and the test goes on.
        shown.window().activateWindow();
        if (!QTest::qWaitForWindowActive(&shown.window())) {
            qWarning("the test window is not active");
        }
        view = new PracticeSessionView(h.environment, practice);
        // Connected before the sheet is presented, since the first phase comes then and a practice
        // of zero minutes is already over when this constructor returns. The functions write
        // through this, so a Session must stay where it was made.
        QObject::connect(view, &PracticeSessionView::phaseChanged,
                         [this](const QString& phase) { phases << phase; });
        QObject::connect(view, &PracticeSessionView::stepChanged,
                         [this](const QString& step) { steps << step; });
        QObject::connect(view, &PracticeSessionView::runEnded, [this] { ended = true; });
        sheet = Sheet::present(shown.top(), view, Sheet::Size::medium, {560, 680});
    }
    ~Session() {
        // A test may leave the clock held. Unless it is let go first, the pending wait cannot
        // finish and the spin below runs out its 20 s.
        harness.time.release();
        // The waits have to end while the harness and the members still exist, as the sleep
        // functions use the harness.
        if (!spinUntil([this] { return harness.time.sleeping() == 0; })) {
            qWarning("a wait of the practice did not end");
        }
        settle();
    }
    bool waitForEnd() {
        return spinUntil([this] { return ended; });
    }
    // The sheet is gone, or on its way out.
    [[nodiscard]] bool closed() const { return sheet.isNull() || sheet->isDismissed(); }

    ScreenHarness& harness;
    ShownPage shown;
    // Guarded pointers, because closing deletes the sheet and the view with it; a test can see the
    // deletion as null.
    QPointer<PracticeSessionView> view;
    QPointer<Sheet> sheet;
    // The phases in order, from the first "Breathe in" to the closing "Still".
    QStringList phases;
    // Changes only: the step shown at the start is not among them, and after a finished run the
    // last entry is the closing sentence.
    QStringList steps;
    bool ended = false;
};

} // namespace

// QTest runs the slots in the order they are declared; a slot ending in _data fills the rows for
// the slot of the same name without it.
class PracticeSessionTest : public QObject {
    Q_OBJECT

private slots:
    void clockText_data();
    void clockText();
    void builtInPatterns_data();
    void builtInPatterns();
    void noTimeForACycle();
    void clockHoldsAtZeroThroughTheLastCycle();
    void closingEarly_data();
    void closingEarly();
    void closingAfterTheEnd();
    void dismissedOtherwiseCountsNothing();
    void keyboardWhileRunning();
    void keyboardAtTheEnd();
    void soundOff();
    void emptySteps();
    void circleIsOneAccessibleElement();
    void columnPaddings_data();
    void columnPaddings();
};

// The seconds take two digits and the minutes as many as they need: 65 s is 1 minute and 5
// seconds, so "1:05".
void PracticeSessionTest::clockText_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("three minutes") << 180 << "3:00";
    QTest::newRow("one and five") << 65 << "1:05";
    QTest::newRow("none") << 0 << "0:00";
}

void PracticeSessionTest::clockText() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(PracticeSessionView::clockText(seconds), text);
}

// The end is the number of cycles times the length of one: calm 18 × 10 = 180 s, box 15 × 16 = 240
// s, settling 9 × 19 = 171 s. Only settling ends before its minutes are up, so only its clock
// stops above zero.
void PracticeSessionTest::builtInPatterns_data() {
    QTest::addColumn<BreathPattern>("breath");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<QStringList>("cyclePhases");
    QTest::addColumn<int>("endSecond");
    QTest::addColumn<QString>("clock");
    const QStringList inOut{"Breathe in", "Breathe out"};
    QTest::newRow("calm") << BreathPattern::calm << 3 << 18 << inOut << 180 << "0:00";
    QTest::newRow("box") << BreathPattern::box << 4 << 15
                         << QStringList{"Breathe in", "Hold", "Breathe out", "Rest"} << 240
                         << "0:00";
    // The tenth cycle would begin at 171 s, less than half a cycle (9.5 s)
    // before the end: it is not begun.
    QTest::newRow("settling") << BreathPattern::settling << 3 << 9
                              << QStringList{"Breathe in", "Hold", "Breathe out"} << 171 << "0:08";
}

void PracticeSessionTest::builtInPatterns() {
    QFETCH(BreathPattern, breath);
    QFETCH(int, minutes);
    QFETCH(int, cycles);
    QFETCH(QStringList, cyclePhases);
    QFETCH(int, endSecond);
    QFETCH(QString, clock);
    ScreenHarness h;
    // The small delays add up over a run, yet they must not cost or add a cycle, nor move the end
    // into another second.
    makeTimersLate(h);
    const Practice practice = practiceOf(breath, minutes);
    const auto start = h.time.elapsed();
    Session session(h, practice);
    QCOMPARE(session.view->phase(), QString("Breathe in"));
    QCOMPARE(session.view->clockLabel()->plainText(), PracticeSessionView::clockText(minutes * 60));
    QCOMPARE(h.played, QStringList{"bell@0.6"});
    QVERIFY(session.waitForEnd());

    QStringList expected;
    for (int i = 0; i < cycles; ++i) {
        expected << cyclePhases;
    }
    expected << "Still";
    QCOMPARE(session.phases, expected);
    // Cut down to whole seconds, so an end at 171.04 s still compares equal to 171.
    QCOMPARE(std::chrono::duration_cast<std::chrono::seconds>(h.time.elapsed() - start).count(),
             endSecond);
    QCOMPARE(session.view->clockLabel()->plainText(), clock);
    QVERIFY(session.view->finished());
    QCOMPARE(session.view->phase(), QString("Still"));
    QCOMPARE(session.view->stepLabel()->plainText(), QString("Carry this stillness to the board."));
    QVERIFY(session.view->returnButton()->isVisible());
    QCOMPARE(h.played, (QStringList{"bell@0.6", "bell@0.6"}));

    // The step moves on after every second cycle, round the three steps.
    QCOMPARE(session.view->stepIndex(), cycles / 2);
    // The closing sentence is logged last and is no step. The others start from the second step,
    // as the first was there from the beginning. For settling, 9 / 2 = 4 changes show steps 2, 3,
    // 1 and 2, while stepIndex counts on to 4 without going round.
    QStringList shownSteps = session.steps;
    shownSteps.removeLast();
    QCOMPARE(shownSteps.size(), cycles / 2);
    for (int i = 0; i < shownSteps.size(); ++i) {
        QCOMPARE(shownSteps[i], QString::fromStdString(practice.steps[(i + 1) % 3]));
    }

    // Counted: the whole sitting, once.
    QCOMPARE(h.app->progress().meditationSessions, 1);
    QVERIFY(qAbs(h.app->progress().meditationSeconds - endSecond) < 1);

    // The sitting was counted when the run ended, so leaving by this button must not count it
    // again.
    QVERIFY(clickThrough(session.view->returnButton()));
    QVERIFY(session.closed());
    QCOMPARE(h.app->progress().meditationSessions, 1);
}

void PracticeSessionTest::noTimeForACycle() {
    ScreenHarness h;
    Session session(h, practiceOf(BreathPattern::calm, 0));
    // Finished on the spot: no cycle, the clock never ticked, nothing counted.
    QVERIFY(session.ended);
    QVERIFY(session.view->finished());
    QCOMPARE(session.phases, QStringList{"Still"});
    QCOMPARE(session.view->clockLabel()->plainText(), QString("0:00"));
    // The opening and the closing bell both ring, even with no cycle between them.
    QCOMPARE(h.count("bell"), 2);
    QCOMPARE(h.app->progress().meditationSessions, 0);
    QCOMPARE(h.app->progress().meditationSeconds, 0.0);
}

void PracticeSessionTest::clockHoldsAtZeroThroughTheLastCycle() {
    // One minute of box breathing: the fourth cycle begins at 48 s (before
    // 60 − 8) and ends at 64 s; from 60 s the clock reads 0:00 and stays.
    ScreenHarness h;
    Session session(h, practiceOf(BreathPattern::box, 1));
    QStringList clocks;
    // The condition also takes a reading on each turn, before it looks for the end, so the last
    // reading is of the finished view.
    QVERIFY(spinUntil([&] {
        clocks << session.view->clockLabel()->plainText();
        return session.ended;
    }));
    const qsizetype firstZero = clocks.indexOf("0:00");
    // indexOf gives −1 when no reading was zero; that has to fail here, before it is used as an
    // index.
    QVERIFY(firstZero >= 0);
    for (qsizetype i = firstZero; i < clocks.size(); ++i) {
        QCOMPARE(clocks[i], QString("0:00"));
    }
    // Cycles of 16 s begin at 0, 16, 32 and 48 s.
    QCOMPARE(session.phases.count("Breathe in"), 4);
    // Exact, since the timers are not made late in this test.
    QCOMPARE(h.time.elapsed(), 64s);
}

// The two rows stand on either side of the limit: a sitting closed at exactly 20 s is not counted,
// one closed at 21 s is, with its full 21 seconds.
void PracticeSessionTest::closingEarly_data() {
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("sessions");
    QTest::newRow("at 20 s") << 20 << 0;
    QTest::newRow("at 21 s") << 21 << 1;
}

void PracticeSessionTest::closingEarly() {
    QFETCH(int, second);
    QFETCH(int, sessions);
    ScreenHarness h;
    const std::shared_ptr<bool> stopped = stopAt(h, std::chrono::seconds(second));
    Session session(h, practiceOf(BreathPattern::calm, 3));
    QVERIFY(spinUntil([&] { return *stopped; }));
    // With the clock held, 180 − 20 = 160 s reads "2:40" and 180 − 21 = 159 s reads "2:39".
    QCOMPARE(session.view->clockLabel()->plainText(), PracticeSessionView::clockText(180 - second));
    QVERIFY(clickThrough(session.view->closeButton()));
    QVERIFY(session.closed());
    QCOMPARE(h.app->progress().meditationSessions, sessions);
    QCOMPARE(h.app->progress().meditationSeconds, sessions == 0 ? 0.0 : double(second));
    // The run ends with its wait, without a second bell or a second count.
    h.time.release();
    QVERIFY(spinUntil([&] { return h.time.sleeping() == 0; }));
    settle();
    // Only the opening bell has rung.
    QCOMPARE(h.count("bell"), 1);
    QCOMPARE(h.app->progress().meditationSessions, sessions);
}

void PracticeSessionTest::closingAfterTheEnd() {
    ScreenHarness h;
    Session session(h, practiceOf(BreathPattern::calm, 1));
    QVERIFY(session.waitForEnd());
    QCOMPARE(h.app->progress().meditationSessions, 1);
    // Kept to show that "Close" after the end adds neither a session nor seconds; the run itself
    // was counted as it finished.
    const double seconds = h.app->progress().meditationSeconds;
    QVERIFY(clickThrough(session.view->closeButton()));
    QVERIFY(session.closed());
    QCOMPARE(h.app->progress().meditationSessions, 1);
    QCOMPARE(h.app->progress().meditationSeconds, seconds);
    QCOMPARE(h.count("bell"), 2);
}

void PracticeSessionTest::dismissedOtherwiseCountsNothing() {
    ScreenHarness h;
    // 30 s is long enough to be counted, as closingEarly shows, so the zeros below come from the
    // way of closing and not from the length.
    const std::shared_ptr<bool> stopped = stopAt(h, 30s);
    Session session(h, practiceOf(BreathPattern::calm, 3));
    QVERIFY(spinUntil([&] { return *stopped; }));
    // Escape closes the sheet even with the focus on "Close".
    QCOMPARE(focused(), session.view->closeButton());
    press(Qt::Key_Escape);
    QVERIFY(session.closed());
    h.time.release();
    QVERIFY(spinUntil([&] { return h.time.sleeping() == 0; }));
    settle();
    // Null once the view is deleted, so the ended wait does not keep it alive.
    QVERIFY(session.view.isNull());
    QCOMPARE(h.app->progress().meditationSessions, 0);
    QCOMPARE(h.app->progress().meditationSeconds, 0.0);
    QCOMPARE(h.count("bell"), 1);
}

void PracticeSessionTest::keyboardWhileRunning() {
    // The focus starts on "Close", Tab and Shift+Tab stay on it (the screen
    // is no stop of its own and the page below is never reached), and
    // Space closes the sitting the way a click does: counted.
    ScreenHarness h;
    const std::shared_ptr<bool> stopped = stopAt(h, 30s);
    Session session(h, practiceOf(BreathPattern::calm, 3));
    QVERIFY(spinUntil([&] { return *stopped; }));
    TextButton* close = session.view->closeButton();
    QCOMPARE(focused(), close);
    for (const int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
        press(key);
        QVERIFY2(focused() == close, qPrintable(describe(focused())));
        QVERIFY(showsFocusRing(*close));
    }
    press(Qt::Key_Space);
    QVERIFY(session.closed());
    QCOMPARE(h.app->progress().meditationSessions, 1);
    // Exact, because the clock has been held at 30 s since the stop.
    QCOMPARE(h.app->progress().meditationSeconds, 30.0);
}

void PracticeSessionTest::keyboardAtTheEnd() {
    // Finished: Tab goes "Close", "Return", "Close", drawing the focus where
    // it is; Space on "Return" closes the sheet without counting again.
    ScreenHarness h;
    Session session(h, practiceOf(BreathPattern::calm, 1));
    QVERIFY(session.waitForEnd());
    QCOMPARE(h.app->progress().meditationSessions, 1);
    TextButton* close = session.view->closeButton();
    PrimaryButton* ret = session.view->returnButton();
    QCOMPARE(focused(), close);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ret);
    // Taken while "Return" has the focus, to compare with the same place once the focus has moved
    // on.
    const QImage returnFocused = surroundingsOf(ret);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), close);
    QVERIFY(showsFocusRing(*close));
    // The ring went with the focus.
    QVERIFY(surroundingsOf(ret) != returnFocused);
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), ret);
    QVERIFY(showsFocusRing(*ret));
    press(Qt::Key_Space);
    QVERIFY(session.closed());
    QCOMPARE(h.app->progress().meditationSessions, 1);
}

void PracticeSessionTest::soundOff() {
    ScreenHarness h;
    // Changes one field of a copy, so the other settings stay as they were. It is set before the
    // Session because the first bell rings as the sheet is presented.
    Settings settings = h.app->settings();
    settings.sound = false;
    h.app->setSettings(settings);
    Session session(h, practiceOf(BreathPattern::calm, 1));
    QVERIFY(session.waitForEnd());
    QVERIFY(h.played.isEmpty());
    QCOMPARE(h.app->progress().meditationSessions, 1);
}

void PracticeSessionTest::emptySteps() {
    ScreenHarness h;
    Practice practice = practiceOf(BreathPattern::calm, 1);
    // With no step to go round, the label starts empty, and the run must still reach its closing
    // sentence.
    practice.steps.clear();
    Session session(h, practice);
    QCOMPARE(session.view->stepLabel()->plainText(), QString());
    QVERIFY(session.waitForEnd());
    QCOMPARE(session.view->stepLabel()->plainText(), QString("Carry this stillness to the board."));
}

void PracticeSessionTest::circleIsOneAccessibleElement() {
    // The circle reads as its phase alone, nothing inside it read apart.
    ScreenHarness h;
    // Held before the Session is made, so the circle cannot leave its first phase before it is
    // read.
    h.time.hold();
    Session session(h, practiceOf(BreathPattern::box, 1));
    // Qt keeps ownership of the interface, so it is not deleted here.
    QAccessibleInterface* circle = QAccessible::queryAccessibleInterface(session.view->circle());
    QVERIFY(circle != nullptr);
    QCOMPARE(circle->text(QAccessible::Name), QString("Breathe in"));
    QCOMPARE(circle->childCount(), 0);
}

void PracticeSessionTest::columnPaddings_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("inset");
    QTest::newRow("the title, unpadded") << "title" << 0;
    QTest::newRow("the step text") << "step" << 32;
    QTest::newRow("the Return button") << "return" << 40;
}

void PracticeSessionTest::columnPaddings() {
    // Each item of the column is inset from the sheet's sides by its own padding only.
    QFETCH(QString, item);
    QFETCH(int, inset);
    ScreenHarness h;
    // Zero minutes finish the practice at once, which brings up the "Return" button without any
    // waiting.
    Practice practice = practiceOf(BreathPattern::calm, 0);
    practice.title = "A practice whose title is long enough to need the whole width of its sheet";
    Session session(h, practice);
    QVERIFY(session.view->finished());
    // Stands for the "return" row, and also when no label carries the title: the "title" row then
    // fails, as this button's inset is 40 and not 0.
    QWidget* widget = session.view->returnButton();
    if (item == "title") {
        for (TextLabel* label : session.view->findChildren<TextLabel*>()) {
            if (label->plainText() == QString::fromStdString(practice.title)) {
                widget = label;
            }
        }
    } else if (item == "step") {
        widget = session.view->stepLabel();
    }
    const QRect box(widget->mapTo(session.view, QPoint(0, 0)), widget->size());
    QCOMPARE(box.left(), inset);
    // QRect::right() is the last column inside the box, hence the − 1. In a view 560 wide, a box
    // from 40 with a width of 480 has right() = 519, and 560 − 519 − 1 = 40.
    QCOMPARE(session.view->width() - box.right() - 1, inset);
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(PracticeSessionTest)
#include "practice_session_test.moc"

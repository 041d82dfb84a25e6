/*
 * Puts the journey's pages on screen, works them with mouse and keyboard events, and compares what
 * they draw, play and record with the course data. A typical test builds a ScreenHarness, which
 * supplies the app, its environment, a clock that can be held and a list of played sounds, then
 * shows one page alone, one page above an empty root, or the program's whole window. Moves dropped
 * on an exercise board are judged in the background, so a test has to wait for the judgement
 * before it looks at the outcome. Tests of the moments in between stop something first: held time
 * keeps a pause open, and a blocked thread pool keeps a judgement waiting. Where saving matters,
 * the app is restarted and its progress read again.
 */
#include <atomic>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineF>
#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>
#include <QCoroTask>

#include "app/app_model.h"
#include "engine/level.h"
#include "game/game_model.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "ui/journey_support.h"
#include "ui/journey/exercise_view.h"
#include "ui/journey/journey_view.h"
#include "ui/journey/lesson_view.h"
#include "ui/journey/master_choice.h"
#include "ui/journey/practice_hub_view.h"
#include "ui/journey/progress_ring.h"
#include "ui/journey/stage_stone.h"
#include "ui/journey/stage_view.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/palette.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/spinner.h"
#include "ui/kit/symbols.h"
#include "ui/kit/tabular_label.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/calm/practice_session_view.h"
#include "ui/play/ask_master_sheet.h"
#include "ui/play/game_view.h"
#include "ui/play/result_sheet.h"
#include "ui/shell/main_window.h"
#include "ui/shell/morvaint_app.h"
#include "ui/shell/root_view.h"

using namespace morvaint;
using namespace morvaint::journey_test;
using namespace std::chrono_literals;

// The goal column of goalCaptions_data is stored through Qt's meta-type system, which this
// registers the type with. The macro specialises a template of Qt's own, so it stands at global
// scope, ahead of the anonymous namespace, and spells the type out in full.
Q_DECLARE_METATYPE(morvaint::ExerciseGoal)

namespace {

// The course tables hold std::string while widgets and progress use QString. The conversion reads
// the bytes as UTF-8, so accented names and typographic signs come through whole.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A page pushed over an empty root, so it can be gone back from.
struct Pushed {
    // A page handed straight to ShownPage is itself the root, at depth 1. Here an empty widget
    // takes that place and the page stands at depth 2, so going back has somewhere to go and
    // leaves depth 1.
    explicit Pushed(QWidget* page, QSize size = {1100, 860}) : shown(new QWidget, size) {
        shown.stack().push(page);
        settle();
    }
    ShownPage shown;
};

// Every worker of the global pool held busy until released, so the next
// background job waits in the queue: a judgement is then surely in flight.
// Nothing may paint meanwhile (the raster engine draws on the same pool), so
// while it is held the test drives the widgets with events sent directly.
class HeldPool {
public:
    // Queues one blocking job for each thread the pool may run. The count is read once and kept,
    // so the permits given back later match the jobs started here: with eight threads, eight jobs
    // wait and eight permits free them.
    HeldPool() : m_count(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < m_count; ++i) {
            QThreadPool::globalInstance()->start([this] {
                // Counted before the job blocks. Counted after the acquire, the number would stay
                // at zero until the gate opened, and the constructor would wait for it forever.
                ++m_started;
                m_gate.acquire();
            });
        }
        // Each worker holds one of these, none is left for the next job.
        while (m_started < m_count) {
            // Spins without turning the event loop, so no paint event is handled while the pool
            // fills up.
            QThread::yieldCurrentThread();
        }
    }
    // A failed QVERIFY returns from the test at once. The destructor then still frees the workers,
    // whose jobs point into this object and must be finished before its members go.
    ~HeldPool() { release(); }
    // May be called early by a test and again by the destructor; the flag makes the second call do
    // nothing.
    void release() {
        if (!m_released) {
            m_released = true;
            m_gate.release(m_count);
            // Waits for the jobs queued behind the blockers too. When this returns, a held
            // judgement has been worked out, but what it posts to the main thread is still to be
            // delivered by the event loop.
            QThreadPool::globalInstance()->waitForDone();
        }
    }

private:
    // Starts with no permits, so each worker blocks on its acquire until release() hands out
    // m_count of them.
    QSemaphore m_gate;
    // Raised by the workers and read by the constructor on the main thread, hence atomic.
    std::atomic<int> m_started{0};
    int m_count;
    bool m_released = false;
};

// Shared by the tests that run once with sound and once without. The column name has to match the
// variable in their QFETCH(bool, sound).
void addSoundRows() {
    QTest::addColumn<bool>("sound");
    QTest::newRow("sound on") << true;
    QTest::newRow("sound off") << false;
}

// Takes the current settings, changes one field and sets the whole again, so the other settings
// keep their values.
void setSound(ScreenHarness& h, bool on) {
    Settings settings = h.app->settings();
    settings.sound = on;
    h.app->setSettings(settings);
}

// Turns the event loop until the page is no longer busy, and gives false after 20 seconds, so
// callers wrap it in QVERIFY. A page that is not judging passes at once: call it after the move
// has been dropped, not before.
bool waitUntilJudged(const ExerciseView* page) {
    return QTest::qWaitFor([page] { return !page->busy(); }, 20000);
}

// Counts the presses and double-clicks that reach the page on top of a
// stack since it came to the top, so a test sees whether the rest of the
// double-click that brought a page up reached anything on it.
class PressesOnTheNewTop : public QObject {
public:
    // Owned by the stack it watches, so nobody has to delete it. Nothing is counted until the
    // stack's top changes for the first time after this.
    explicit PressesOnTheNewTop(NavigationStack* stack) : QObject(stack) {
        connect(stack, &NavigationStack::topChanged, this, &PressesOnTheNewTop::watch);
    }
    [[nodiscard]] int count() const { return m_count; }

protected:
    // Qt delivers the second press of a double-click as MouseButtonDblClick instead of a plain
    // press, so both types count. The base class lets the event go on, and the widgets behave as
    // they would unwatched. A press that a child ignores travels to its parent and is counted
    // there again, which does not matter to tests that compare the count with 0.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            ++m_count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Moves the filters from the page that was on top to the one that is now, and starts the count
    // afresh. It takes the widgets as they are at this moment; one created under the page later is
    // not watched.
    void watch(QWidget* top) {
        for (const QPointer<QWidget>& widget : std::as_const(m_watched)) {
            // A popped page may have been deleted since, with its widgets; the QPointer is null
            // then and there is no filter left to remove.
            if (widget != nullptr) {
                widget->removeEventFilter(this);
            }
        }
        m_watched.clear();
        // Going back changes the top as well, so after a pop the count speaks of the page that was
        // returned to.
        m_count = 0;
        if (top == nullptr) {
            return;
        }
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        // findChildren gives the descendants alone, so the page itself is added by hand: a press
        // on its bare background counts too.
        widgets.prepend(top);
        for (QWidget* widget : widgets) {
            widget->installEventFilter(this);
            m_watched.append(widget);
        }
    }

    QList<QPointer<QWidget>> m_watched;
    int m_count = 0;
};

// The program's window at its default size, on the given tab.
struct ProgramWindow {
    // Opens the program the way a user has it, then notes the stack of the wanted tab. The press
    // counter is attached last, so it reports the pages that a test brings up and not the opening
    // of the window.
    ProgramWindow(ScreenHarness& h, RootView::Tab tab) : app(h.environment) {
        window = app.openWindow();
        window->resize(1100, 860);
        window->rootView()->setTab(tab);
        stack = window->rootView()->stack(tab);
        presses = new PressesOnTheNewTop(stack);
    }
    // Left to the test instead of the constructor, so that QVERIFY can end the test function
    // itself when the window does not appear.
    [[nodiscard]] bool shown() const { return QTest::qWaitForWindowExposed(window); }
    // Searches the whole window, not just the top page, so a sheet opened by a stray click is
    // found wherever it hangs.
    [[nodiscard]] int sheets() const { return int(window->findChildren<Sheet*>().size()); }

    // Built from the harness's environment, so the harness has to outlive this struct; the tests
    // declare it first.
    MorvaintApp app;
    MainWindow* window;
    NavigationStack* stack;
    PressesOnTheNewTop* presses;
};

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the slot named without that ending, which then runs once for each row with a fresh
// set of local objects. Renaming one of such a pair means renaming both.
class JourneyTest : public QObject {
    Q_OBJECT

private slots:
    // The path.
    void emptyProgressPath();
    void lockedStoneDrawnByItsOwnColours();
    void percentages_data();
    void percentages();
    void wholePercentagesAreNotCutShort();
    void sealedCurrentStage();
    void sayingByCalendarDay();
    void headerLinesSitTogether_data();
    void headerLinesSitTogether();

    // The stage page.
    void lessonRowsFollowTheProgress();
    void lessonWithoutExercisesShowsNoCount();
    void trialConfigKeepsItsOwnRules();
    void practiceSheetNeverOpensSmall();
    void trialOnTheGameScreen();

    // The lesson page.
    void lessonParts_data();
    void lessonParts();
    void completingALesson_data();
    void completingALesson();
    void goalCaptions_data();
    void goalCaptions();
    void smallBoardsTakeNoMoves();
    void questionContext_data();
    void questionContext();
    void questionsGoToTheMasterThatCanAnswer();
    void questionSheetOfTheLesson();
    void unreadableExercise();

    // The exercise page.
    void refusedMoves_data();
    void refusedMoves();
    void mateInTwoReplyStep();
    void solving_data();
    void solving();
    void blackToMove();
    void boardSizes_data();
    void boardSizes();
    void hintThenStartOver();
    void startOverDropsTheJudgementInFlight();
    void startOverDropsThePendingReply();
    void aSolutionOutlivesItsPage_data();
    void aSolutionOutlivesItsPage();
    void aPageLeftDuringTheReplyIsLeftAlone();
    void judgingKeepsTheMainThreadFree_data();
    void judgingKeepsTheMainThreadFree();

    // The keyboard on every journey page.
    void tabStopsAreTheControlsInDrawnOrder_data();
    void tabStopsAreTheControlsInDrawnOrder();
    void stoneRingGoesRoundTheStone();
    void practiceCardRingFollowsTheCard();

    // A double-click acts once: what it brings up ignores its second click.
    void doubleClickOnAStoneOpensItsStageAlone();
    void doubleClickOnALessonRowOpensTheLessonAlone_data();
    void doubleClickOnALessonRowOpensTheLessonAlone();
    void doubleClickOnContinueOnlyGoesBack();
    void doubleClickOnAPuzzleOpensOneExercise();

    // The shell's demo screens and one learner's way through the window.
    void demoScreens_data();
    void demoScreens();
    void walkThroughTheWindow();
};

// With no progress, stage 1 alone is open and current. The test compares that stone with the seven
// locked ones, then tries both kinds by mouse.
void JourneyTest::emptyProgressPath() {
    ScreenHarness h;
    auto* page = new JourneyView(h.environment);
    ShownPage shown(page);
    QCOMPARE(shown.stack().title(), QString("The Path"));
    QCOMPARE(page->ring()->percentageLabel()->plainText(), QString("0%"));
    QCOMPARE(page->rankLabel()->plainText(), QString("Beginner's mind"));
    QVERIFY(shownTexts(page).contains("Guided by Master Kū"));

    const QList<StageStone*>& stones = page->stones();
    QCOMPARE(stones.size(), 8);
    const StageStone* first = stones.front();
    // The open stone shows its stage's own symbol; a locked one shows a lock in that place.
    QCOMPARE(first->symbol(), QString("square.grid.3x3"));
    QCOMPARE(first->stoneColor(), Color::card());
    QVERIFY(first->showsHalo());
    QVERIFY(first->hereLabel()->isVisible());
    QCOMPARE(first->hereLabel()->color(), Color::gold());
    QVERIFY(first->chevron()->isVisible());
    for (int i = 1; i < 8; ++i) {
        const StageStone* stone = stones[i];
        QCOMPARE(stone->symbol(), QString("lock.fill"));
        QCOMPARE(stone->stoneColor(), Color::inkRaised());
        QCOMPARE(stone->zenNameLabel()->color(), Color::paperDim());
        QVERIFY(!stone->showsHalo());
        QVERIFY(!stone->hereLabel()->isVisible());
        QVERIFY(!stone->chevron()->isVisible());
        // The link is the widget that takes the click and is separate from the drawn stone, so it
        // has to be disabled in its own right; the stone's look proves nothing about it.
        QVERIFY(!page->stoneLinks()[i]->isEnabled());
    }
    // Only the eighth stone has no line below it.
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(stones[i]->showsConnector(), i != 7);
    }

    // A locked stone opens nothing, clicked or double-clicked; an open one its stage.
    QVERIFY(clickInView(page->stoneLinks()[1]));
    QCOMPARE(shown.stack().depth(), 1);
    QVERIFY(doubleClickThrough(page->stoneLinks()[1]));
    settle();
    QCOMPARE(shown.stack().depth(), 1);
    // A click on a locked stone must not move the keyboard focus onto it either.
    QVERIFY(!page->stoneLinks()[1]->hasFocus());
    QVERIFY(clickInView(page->stoneLinks()[0]));
    QCOMPARE(shown.stack().depth(), 2);
    QCOMPARE(shown.stack().title(), QString("Stage 1"));
}

// Grabs one stone into an image without a page round it, then compares the colour of the disc and
// of the lock with values worked out from the palette.
void JourneyTest::lockedStoneDrawnByItsOwnColours() {
    // The raised disc and the lock at half the dim paper's opacity, nothing
    // dimmer: the stone's own drawing, taken alone.
    ScreenHarness h;
    StageStone stone(*Curriculum::stage(2), StoneState{.unlocked = false});
    stone.resize(400, stone.minimumHeight());
    const QImage image = stone.grab().toImage();
    const QRectF disc = stone.stoneRect();
    // Eight pixels in from the left edge at mid height lies on the disc but clear of the lock,
    // which is looked for at least 18 pixels in.
    QCOMPARE(image.pixelColor(QPointF(disc.left() + 8, disc.center().y()).toPoint()).rgb(),
             Color::inkRaised().rgb());
    // The brightest point of the lock is its solid body over the disc.
    const QColor lock = Color::withOpacity(Color::paperDim(), 0.5);
    // Works out one channel of a half-transparent colour laid over a solid one. At an opacity of
    // 0.5, 200 over 40 gives 40 × 0.5 + 200 × 0.5 = 120.
    const auto blend = [&](int under, int over) {
        return qRound(under * (1 - lock.alphaF()) + over * lock.alphaF());
    };
    int brightest = 0;
    QColor seen;
    // Shrunk by 18 on each side, so the search covers the middle of the disc and leaves its edge
    // out.
    const QRect glyph = disc.adjusted(18, 18, -18, -18).toRect();
    for (int y = glyph.top(); y <= glyph.bottom(); ++y) {
        for (int x = glyph.left(); x <= glyph.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The sum of the channels serves as brightness. The lock is lighter than the disc, so
            // the maximum lands on a fully covered pixel and not on a smoothed edge, which would
            // be a mix of both colours.
            if (c.red() + c.green() + c.blue() > brightest) {
                brightest = c.red() + c.green() + c.blue();
                seen = c;
            }
        }
    }
    const QColor raised = Color::inkRaised();
    const QColor blended(blend(raised.red(), lock.red()), blend(raised.green(), lock.green()),
                         blend(raised.blue(), lock.blue()));
    // A distance of up to 2 allows for the rounding of the blend in the painter and in this test.
    QVERIFY2(colourDistance(seen, blended) <= 2, qPrintable(seen.name()));
}

void JourneyTest::percentages_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0.0 << "0%";
    QTest::newRow("a little") << 0.37 << "37%";
    // The fraction is cut down, not rounded: 99.9 rounded would announce 100% with a part of the
    // course still open.
    QTest::newRow("almost") << 0.999 << "99%";
    QTest::newRow("all") << 1.0 << "100%";
}

void JourneyTest::percentages() {
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(ProgressRing::percentageText(fraction), text);
}

// The counterpart of percentages(): cutting must not lose a whole percent to the inexact sum of
// fractions.
void JourneyTest::wholePercentagesAreNotCutShort() {
    // Every lesson of stages 1 to 7 and the trial of stage 4: exactly 36 of
    // the 48 steps, which the sum of the stage shares holds as 0.74999….
    ScreenHarness h;
    Progress progress;
    for (const Stage& stage : Curriculum::stages()) {
        for (const Lesson& lesson : stage.lessons) {
            // Seven stages with five lessons each give 35 steps, and the one trial set below makes
            // 36; 36 / 48 is 0.75.
            if (stage.id <= 7) {
                progress.completedLessons.insert(qs(lesson.id));
            }
        }
    }
    progress.trialsWon = {4};
    h.app->setProgress(progress);
    // Makes sure the case is the intended one: the stored sum really lies below 0.75, where a
    // plain cut would show 74%. Without this check the test could pass on a sum that happened to
    // be exact.
    QVERIFY(h.app->overallProgress() < 0.75);
    auto* page = new JourneyView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->ring()->percentageLabel()->plainText(), QString("75%"));
}

// Looks at the last stage twice, first as the current one and then with its trial won, on the same
// page, which has to follow the change of progress without being built again.
void JourneyTest::sealedCurrentStage() {
    // Every lesson done opens every stage, so the last is the current one.
    ScreenHarness h({"morvaint", "-unlockAll"});
    auto* page = new JourneyView(h.environment);
    ShownPage shown(page);
    const StageStone* last = page->stones().back();
    QVERIFY(last->state().current);
    QVERIFY(last->hereLabel()->isVisible());

    Progress progress = h.app->progress();
    // Replaces the whole set, so stage 8 is the one stage with its trial won. The others have
    // their lessons done but no seal, which is why the first stone's ring is checked for sage and
    // not gold below.
    progress.trialsWon = {8};
    h.app->setProgress(progress);
    QCOMPARE(last->symbol(), QString("seal.fill"));
    QCOMPARE(last->symbolColor(), Color::gold());
    QCOMPARE(last->ringColor(), Color::gold());
    QVERIFY(last->showsHalo());
    // The sealed last stone keeps its halo but loses the line that marks the learner's place, so
    // the two have to be decided separately.
    QVERIFY(!last->hereLabel()->isVisible());
    QCOMPARE(page->rankLabel()->plainText(), QString("Novice of the empty board"));
    QCOMPARE(page->stones().front()->ringColor(), Color::sage());
}

// The saying depends on the date alone. The test checks the order over a full round, the two ends
// of the calendar, and that a change of progress leaves the shown saying as it is.
void JourneyTest::sayingByCalendarDay() {
    const QDate day(2026, 3, 14);
    const auto& sayings = Curriculum::sayings();
    // Gives the saying's place in the table. One that is not in the table comes out as the table's
    // size, which none of the comparisons below accepts.
    const auto indexOf = [&](QDate date) {
        return std::find(sayings.begin(), sayings.end(),
                         JourneyView::sayingOf(date).toStdString()) -
               sayings.begin();
    };
    // One a day in table order, round again after twelve days.
    for (int i = 0; i < 12; ++i) {
        // Each day is compared with the start day plus its offset, wrapped at twelve. If the start
        // day has index 5, the eighth day after it (i = 7) must have (5 + 8) % 12 = 1.
        QCOMPARE(indexOf(day.addDays(i + 1)), (indexOf(day) + i + 1) % 12);
    }
    // Closes the round: twelve days on, the same text is back.
    QCOMPARE(JourneyView::sayingOf(day.addDays(12)), JourneyView::sayingOf(day));
    // 1 January of year 1 is day 1; a date the calendar cannot place, day 0.
    QCOMPARE(indexOf(QDate(1, 1, 1)), 1);
    QCOMPARE(indexOf(QDate()), 0);

    ScreenHarness h;
    auto* page = new JourneyView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->sayingLabel()->plainText(), JourneyView::sayingOf(QDate::currentDate()));
    // Solving an exercise makes the page refresh itself; the saying must not move on with it.
    h.app->markSolved("1.1a");
    QCOMPARE(page->sayingLabel()->plainText(), JourneyView::sayingOf(QDate::currentDate()));
}

void JourneyTest::headerLinesSitTogether_data() {
    QTest::addColumn<QSize>("window");
    // The two widths reach the two layouts: one where the ring decides the height of the row, one
    // where the wrapped text may.
    QTest::newRow("wide: the lines shorter than the ring") << QSize(1100, 860);
    QTest::newRow("narrow: the saying wraps") << QSize(380, 860);
}

void JourneyTest::headerLinesSitTogether() {
    // The rank, the teacher's line and the saying stay 4 apart at their own
    // heights, together in the middle of the row beside the ring.
    QFETCH(QSize, window);
    ScreenHarness h;
    auto* page = new JourneyView(h.environment);
    ShownPage shown(page, window);
    // The labels get their final widths from the layout, and their wrapped heights follow from
    // those, so the layout has to be finished before anything is measured.
    settle();
    // The page has no accessor for the teacher's line, so it is found by its text.
    const TextLabel* guided = nullptr;
    for (const TextLabel* label : page->findChildren<TextLabel*>()) {
        if (label->plainText() == "Guided by Master Kū") {
            guided = label;
        }
    }
    QVERIFY(guided != nullptr);
    const QList<const QWidget*> lines{page->rankLabel(), guided, page->sayingLabel()};
    const auto box = [page](const QWidget* w) {
        return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
    };
    // If a label were stretched beyond the height its text needs, the gaps between the boxes could
    // be right while the text itself sat apart.
    for (const QWidget* line : lines) {
        QCOMPARE(line->height(), line->heightForWidth(line->width()));
    }
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the -1. A label with top 10 and height 20 ends at 29; the next one starting at 34 gives 34 -
    // 29 - 1 = 4.
    QCOMPARE(box(guided).top() - box(page->rankLabel()).bottom() - 1, 4);
    QCOMPARE(box(page->sayingLabel()).top() - box(guided).bottom() - 1, 4);
    const QRect column = box(page->rankLabel()).united(box(page->sayingLabel()));
    // A column taller than the ring sets the height of the row by itself, so centring against the
    // ring is checked only when the column is the shorter one.
    if (column.height() < ProgressRing::side) {
        // Centres are whole pixels; an odd difference in height may shift them by one.
        QVERIFY(qAbs(column.center().y() - box(page->ring()).center().y()) <= 1);
    }
}

// Keeps one stage page open while the progress changes under it. Counts, marks and the trial's
// seal have to follow each change, with no rebuilding of the page.
void JourneyTest::lessonRowsFollowTheProgress() {
    ScreenHarness h;
    const Stage stage = *Curriculum::stage(1);
    auto* page = new StageView(h.environment, stage);
    ShownPage shown(page);
    QCOMPARE(shown.stack().title(), QString("Stage 1"));
    QVERIFY(shownTexts(page).contains("1 min · Arrive fully before you play."));
    // The expected title is put together from the level table, so a change of a level's name or
    // rating there does not break the test.
    QCOMPARE(page->trialTitle()->plainText(), QString("Play %1 · %2")
                                                  .arg(qs(Level::level(stage.trialLevel).name))
                                                  .arg(Level::level(stage.trialLevel).elo));
    QCOMPARE(page->trialSeal()->symbol(), QString("seal"));

    QCOMPARE(page->lessonCount(0)->plainText(), QString("0/1"));
    QCOMPARE(page->lessonState(0)->symbol(), QString("circle"));
    QCOMPARE(page->lessonState(0)->color(), Color::paperDim());
    QCOMPARE(page->lessonCount(1)->plainText(), QString("0/3"));

    // Solving a lesson's last exercise completes it.
    h.app->markSolved("1.1a");
    // 1.1a is the only exercise of its lesson, so its row goes from 0/1 to 1/1 and gets the check
    // mark. 1.2b is one of three: its row reads 1/3 and stays an open circle, although it is the
    // second exercise and the first is still unsolved.
    h.app->markSolved("1.2b");
    QCOMPARE(page->lessonCount(0)->plainText(), QString("1/1"));
    QCOMPARE(page->lessonState(0)->symbol(), QString("checkmark.circle.fill"));
    QCOMPARE(page->lessonState(0)->color(), Color::sage());
    QCOMPARE(page->lessonCount(1)->plainText(), QString("1/3"));
    QCOMPARE(page->lessonState(1)->symbol(), QString("circle"));

    Progress progress = h.app->progress();
    progress.trialsWon.insert(1);
    h.app->setProgress(progress);
    QCOMPARE(page->trialSeal()->symbol(), QString("seal.fill"));

    // A lesson row opens its lesson.
    QVERIFY(clickInView(page->lessonRows()[1]));
    QCOMPARE(shown.stack().title(), QString("Lesson 1.2"));
}

void JourneyTest::lessonWithoutExercisesShowsNoCount() {
    ScreenHarness h;
    const Stage stage = *Curriculum::stage(5);
    // Guards the premise: should the course give this lesson exercises one day, the test stops
    // here and not at a confusing label.
    QVERIFY(stage.lessons.front().exercises.empty());
    auto* page = new StageView(h.environment, stage);
    ShownPage shown(page);
    // There is no label at all for such a lesson, not one reading 0/0. Code that uses
    // lessonCount() has to expect null.
    QCOMPARE(page->lessonCount(0), nullptr);
    QVERIFY(page->lessonCount(1) != nullptr);
}

// A trial takes its level from the stage and its rules from itself. From the learner's settings it
// takes just the master who speaks and that master's model.
void JourneyTest::trialConfigKeepsItsOwnRules() {
    ScreenHarness h;
    // The colour, level, pause and master's moves are set to values a trial does not use, so one
    // that leaked through from the settings would show in the comparisons below.
    Settings settings = h.app->settings();
    settings.master = Provider::gemini;
    settings.masterPlaysMoves = true;
    settings.mindfulPause = false;
    settings.lastColour = 2;
    settings.lastLevel = 7;
    h.app->setSettings(settings);
    const Stage stage = *Curriculum::stage(3);

    // The key for the chosen cloud master is gone: the on-device one speaks.
    GameConfig config = StageView::trialConfig(stage, *h.app);
    QCOMPARE(config.master, Provider::apple);
    // The model belongs to the master that really speaks, not to the one chosen in the settings;
    // the two must not be mixed when the choice falls back.
    QCOMPARE(config.model, settings.model(Provider::apple));
    QCOMPARE(config.level.id, stage.trialLevel);
    QCOMPARE(config.userSide, Side::white);
    QVERIFY(!config.masterPlaysMoves);
    QVERIFY(config.mindfulPause);
    QCOMPARE(config.trialStage, std::optional<int>(3));
    // The choice made for lessons agrees with the one made for trials.
    QCOMPARE(MasterChoice::of(*h.app).provider, Provider::apple);

    // With a key stored, the same settings now lead to the chosen master. No setting is touched
    // between the two calls, so the configuration has to look at the key each time it is asked.
    h.storeKey(Provider::gemini, QString("a key"));
    config = StageView::trialConfig(stage, *h.app);
    QCOMPARE(config.master, Provider::gemini);
    QCOMPARE(config.model, settings.model(Provider::gemini));
    // Having a key does not loosen the trial's rules: the master speaks but does not play the
    // moves.
    QVERIFY(!config.masterPlaysMoves);

    // A level the table does not know gives level 1.
    Stage odd = stage;
    odd.trialLevel = 42;
    QCOMPARE(StageView::trialConfig(odd, *h.app).level.id, 1);
    // The title must fall back in the same way as the configuration, or the page would promise
    // another opponent than the game brings.
    auto* page = new StageView(h.environment, odd);
    ShownPage shown(page);
    QCOMPARE(page->trialTitle()->plainText(),
             QString("Play %1 · %2").arg(qs(Level::level(1).name)).arg(Level::level(1).elo));
}

// Measures the practice sheet right after the click, with no settling in between, since its very
// first size is what counts.
void JourneyTest::practiceSheetNeverOpensSmall() {
    ScreenHarness h;
    // Held time keeps the sitting's sleeps from ending, so no second of it passes between opening
    // and closing.
    h.time.hold();
    auto* page = new StageView(h.environment, *Curriculum::stage(1));
    ShownPage shown(page, {700, 760});
    // Without an active window QApplication::focusWidget() is null, and the Escape key below would
    // have no widget to go to.
    shown.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window()));
    QVERIFY(clickInView(page->practiceButton()));
    QVERIFY(page->practicing());
    // The window is 700 × 760, so the sheet has room for its 560 × 680 and no excuse to be
    // smaller.
    const QSize panel = page->practiceSheet()->panel()->size();
    QVERIFY2(panel.width() >= 560 && panel.height() >= 680,
             qPrintable(QString("%1×%2").arg(panel.width()).arg(panel.height())));
    // Closed by Escape: nothing counted.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!page->practicing());
    // Lets the sleeps of the closed sitting run out before the count is read; a session booked
    // late would show up here.
    h.time.release();
    settle();
    QCOMPARE(h.app->progress().meditationSessions, 0);
}

// Follows a trial from the stage page to the game screen and back, then starts a second one. The
// stage page and the game screen share one game model, and the page gives it up when the learner
// comes back.
void JourneyTest::trialOnTheGameScreen() {
    ScreenHarness h;
    const Stage stage = *Curriculum::stage(3);
    Progress progress;
    progress.trialsWon = {3};
    // The stage is sealed from the start, so the lost game below has something it could wrongly
    // take away.
    h.app->setProgress(progress);
    auto* page = new StageView(h.environment, stage);
    ShownPage shown(page);
    QCOMPARE(page->trialSeal()->symbol(), QString("seal.fill"));

    QVERIFY(clickInView(page->trialButton()));
    QVERIFY(page->trial() != nullptr);
    QCOMPARE(shown.stack().title(), QString("Trial · Stage 3"));
    auto* screen = qobject_cast<GameView*>(shown.top());
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->model(), page->trial());
    QCOMPARE(page->trial()->config(), StageView::trialConfig(stage, *h.app));

    // A sealed stage's trial played again and lost: the seal stays.
    page->trial()->resign();
    // The result is recorded some time after the resignation, so the progress may be read only
    // once the model reports it.
    QVERIFY(QTest::qWaitFor([&] { return page->trial()->recorded(); }));
    QCOMPARE(h.app->progress().games.front().outcome, QString("loss"));
    QCOMPARE(h.app->progress().trialsWon, std::set<int>{3});
    QCOMPARE(page->trialSeal()->symbol(), QString("seal.fill"));

    // Back from the game screen the game is let go; the next press starts afresh.
    const std::weak_ptr<GameModel> first = page->trial();
    // The result sheet comes up by itself after the game and lies over the screen. It has to
    // appear and be closed again before the back button can be clicked.
    QVERIFY(QTest::qWaitFor([screen] { return screen->resultSheet() != nullptr; }));
    auto* result = screen->resultSheet()->findChild<ResultSheet*>();
    QVERIFY(result != nullptr);
    QVERIFY(clickInView(result->lookButton()));
    QVERIFY(QTest::qWaitFor([screen] { return screen->resultSheet() == nullptr; }));
    QVERIFY(clickInView(shown.stack().backButton()));
    settle();
    QVERIFY(page->trial() == nullptr);
    QVERIFY(clickInView(page->trialButton()));
    QVERIFY(page->trial() != nullptr);
    // The first game is kept as a weak pointer, so the test does not hold it alive. If it is gone,
    // lock() gives null and the new trial differs from that; if something still holds it, the new
    // trial must be another object.
    QVERIFY(page->trial() != first.lock());
    QVERIFY(page->trial()->game().history.empty());
}

void JourneyTest::lessonParts_data() {
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<int>("rows");
    QTest::newRow("with exercises") << "1.2" << 3;
    QTest::newRow("without") << "5.1" << 0;
}

// The number of rows decides the rest: with exercises the lesson has a heading above them and no
// completion button, since solving completes it; without them the button is the way to complete
// it.
void JourneyTest::lessonParts() {
    QFETCH(QString, lesson);
    QFETCH(int, rows);
    ScreenHarness h;
    auto* page = new LessonView(h.environment, lessonNamed(lesson.toStdString()));
    ShownPage shown(page);
    QCOMPARE(shown.stack().title(), "Lesson " + lesson);
    QCOMPARE(page->exerciseRows().size(), rows);
    QCOMPARE(page->tryItHeading() != nullptr, rows > 0);
    QCOMPARE(page->completionButton() != nullptr, rows == 0);
    QCOMPARE(page->questionButton()->text(), QString("Ask Master Kū about this"));
    if (rows == 0) {
        QCOMPARE(page->completionButton()->text(), QString("I have taken this in"));
    }
}

void JourneyTest::completingALesson_data() {
    addSoundRows();
}

// Presses the completion button of a lesson without exercises, then follows the result to the
// sound, to a stage page and through a restart.
void JourneyTest::completingALesson() {
    QFETCH(bool, sound);
    ScreenHarness h;
    setSound(h, sound);
    {
        auto* page = new LessonView(h.environment, lessonNamed("5.1"));
        ShownPage shown(page);
        QVERIFY(clickInView(page->completionButton()));
        QCOMPARE(page->completionButton()->text(), QString("Lesson complete"));
        QVERIFY(!page->completionButton()->isEnabled());
        // With sound off the list must be empty: nothing is handed to the player at all.
        QCOMPARE(h.played, sound ? QStringList{"chime@0.4"} : QStringList{});

        // Built after the completion, so it shows that a new page reads the stored state and does
        // not depend on having seen the change.
        auto* stagePage = new StageView(h.environment, *Curriculum::stage(5));
        shown.stack().push(stagePage);
        QCOMPARE(stagePage->lessonState(0)->symbol(), QString("checkmark.circle.fill"));
    }
    // Saved at once.
    h.restartApp();
    // The app is a new one and knows just what was written to storage. The page and its window
    // ended with the block above, so nothing from the old app is on screen during the restart.
    QVERIFY(h.app->progress().completedLessons.contains("5.1"));
}

void JourneyTest::goalCaptions_data() {
    QTest::addColumn<ExerciseGoal>("goal");
    QTest::addColumn<QString>("caption");
    QTest::newRow("move") << ExerciseGoal::move({"e2e4"}) << "Find the move";
    // One is written as a word and higher numbers as digits, so the two mate goals take different
    // paths to their captions.
    QTest::newRow("mate in one") << ExerciseGoal::mate(1) << "Mate in one";
    QTest::newRow("mate in two") << ExerciseGoal::mate(2) << "Mate in 2";
    QTest::newRow("checkmate") << ExerciseGoal::checkmate(12) << "Checkmate within 12 moves";
    QTest::newRow("promote") << ExerciseGoal::promote(6) << "Promote within 6 moves";
}

void JourneyTest::goalCaptions() {
    QFETCH(ExerciseGoal, goal);
    QFETCH(QString, caption);
    QCOMPARE(LessonView::goalText(goal), caption);
}

// The boards in the lesson's rows are pictures. They must let the mouse through to the row, so
// that a press or a drag on them counts as a click on the row.
void JourneyTest::smallBoardsTakeNoMoves() {
    ScreenHarness h;
    // A copy, so the change of position below stays out of the shared course data.
    Lesson lesson = lessonNamed("3.4");
    lesson.exercises.front().fen = "1r4k1/r7/8/8/8/8/8/6K1 b - - 0 1";
    auto* page = new LessonView(h.environment, lesson);
    ShownPage shown(page);
    QVERIFY(shownTexts(page).contains("Mate in one"));
    QCOMPARE(shownTexts(page).count("Mate in 2"), 2);

    BoardView* board = page->exerciseBoard(0);
    QCOMPARE(board->size(), QSize(72, 72));
    QCOMPARE(board->position(), *Position::fromFen(lesson.exercises.front().fen));
    // Black is to move in this position, yet the small board keeps White at the bottom. The board
    // of the exercise page does turn for Black, which blackToMove() checks.
    QVERIFY(!board->isFlipped());
    QVERIFY(!board->acceptsInput());
    QVERIFY(board->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A drag across the small board, through the window, moves nothing and
    // opens the exercise.
    QVERIFY(reachableAtCentre(*page->exerciseRows().front()));
    // The events go to the window, not to the board, so Qt itself looks for the widget under the
    // pointer. Sent to the board directly, they would go past the very thing being tested.
    QWindow* window = shown.window().windowHandle();
    const QPoint from = board->mapTo(&shown.window(), centreOf(*board, "a7"));
    const QPoint to = board->mapTo(&shown.window(), centreOf(*board, "a2"));
    // childAt() passes over widgets that are transparent for the mouse, so the row is what a press
    // at this point reaches.
    QCOMPARE(shown.window().childAt(from), page->exerciseRows().front());
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(window, from + (to - from) * step / 4);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    QCOMPARE(board->position(), *Position::fromFen(lesson.exercises.front().fen));
    // Press and release both fall inside the row, which makes the drag a click: the exercise opens
    // and the depth goes from 1 to 2.
    QCOMPARE(shown.stack().depth(), 2);
    QCOMPARE(shown.stack().title(), QString("3.4a"));

    // Solved, the row shows its seal.
    shown.stack().pop();
    h.app->markSolved("3.4a");
    QCOMPARE(page->exerciseMark(0)->symbol(), QString("checkmark.seal.fill"));
    QCOMPARE(page->exerciseMark(0)->color(), Color::sage());
    // The mark belongs to the exercise, so the neighbour's row keeps its arrow.
    QCOMPARE(page->exerciseMark(1)->symbol(), QString("chevron.right"));
}

void JourneyTest::questionContext_data() {
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QString>("context");
    QTest::newRow("two paragraphs")
        << QStringList{"P1", "P2"}
        << "A lesson titled \"The field\". Its key idea: I Lesson text: P1 P2";
    QTest::newRow("no body") << QStringList{}
                             << "A lesson titled \"The field\". Its key idea: I Lesson text: ";
}

// Calls the text builder directly on a made-up lesson. Paragraphs are joined by one space, and
// with no paragraphs the text ends in the space after its last colon.
void JourneyTest::questionContext() {
    QFETCH(QStringList, body);
    QFETCH(QString, context);
    Lesson lesson{.id = "1.1", .title = "The field", .idea = "I"};
    for (const QString& paragraph : body) {
        lesson.body.push_back(paragraph.toStdString());
    }
    QCOMPARE(LessonView::questionContext(lesson), context);
}

// Asks the same page three times: with a key, after the key was removed, and after the page was
// deleted. The number of recorded chat requests tells which master answered.
void JourneyTest::questionsGoToTheMasterThatCanAnswer() {
    ScreenHarness h;
    Settings settings = h.app->settings();
    settings.master = Provider::gemini;
    h.app->setSettings(settings);
    h.storeKey(Provider::gemini, QString("a key"));
    auto* page = new LessonView(h.environment, lessonNamed("1.1"));
    ShownPage shown(page);
    // waitFor() turns the event loop until the coroutine has ended, so the answer is complete when
    // the check reads it.
    QVERIFY(!QCoro::waitFor(page->askAction()("Where do I start?")).isEmpty());
    QCOMPARE(h.chat.requests().size(), 1);
    const QByteArray sent = h.chat.requests().front().body;
    QVERIFY(sent.contains("Where do I start?"));
    // The lesson's context travels with the question, so the master knows what "here" refers to.
    QVERIFY(sent.contains("Its key idea: " + lessonNamed("1.1").idea));

    // The key is removed: the on-device master answers, with its built-in lines.
    h.storeKey(Provider::gemini, std::nullopt);
    QVERIFY(!QCoro::waitFor(page->askAction()("And now?")).isEmpty());
    // Still the one request from before: the second question went to no chat service. The master
    // is thus chosen when a question is asked, not when the page is built.
    QCOMPARE(h.chat.requests().size(), 1);

    // The action needs nothing of the page: it answers after the page has gone.
    const auto ask = page->askAction();
    // Deleted on the spot, not by deleteLater(), so an action that still held on to the page would
    // be reaching into a destroyed object during the next call.
    delete page;
    QVERIFY(!QCoro::waitFor(ask("Still there?")).isEmpty());
}

// Checks the fallback to the on-device master in the sheet, where the learner meets it, and not
// just through the page's action.
void JourneyTest::questionSheetOfTheLesson() {
    // The settings' cloud master has no key: the sheet asks the on-device one.
    ScreenHarness h;
    Settings settings = h.app->settings();
    settings.master = Provider::gemini;
    h.app->setSettings(settings);
    auto* page = new LessonView(h.environment, lessonNamed("1.1"));
    ShownPage shown(page);
    QVERIFY(clickInView(page->questionButton()));
    QVERIFY(page->asking());
    auto* sheet = page->questionSheet()->findChild<AskMasterSheet*>();
    QVERIFY(sheet != nullptr);
    QCOMPARE(sheet->provider(), Provider::apple);
    sheet->questionField()->setText("Where do I start?");
    QVERIFY(clickInView(sheet->sendButton()));
    // An exchange counts here once the sheet lists it, which happens after the send button's click
    // has returned, so the event loop has to turn.
    QVERIFY(QTest::qWaitFor([sheet] { return sheet->exchanges().size() == 1; }));
    QVERIFY(!sheet->exchanges().front().a.isEmpty());
    // An answer came although nothing was sent to the chat service, so it was given on the device.
    QVERIFY(h.chat.requests().isEmpty());
    page->questionSheet()->dismiss();
    QVERIFY(!page->asking());
}

// A position that cannot be read must block the exercise in both places: its row does not open,
// and its page, reached some other way, shows a message instead of a board that takes moves.
void JourneyTest::unreadableExercise() {
    ScreenHarness h;
    Lesson lesson = lessonNamed("1.1");
    lesson.exercises.front().fen = "not a position";
    auto* page = new LessonView(h.environment, lesson);
    ShownPage shown(page);
    QVERIFY(!page->exerciseRows().front()->isEnabled());
    QVERIFY(clickInView(page->exerciseRows().front()));
    QCOMPARE(shown.stack().depth(), 1);

    // The row refuses to open it, so the page is pushed by hand to see that it copes alone.
    auto* exercise = new ExerciseView(h.environment, lesson.exercises.front());
    shown.stack().push(exercise);
    // There is no session in this case, so code that uses session() has to check for it first.
    QVERIFY(!exercise->session());
    QCOMPARE(exercise->messageLabel()->plainText(),
             QString("This exercise's position can't be read."));
    QVERIFY(!exercise->board()->acceptsInput());
    QVERIFY(!exercise->hintButton()->isEnabled());
}

void JourneyTest::refusedMoves_data() {
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // Each row leads to another message: a plain teaching task, a puzzle, and a mate that the move
    // fails to give.
    QTest::newRow("teaching") << "1.1a"
                              << "d2"
                              << "d4"
                              << "Not quite. Read the hint and try again.";
    QTest::newRow("puzzle") << "3.1a"
                            << "h2"
                            << "h3"
                            << "Not the strongest. Look again: checks, captures, threats.";
    QTest::newRow("stalemate in mate in one") << "1.4a"
                                              << "g1"
                                              << "g3"
                                              << "That doesn't mate. Look for a forcing move.";
}

// A refused move changes the message and its colour and nothing else: the position, the board's
// input and the hint button are as they were before the drag.
void JourneyTest::refusedMoves() {
    QFETCH(QString, exercise);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    ScreenHarness h;
    const Exercise& e = exerciseNamed(exercise.toStdString());
    auto* page = new ExerciseView(h.environment, e);
    ShownPage shown(page);
    QCOMPARE(page->messageLabel()->plainText(), qs(e.prompt));
    QCOMPARE(page->messageLabel()->color(), Color::paper());
    drag(*page->board(), qPrintable(from), qPrintable(to));
    // The search runs in the background, so the old prompt would still be there without this wait.
    QVERIFY(waitUntilJudged(page));
    QCOMPARE(page->messageLabel()->plainText(), message);
    QCOMPARE(page->messageLabel()->color(), Color::ember());
    // The piece stays where it was, and the board takes moves again.
    QCOMPARE(page->board()->position(), *Position::fromFen(e.fen));
    QVERIFY(page->board()->acceptsInput());
    QVERIFY(page->hintButton()->isEnabled());
}

// Steps through a mate in two. The page shows the learner's move alone for a moment, then adds the
// reply, then expects the second move. Time is held to make that middle step last long enough to
// look at.
void JourneyTest::mateInTwoReplyStep() {
    ScreenHarness h;
    auto* page = new ExerciseView(h.environment, exerciseNamed("3.4b"));
    ShownPage shown(page);
    // Has to come before the drag: otherwise the pause could be over, and the reply played, before
    // the first check.
    h.time.hold();
    drag(*page->board(), "a2", "a7");
    QVERIFY(QTest::qWaitFor([page] { return page->interim().has_value(); }, 20000));
    const Move learnerMove = *Move::fromUci("a2a7");
    QCOMPARE(page->board()->lastMove(), std::optional(learnerMove));
    // The expected position is worked out from the starting one plus the learner's move, so it
    // shows that the reply is not on the board yet.
    QCOMPARE(page->board()->position(),
             Position::fromFen("6k1/8/8/8/8/8/R7/1R4K1 w - - 0 1")->applying(learnerMove));
    QCOMPARE(page->messageLabel()->plainText(), QString("Good."));
    QCOMPARE(page->messageLabel()->color(), Color::sage());
    // During the pause the learner must not move: it is the other side's turn.
    QVERIFY(!page->board()->acceptsInput());
    QCOMPARE(h.played, QStringList{"move@0.8"});

    // The reply comes after the 0.6 s pause.
    const auto before = h.time.elapsed();
    h.time.release();
    QVERIFY(QTest::qWaitFor([page] { return !page->interim(); }));
    // The harness's own clock is compared, not the wall clock, so the pause can be checked for
    // exactly 600 ms.
    QCOMPARE(h.time.elapsed() - before, 600ms);
    // The session's history now ends with the reply; the expected message and last move are taken
    // from it, since the test does not fix which reply the engine picks.
    const PlayedMove& reply = page->session()->game().history.back();
    QCOMPARE(page->board()->lastMove(), std::optional(reply.move));
    QCOMPARE(page->messageLabel()->plainText(),
             QString("Good. The reply is %1. Continue.").arg(qs(reply.san)));
    QCOMPARE(page->messageLabel()->color(), Color::paper());
    QCOMPARE(h.played.size(), 2);
    QVERIFY(page->board()->acceptsInput());

    // The second move must mate.
    drag(*page->board(), "b1", "b8");
    // This works for either reply. With a rook on a7 the king on g8 can go just to f8 or h8, and
    // from the eighth rank it has no way out after b1b8.
    QVERIFY(waitUntilJudged(page));
    QCOMPARE(page->session()->status(), ExerciseSession::Status::solved());
}

void JourneyTest::solving_data() {
    addSoundRows();
}

// Solves a one-move exercise and checks what has to follow, from sounds and message to the
// recorded progress and the way back.
void JourneyTest::solving() {
    QFETCH(bool, sound);
    ScreenHarness h;
    setSound(h, sound);
    const Exercise& exercise = exerciseNamed("1.1a");
    // Counts the calls, so a callback made twice is noticed as well as a missing one.
    int solvedCalls = 0;
    auto* page = new ExerciseView(h.environment, exercise, [&] { ++solvedCalls; });
    Pushed pushed(page);
    // The hint is opened first, so the later check that it is hidden shows the solving has closed
    // it.
    QVERIFY(clickInView(page->hintButton()));
    drag(*page->board(), "e2", "e4");
    QVERIFY(waitUntilJudged(page));
    // The order matters: the sound of the move comes first, the one for the solution after it.
    QCOMPARE(h.played, sound ? QStringList({"move@0.8", "chime@0.5"}) : QStringList{});
    QCOMPARE(page->messageLabel()->plainText(), qs(exercise.explanation));
    QCOMPARE(page->messageLabel()->color(), Color::sage());
    QVERIFY(h.app->progress().solvedExercises.contains("1.1a"));
    QCOMPARE(solvedCalls, 1);
    QVERIFY(!page->hintButton()->isEnabled());
    QVERIFY(!page->hintLabel()->isVisible());
    QVERIFY(!page->board()->acceptsInput());
    QVERIFY(page->continueButton()->isVisible());

    QPointer<ExerciseView> watched(page);
    QVERIFY(clickInView(page->continueButton()));
    settle();
    // Going back deletes the page, not merely hides it. The deletion is deferred, so settle() has
    // to run before the pointer is checked.
    QVERIFY(watched.isNull());
    QCOMPARE(pushed.shown.stack().depth(), 1);
}

// Uses the mate in two mirrored to Black's side, a7a2 in place of a2a7. The learner's side must be
// fixed when the page is built, not read anew from the side to move after each move.
void JourneyTest::blackToMove() {
    ScreenHarness h;
    // A copy with the same goal; just the position is exchanged.
    Exercise exercise = exerciseNamed("3.4b");
    exercise.fen = "1r4k1/r7/8/8/8/8/8/6K1 b - - 0 1";
    auto* page = new ExerciseView(h.environment, exercise);
    ShownPage shown(page);
    QCOMPARE(page->sideLabel()->plainText(), QString("Black to move"));
    QVERIFY(page->board()->isFlipped());
    h.time.hold();
    drag(*page->board(), "a7", "a2");
    QVERIFY(QTest::qWaitFor([page] { return page->interim().has_value(); }, 20000));
    // White answers; the board stays turned and the header stays Black's.
    QVERIFY(page->board()->isFlipped());
    h.time.release();
    QVERIFY(QTest::qWaitFor([page] { return !page->interim(); }));
    // Both moves are in the session now, so Black is to move again and the page is ready for the
    // second one.
    QCOMPARE(page->session()->game().position.sideToMove, Side::black);
    QVERIFY(page->board()->isFlipped());
    QCOMPARE(page->sideLabel()->plainText(), QString("Black to move"));
    QCOMPARE(page->board()->userSide(), std::optional(Side::black));
}

void JourneyTest::boardSizes_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("side");
    QTest::newRow("1000 × 900") << QSize(1000, 900) << 580;
    QTest::newRow("tall and wide") << QSize(1200, 1400) << 828;
    QTest::newRow("small") << QSize(500, 420) << 280;
}

// Checks the rule for the board's side by itself and then on a page laid out at that size, so the
// two cannot drift apart.
void JourneyTest::boardSizes() {
    QFETCH(QSize, area);
    QFETCH(int, side);
    QCOMPARE(ExerciseView::boardSide(area), side);
    ScreenHarness h;
    auto* page = new ExerciseView(h.environment, exerciseNamed("1.1a"));
    // The window is made 44 taller than the wanted area because the page does not get its full
    // height; the next comparison confirms that exactly the area is left for it.
    ShownPage shown(page, area + QSize(0, 44));
    QCOMPARE(page->size(), area);
    QCOMPARE(page->board()->size(), QSize(side, side));
}

// Brings the page into a changed state in two ways, an open hint and a refused move, and checks
// that one press on start over clears both.
void JourneyTest::hintThenStartOver() {
    ScreenHarness h;
    const Exercise& exercise = exerciseNamed("1.2a");
    auto* page = new ExerciseView(h.environment, exercise);
    ShownPage shown(page);
    QVERIFY(!page->hintLabel()->isVisible());
    QVERIFY(clickInView(page->hintButton()));
    QVERIFY(page->hintLabel()->isVisible());
    QCOMPARE(page->hintLabel()->plainText(), qs(exercise.hint));
    drag(*page->board(), "a1", "b1");
    QVERIFY(waitUntilJudged(page));
    QCOMPARE(page->messageLabel()->color(), Color::ember());
    QVERIFY(clickInView(page->startOverButton()));
    QVERIFY(!page->hintLabel()->isVisible());
    QCOMPARE(page->messageLabel()->plainText(), qs(exercise.prompt));
    QCOMPARE(page->messageLabel()->color(), Color::paper());
}

// Starts over while a solving move is still being judged. When that judgement arrives it must be
// dropped: no progress, no sound, no continue button.
void JourneyTest::startOverDropsTheJudgementInFlight() {
    ScreenHarness h;
    auto* page = new ExerciseView(h.environment, exerciseNamed("1.1a"));
    ShownPage shown(page);
    // Made after the page has been shown, since painting needs the pool as well.
    HeldPool pool;
    // sendDrag() and not drag(), because the event loop must not run, and so must not paint, while
    // the pool is held.
    sendDrag(*page->board(), "e2", "e4");
    QVERIFY(page->busy());
    QVERIFY(page->spinner()->isVisibleTo(page));
    QVERIFY(!page->board()->acceptsInput());
    QVERIFY(page->startOverButton()->isEnabled());

    // click() calls the button's slot directly, without a mouse event or a turn of the event loop.
    page->startOverButton()->click();
    QVERIFY(!page->spinner()->isVisibleTo(page));
    QVERIFY(page->board()->acceptsInput());
    // Returns once the judgement has been worked out; settle() then delivers its answer to a page
    // that has already begun a new attempt.
    pool.release();
    settle();
    // The solving judgement belonged to the attempt left behind.
    QCOMPARE(page->session()->status(), ExerciseSession::Status::playing());
    QCOMPARE(page->board()->position(), Position::start());
    QCOMPARE(page->messageLabel()->plainText(), qs(exerciseNamed("1.1a").prompt));
    QVERIFY(h.app->progress().solvedExercises.empty());
    QVERIFY(h.played.isEmpty());
    QVERIFY(!page->continueButton()->isVisible());

    // The fresh attempt is judged as usual.
    drag(*page->board(), "d2", "d4");
    QVERIFY(waitUntilJudged(page));
    QCOMPARE(page->messageLabel()->plainText(), QString("Not quite. Read the hint and try again."));
}

// The same promise as for a judgement in flight, one step later: the move was already accepted and
// its reply is waiting for the pause to end.
void JourneyTest::startOverDropsThePendingReply() {
    ScreenHarness h;
    const Exercise& exercise = exerciseNamed("3.4b");
    auto* page = new ExerciseView(h.environment, exercise);
    ShownPage shown(page);
    h.time.hold();
    drag(*page->board(), "a2", "a7");
    QVERIFY(QTest::qWaitFor([page] { return page->interim().has_value(); }, 20000));
    QVERIFY(clickInView(page->startOverButton()));
    QVERIFY(!page->interim());
    h.time.release();
    // The released sleep needs some turns of the event loop to go on. A reply that had not been
    // dropped would be played during this wait and show in the checks below.
    QTest::qWait(20);
    settle();
    QCOMPARE(page->board()->position(), *Position::fromFen(exercise.fen));
    QVERIFY(page->session()->game().history.empty());
    QCOMPARE(page->messageLabel()->plainText(), qs(exercise.prompt));
    // Just the learner's own move was heard; a second entry would be the reply.
    QCOMPARE(h.played, QStringList{"move@0.8"});
    QVERIFY(page->board()->acceptsInput());
}

void JourneyTest::aSolutionOutlivesItsPage_data() {
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<bool>("recorded");
    // The text in the first column is compared in the test to choose the way of leaving; the
    // second tells whether the solution must count.
    QTest::newRow("the page deleted before the judgement ends") << "deleted" << true;
    QTest::newRow("the judgement ends while the page is taken down") << "left" << true;
    QTest::newRow("started over, then left") << "started over" << false;
}

// Uses three timings round one solving move. The held pool decides whether the judgement's answer
// arrives before or after the page is deleted.
void JourneyTest::aSolutionOutlivesItsPage() {
    // Leaving the page does not stop the judgement: a solution still counts,
    // though nothing of the page is touched any more. Only a start over
    // drops it. The back button and start over are pressed directly: while
    // the pool is held nothing may paint.
    QFETCH(QString, leaving);
    QFETCH(bool, recorded);
    ScreenHarness h;
    int solvedCalls = 0;
    auto* page = new ExerciseView(h.environment, exerciseNamed("1.1a"), [&] { ++solvedCalls; });
    Pushed pushed(page);
    QPointer<ExerciseView> watched(page);
    const QString prompt = page->messageLabel()->plainText();
    // The page as the progress changes: gone, or still as it was left.
    std::optional<bool> pageUntouched;
    bool pageThere = false;
    // Runs when the solution is recorded and notes the page's state at that very moment, which
    // could not be told afterwards. If progress does not change, pageUntouched stays empty, so the
    // comparison with true below also proves that the signal came.
    connect(h.app.get(), &AppModel::progressChanged, [&] {
        pageThere = !watched.isNull();
        pageUntouched = !watched || (watched->messageLabel()->plainText() == prompt &&
                                     watched->session()->game().history.empty());
    });
    {
        // Lives for this block alone. In the rows that do not release it themselves, its
        // destructor lets the judgement run once the page has been left.
        HeldPool pool;
        sendDrag(*page->board(), "e2", "e4");
        QVERIFY(page->busy());
        if (leaving == "started over") {
            page->startOverButton()->click();
        }
        if (leaving == "left") {
            // The judgement's answer waits in the queue ahead of the page's deletion.
            pool.release();
        }
        // Going back only schedules the page's deletion, so until the event loop turns, the page
        // still exists although it is off the stack.
        pushed.shown.stack().backButton()->click();
        QCOMPARE(pushed.shown.stack().depth(), 1);
        if (leaving != "left") {
            // Delivers the pending deletions and no other posted events, so the page is gone
            // before the judgement can even start.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(watched.isNull());
        }
    }
    QTest::qWait(20);
    settle();
    QVERIFY(watched.isNull());
    QCOMPARE(h.app->progress().solvedExercises.contains("1.1a"), recorded);
    // The callback given to the page runs without the page, and not at all after a start over.
    QCOMPARE(solvedCalls, recorded ? 1 : 0);
    // Sound is a matter of the page: with the page left, the solution is recorded in silence.
    QVERIFY(h.played.isEmpty());
    if (recorded) {
        QCOMPARE(pageUntouched, std::optional(true));
        // Confirms that the rows really differ: in the "left" row the page still existed when the
        // answer came, in the "deleted" row it did not.
        QCOMPARE(pageThere, leaving == "left");
        // What follows from the solution: the streak day and the lesson done.
        QCOMPARE(h.app->puzzleStreak(), 1);
        QVERIFY(h.app->progress().completedLessons.contains("1.1"));
        h.restartApp();
        QVERIFY(h.app->progress().solvedExercises.contains("1.1a"));
    }
}

void JourneyTest::aPageLeftDuringTheReplyIsLeftAlone() {
    // A move that keeps going owes the progress nothing: the pause and the
    // reply of a page gone meanwhile touch nothing at all.
    ScreenHarness h;
    auto* page = new ExerciseView(h.environment, exerciseNamed("3.4b"));
    Pushed pushed(page);
    QPointer<ExerciseView> watched(page);
    h.time.hold();
    drag(*page->board(), "a2", "a7");
    QVERIFY(QTest::qWaitFor([page] { return page->interim().has_value(); }, 20000));
    // A copy taken before leaving, to show below that no sound was added afterwards.
    const QStringList playedBefore = h.played;
    QVERIFY(clickThrough(pushed.shown.stack().backButton()));
    QCOMPARE(pushed.shown.stack().depth(), 1);
    // Ends the pause with the page off the stack. What was waiting wakes up now and must find that
    // it has nothing left to do.
    h.time.release();
    QTest::qWait(20);
    settle();
    QVERIFY(watched.isNull());
    QVERIFY(h.app->progress().solvedExercises.empty());
    QCOMPARE(h.played, playedBefore);
}

void JourneyTest::judgingKeepsTheMainThreadFree_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("the mating line") << "g5"
                                     << "f7";
    QTest::newRow("a quiet move, searched to the end") << "g1"
                                                       << "h1";
}

// Drops a move in the hardest exercise, then lets a one-millisecond timer tick until the judgement
// is in, noting how far apart the ticks fall. A long gap would mean that the main thread was kept
// busy.
void JourneyTest::judgingKeepsTheMainThreadFree() {
    // The hardest judgements of the course, in the mate in four (searched to
    // depth eight for up to four seconds). A measurement for the notes, not a
    // bound: the longest gap between two turns of the event loop while the
    // judgement is out.
    QFETCH(QString, from);
    QFETCH(QString, to);
    ScreenHarness h;
    auto* page = new ExerciseView(h.environment, exerciseNamed("8.2a"));
    ShownPage shown(page);
    // No event loop runs during the drag, so the clock below starts with the judgement just under
    // way and no tick lost.
    sendDrag(*page->board(), qPrintable(from), qPrintable(to));
    // The first turn of the loop repaints the board with the dropped piece;
    // it is told apart from the turns while the search runs. A plain event
    // loop, not the test's waiting, which sleeps between its turns.
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    // Negative until the first tick, which is kept apart. Ticks at 3, 4 and 20 ms give first = 3
    // and longest = 16.
    qint64 first = -1;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(1);
    connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (first < 0) {
            first = now;
        } else {
            longest = std::max(longest, now - last);
        }
        last = now;
        // Asked after the gap has been taken in, so the last gap before the end of the judgement
        // is part of the measurement.
        if (!page->busy()) {
            loop.quit();
        }
    });
    clock.start();
    beat.start();
    // A way out if the judgement does not end; the check after the loop then fails. The timer is
    // tied to the loop object, so it cannot fire once that is gone.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    beat.stop();
    QVERIFY(!page->busy());
    qInfo("%s: judged in %lld ms; first turn of the loop after %.1f ms, then the longest gap "
          "%.1f ms",
          QTest::currentDataTag(), clock.elapsed(), first / 1e6, longest / 1e6);
}

void JourneyTest::tabStopsAreTheControlsInDrawnOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("stops");
    QTest::newRow("the path") << "path" << 1;
    QTest::newRow("a stage") << "stage" << 7;
    // The stops are counted from what can be used: the three exercise rows of lesson 1.2 and its
    // question button make 4. Lesson 5.1 has its completion button and the question button.
    QTest::newRow("a lesson with exercises") << "lesson 1.2" << 4;
    QTest::newRow("a lesson without") << "lesson 5.1" << 2;
    // Hint and start over; the continue button is not shown before the exercise is solved.
    QTest::newRow("an exercise") << "exercise" << 2;
    QTest::newRow("the practice hub") << "practice" << 21;
}

// Presses Tab until the focus reaches a widget for the second time, then checks the kind, the
// number and the positions of the widgets met on the way.
void JourneyTest::tabStopsAreTheControlsInDrawnOrder() {
    // Tab goes round the page's buttons, top to bottom and leading to
    // trailing, and stops nowhere else: not on a board, a label or a card.
    QFETCH(QString, page);
    QFETCH(int, stops);
    ScreenHarness h;
    QWidget* shownPage = nullptr;
    if (page == "path") {
        shownPage = new JourneyView(h.environment);
    } else if (page == "stage") {
        shownPage = new StageView(h.environment, *Curriculum::stage(1));
    } else if (page.startsWith("lesson")) {
        // Cuts off the seven characters of "lesson ", so "lesson 1.2" gives "1.2".
        shownPage = new LessonView(h.environment, lessonNamed(page.mid(7).toStdString()));
    } else if (page == "exercise") {
        shownPage = new ExerciseView(h.environment, exerciseNamed("1.2a"));
    } else {
        shownPage = new PracticeHubView(h.environment);
    }
    ShownPage shown(shownPage);
    QVERIFY(activate(shown.window()));

    // An activated window gives its first stop the focus by itself.
    QList<QWidget*> visited;
    if (QWidget* first = QApplication::focusWidget()) {
        visited << first;
    }
    // The loop normally ends at the first repeated widget. The bound of 100 is there for a focus
    // order that does not come round.
    for (int i = 0; i < 100; ++i) {
        press(Qt::Key_Tab);
        QWidget* reached = focused();
        QVERIFY(reached != nullptr);
        if (visited.contains(reached)) {
            break;
        }
        visited << reached;
    }
    for (QWidget* stop : visited) {
        // A board, label or card that took the focus would fail here, since none of them is a
        // button.
        QVERIFY2(qobject_cast<QAbstractButton*>(stop) != nullptr, qPrintable(describe(stop)));
        QVERIFY2(stop->isEnabled(), qPrintable(describe(stop)));
    }
    // The number has to match as well; a control left out of the focus order would not be noticed
    // by the checks of kind and position.
    QCOMPARE(visited.size(), stops);
    // Measured together at the end, so every scroll offset is the same for all.
    const auto box = [shownPage](const QWidget* w) {
        return QRect(w->mapTo(shownPage, QPoint(0, 0)), w->size());
    };
    for (qsizetype i = 1; i < visited.size(); ++i) {
        const QRect before = box(visited[i - 1]);
        const QRect after = box(visited[i]);
        // The next stop has to lie wholly under the previous one or, failing that, wholly to its
        // right without standing lower. Two stops that overlap pass neither test.
        const bool below = after.top() > before.bottom();
        const bool sameRowAfter = after.top() <= before.bottom() && after.left() > before.right();
        QVERIFY2(below || sameRowAfter,
                 qPrintable(describe(visited[i - 1]) + " before " + describe(visited[i])));
    }
}

// Takes a picture of the window with and without the focus and looks at the pixels that differ.
// These are the ring, so their distance from the stone's centre tells its shape.
void JourneyTest::stoneRingGoesRoundTheStone() {
    // A focused stone's ring is a circle round the stone, or round its halo
    // on the current stage, not the stone's whole row; it covers nothing.
    ScreenHarness h;
    Progress progress = h.app->progress();
    // Winning the first trial makes stage 2 the current one. That gives one open stone without a
    // halo and one with it, the two cases of the radius below.
    progress.trialsWon = {1};
    h.app->setProgress(progress);
    auto* page = new JourneyView(h.environment);
    ShownPage shown(page);
    QWidget& window = shown.window();
    for (int i : {0, 1}) {
        const StageStone* stone = page->stones()[i];
        QCOMPARE(stone->showsHalo(), i == 1);
        QVERIFY(focusByKeyboard(page->stoneLinks()[i]));
        const QImage focused = shotOf(window);
        page->stoneLinks()[i]->clearFocus();
        // The window has to be painted again without the ring before the second picture is taken.
        settle();
        const QImage unfocused = shotOf(window);

        const QPointF centre = stone->mapTo(&window, stone->stoneRect().center());
        // Half the side of what is ringed, halo or bare stone, plus the distance the ring keeps
        // from it.
        const qreal radius =
            (stone->showsHalo() ? StageStone::haloSide : StageStone::stoneSide) / 2.0 +
            focusRingOutset();
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                    // Half a pixel is added to measure from the middle of the pixel and not from
                    // its corner.
                    const qreal distance = QLineF(centre, QPointF(x + 0.5, y + 0.5)).length();
                    // The 2.5 leaves room for the ring's own width and its smoothed edges. A
                    // changed pixel farther off would mean that the ring covers something or
                    // follows the row.
                    QVERIFY2(std::abs(distance - radius) <= 2.5,
                             qPrintable(QString("stone %1: %2,%3").arg(i + 1).arg(x).arg(y)));
                    ++changed;
                }
            }
        }
        // Without a drawn ring no pixel would differ, and the loop above would have checked
        // nothing.
        QVERIFY(changed > 0);
        // The whole circle, in mist, on every side.
        for (const QPointF direction :
             {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
            const QPoint at = (centre + direction * radius).toPoint();
            QVERIFY2(colourDistance(focused.pixelColor(at), Color::mist()) <= 40,
                     qPrintable(QString("stone %1 at %2,%3").arg(i + 1).arg(at.x()).arg(at.y())));
        }
    }
}

// Reads the colours on a diagonal through the card's top left corner. A ring with another curve
// than the card would leave a sliver of ink inside it or a tip of the card outside.
void JourneyTest::practiceCardRingFollowsTheCard() {
    // Along the diagonal into the card's corner: the page's ink, the ring,
    // then the card, with neither ink between the ring and the card nor
    // the card's corner outside the ring.
    ScreenHarness h;
    const Stage stage = *Curriculum::stage(1);
    auto* page = new StageView(h.environment, stage);
    ShownPage shown(page);
    QVERIFY(focusByKeyboard(page->practiceButton()));
    const QImage focused = shotOf(shown.window());
    const QPoint corner = page->practiceButton()->mapTo(&shown.window(), QPoint());
    const int steps = 14;
    int ring = 0;
    for (int i = 0; i < steps; ++i) {
        const QColor at = focused.pixelColor(corner + QPoint(i, i));
        // Looks for the sample closest to the ring's colour; of equal ones the first is kept.
        if (colourDistance(at, Color::mist()) <
            colourDistance(focused.pixelColor(corner + QPoint(ring, ring)), Color::mist())) {
            ring = i;
        }
    }
    // The closest sample could still be far off if no ring were drawn, so it has to be near the
    // colour itself.
    QVERIFY(colourDistance(focused.pixelColor(corner + QPoint(ring, ring)), Color::mist()) <= 40);
    for (int i = 0; i < steps; ++i) {
        const QColor at = focused.pixelColor(corner + QPoint(i, i));
        // The samples right beside the ring are left out, since smoothing mixes their colours.
        // With the ring at 5, samples 0 to 3 must be ink and 7 to 13 card.
        if (i < ring - 1) {
            QVERIFY2(colourDistance(at, Color::ink()) <= 8, qPrintable(QString::number(i)));
        } else if (i > ring + 1) {
            QVERIFY2(colourDistance(at, Color::card()) <= 8, qPrintable(QString::number(i)));
        }
    }
}

// Runs in the real window, where the second click lands on whatever the first one brought up under
// the pointer. The stage page must not react to it.
void JourneyTest::doubleClickOnAStoneOpensItsStageAlone() {
    ScreenHarness h;
    Progress progress = h.app->progress();
    // Two trials won open the third stage, whose stone is at index 2.
    progress.trialsWon = {1, 2};
    h.app->setProgress(progress);
    ProgramWindow shown(h, RootView::journey);
    QVERIFY(shown.shown());
    auto* path = qobject_cast<JourneyView*>(shown.stack->root());
    QVERIFY(path != nullptr);
    QVERIFY(path->stoneLinks()[2]->isEnabled());

    QVERIFY(doubleClickInView(path->stoneLinks()[2]));
    settle();
    QCOMPARE(shown.stack->depth(), 2);
    QCOMPARE(shown.stack->title(), QString("Stage 3"));
    auto* stagePage = qobject_cast<StageView*>(shown.stack->top());
    QVERIFY(stagePage != nullptr);
    QVERIFY(!stagePage->practicing());
    QCOMPARE(shown.sheets(), 0);
    // A sitting begun by the second click would also be heard, so the bell is checked besides the
    // sheets.
    QCOMPARE(h.count("bell"), 0);
    QCOMPARE(shown.presses->count(), 0);
}

void JourneyTest::doubleClickOnALessonRowOpensTheLessonAlone_data() {
    QTest::addColumn<int>("stage");
    // The rows come from the course itself, so a stage added there is tested without a change
    // here.
    for (const Stage& stage : Curriculum::stages()) {
        QTest::addRow("stage %d", stage.id) << stage.id;
    }
}

void JourneyTest::doubleClickOnALessonRowOpensTheLessonAlone() {
    QFETCH(int, stage);
    ScreenHarness h;
    ProgramWindow shown(h, RootView::journey);
    QVERIFY(shown.shown());
    const Stage shownStage = *Curriculum::stage(stage);
    // Pushed by hand because with no progress the later stages are locked and their stones would
    // not open.
    auto* stagePage = new StageView(h.environment, shownStage);
    shown.stack->push(stagePage);
    settle();
    const std::vector<Lesson>& lessons = shownStage.lessons;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const QString lesson = qs(lessons[i].id);
        QVERIFY2(doubleClickInView(stagePage->lessonRows()[int(i)]), qPrintable(lesson));
        settle();
        QVERIFY2(qobject_cast<LessonView*>(shown.stack->top()) != nullptr, qPrintable(lesson));
        QCOMPARE(shown.stack->title(), QString("Lesson ") + lesson);
        // Path, stage and lesson make three; a fourth page would be the work of the second click.
        QCOMPARE(shown.stack->depth(), 3);
        QCOMPARE(shown.sheets(), 0);
        QVERIFY2(shown.presses->count() == 0, qPrintable(lesson));
        // Back to the stage page, so the next row starts from the same place as the first.
        shown.stack->pop();
        settle();
    }
}

// The continue button takes its own page away, so its second click comes down on the lesson page
// underneath, where a row or button may lie at that spot.
void JourneyTest::doubleClickOnContinueOnlyGoesBack() {
    ScreenHarness h;
    ProgramWindow shown(h, RootView::journey);
    QVERIFY(shown.shown());
    const Lesson& lesson = lessonNamed("3.1");
    auto* lessonPage = new LessonView(h.environment, lesson);
    shown.stack->push(lessonPage);
    settle();
    QVERIFY(clickInView(lessonPage->exerciseRows().front()));
    auto* exercisePage = qobject_cast<ExerciseView*>(shown.stack->top());
    QVERIFY(exercisePage != nullptr);
    const std::string& move = exercisePage->exercise().goal.accepted().front();
    // An accepted move is written as two squares in one word: "e2e4" splits into "e2" and "e4".
    drag(*exercisePage->board(), move.substr(0, 2).c_str(), move.substr(2, 2).c_str());
    QVERIFY(QTest::qWaitFor([&] { return exercisePage->continueButton()->isVisible(); }));

    QVERIFY(doubleClickInView(exercisePage->continueButton()));
    settle();
    QCOMPARE(shown.stack->top(), lessonPage);
    QCOMPARE(shown.stack->depth(), 2);
    QCOMPARE(shown.sheets(), 0);
    // The counter started anew when the lesson page returned to the top, so this speaks of that
    // page and not of the exercise.
    QCOMPARE(shown.presses->count(), 0);
}

void JourneyTest::doubleClickOnAPuzzleOpensOneExercise() {
    ScreenHarness h;
    ProgramWindow shown(h, RootView::practice);
    QVERIFY(shown.shown());
    auto* hub = qobject_cast<PracticeHubView*>(shown.stack->root());
    QVERIFY(hub != nullptr);
    // Each tile lies elsewhere, and so the pointer ends up over another part of the exercise page;
    // one tile would not stand for the rest.
    for (PuzzleTile* tile : hub->tiles()) {
        const QString id = qs(tile->exercise().id);
        QVERIFY2(doubleClickInView(tile), qPrintable(id));
        settle();
        auto* exercisePage = qobject_cast<ExerciseView*>(shown.stack->top());
        QVERIFY2(exercisePage != nullptr, qPrintable(id));
        QCOMPARE(shown.stack->title(), id);
        QCOMPARE(shown.stack->depth(), 2);
        // A second click that reached the board would have picked up a piece, which shows as a
        // selected square.
        QVERIFY2(!exercisePage->board()->selected(), qPrintable(id));
        QVERIFY2(shown.presses->count() == 0, qPrintable(id));
        shown.stack->pop();
        settle();
    }
}

void JourneyTest::demoScreens_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("stage") << "stage" << QStringList{"The Path", "Stage 3"};
    QTest::newRow("lesson") << "lesson" << QStringList{"The Path", "Stage 3", "Lesson 3.1"};
    QTest::newRow("exercise") << "exercise"
                              << QStringList{"The Path", "Stage 3", "Lesson 3.1", "3.1a"};
    // A value in the wrong case is not recognised, and the program opens on the path as usual.
    QTest::newRow("letter case counts") << "Stage" << QStringList{"The Path"};
}

// Starts the program with a demo option and checks that the whole chain of pages is on the stack,
// not just the last. For "exercise" that is four titles, taken off from the back one by one.
void JourneyTest::demoScreens() {
    QFETCH(QString, value);
    QFETCH(QStringList, titles);
    ScreenHarness h({"morvaint", "-demoScreen", value});
    MorvaintApp app(h.environment);
    MainWindow* window = app.openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->rootView()->tab(), int(RootView::journey));
    NavigationStack* stack = window->rootView()->stack(RootView::journey);
    QCOMPARE(stack->depth(), titles.size());
    // Going back walks the way a learner's clicks would have come.
    for (qsizetype i = titles.size() - 1; i > 0; --i) {
        QCOMPARE(stack->title(), titles[i]);
        QVERIFY(clickInView(stack->backButton()));
    }
    QCOMPARE(stack->title(), titles.front());
    // The root has nothing to go back to, so its button is hidden.
    QVERIFY(!stack->backButton()->isVisible());
    QCOMPARE(stack->depth(), 1);
}

// One learner's session through a single window: solve the first exercise, watch the result rise
// from lesson to stage to path, sit for part of a practice, close the window and find it all again
// after a restart.
void JourneyTest::walkThroughTheWindow() {
    ScreenHarness h;
    // Every sleep from the moment set here on waits, so the sitting can be
    // closed exactly after its counted time.
    auto stopAt = std::make_shared<std::optional<std::chrono::milliseconds>>();
    // Shared pointers, because the replaced sleep function below is copied and may be kept by
    // others; each copy sees the same mark and flag.
    auto stopped = std::make_shared<bool>(false);
    const GameTiming::Sleep sleep = h.environment.timing.sleep;
    // Put in place before the program is built from this environment. Until a mark is set the
    // sleeps pass straight through. The first sleep begun at or after the mark holds the time, so
    // the clock stands still there and the waiting test is told.
    h.environment.timing.sleep = [&h, sleep, stopAt, stopped](GameTiming::Duration duration) {
        if (*stopAt && h.time.elapsed() >= **stopAt) {
            h.time.hold();
            *stopped = true;
        }
        return sleep(duration);
    };
    {
        MorvaintApp app(h.environment);
        MainWindow* window = app.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        NavigationStack* stack = window->rootView()->stack(RootView::journey);
        auto* path = qobject_cast<JourneyView*>(stack->root());
        QVERIFY(path != nullptr);

        QVERIFY(clickInView(path->stoneLinks()[0]));
        auto* stagePage = qobject_cast<StageView*>(stack->top());
        QVERIFY(stagePage != nullptr);
        QCOMPARE(stagePage->lessonCount(0)->plainText(), QString("0/1"));

        QVERIFY(clickInView(stagePage->lessonRows()[0]));
        auto* lessonPage = qobject_cast<LessonView*>(stack->top());
        QCOMPARE(stack->title(), QString("Lesson 1.1"));
        QCOMPARE(lessonPage->exerciseMark(0)->symbol(), QString("chevron.right"));

        QVERIFY(clickInView(lessonPage->exerciseRows()[0]));
        auto* exercisePage = qobject_cast<ExerciseView*>(stack->top());
        QCOMPARE(stack->title(), QString("1.1a"));
        drag(*exercisePage->board(), "e2", "e4");
        QVERIFY(QTest::qWaitFor([&] { return exercisePage->continueButton()->isVisible(); }));
        QVERIFY(clickInView(exercisePage->continueButton()));
        // The same lesson page as before, not a new one, so its mark must have changed while it
        // lay under the exercise.
        QCOMPARE(stack->top(), lessonPage);
        QCOMPARE(lessonPage->exerciseMark(0)->symbol(), QString("checkmark.seal.fill"));

        QVERIFY(clickInView(stack->backButton()));
        QCOMPARE(stack->top(), stagePage);
        QCOMPARE(stagePage->lessonCount(0)->plainText(), QString("1/1"));
        QCOMPARE(stagePage->lessonState(0)->symbol(), QString("checkmark.circle.fill"));
        QVERIFY(clickInView(stack->backButton()));
        QCOMPARE(stack->top(), path);
        // One lesson of the six steps of one stage of eight.
        QCOMPARE(path->ring()->percentageLabel()->plainText(), QString("2%"));

        QVERIFY(clickInView(path->stoneLinks()[0]));
        // Going back has deleted the earlier stage page; the pointer is taken again from the stack
        // before it is used.
        stagePage = qobject_cast<StageView*>(stack->top());
        *stopAt = h.time.elapsed() + 25s;
        QVERIFY(clickInView(stagePage->practiceButton()));
        QVERIFY(stagePage->practicing());
        auto* practice = qobject_cast<PracticeSessionView*>(stagePage->practiceSheet()->content());
        QVERIFY(practice != nullptr);
        QVERIFY(QTest::qWaitFor([&] { return *stopped; }));
        // Held exactly at the mark, so the sitting's time can be compared without a tolerance.
        QCOMPARE(h.time.elapsed(), **stopAt);
        // The practice of stage 1 lasts one minute, and 25 seconds of it have passed: 60 - 25 = 35
        // are left.
        QCOMPARE(practice->clockLabel()->plainText(), QString("0:35"));
        QVERIFY(clickInView(practice->closeButton()));
        QVERIFY(!stagePage->practicing());
        h.time.release();
        // After the release, the remaining sleeps have to end before the window is closed and the
        // progress read.
        QVERIFY(QTest::qWaitFor([&] { return h.time.sleeping() == 0; }));
        settle();
        // Closed early, but after some counted time, so it is a session of 25 seconds. The sheet
        // closed at once in practiceSheetNeverOpensSmall() counts as none.
        QCOMPARE(h.app->progress().meditationSessions, 1);
        QCOMPARE(h.app->progress().meditationSeconds, 25.0);
        QCOMPARE(h.count("bell"), 1);
        window->close();
        settle();
    }

    // The window and its app ended with the block above. What follows comes from storage alone.
    h.restartApp();
    const Progress& kept = h.app->progress();
    QCOMPARE(kept.solvedExercises, std::set<QString>{"1.1a"});
    QCOMPARE(kept.completedLessons, std::set<QString>{"1.1"});
    QCOMPARE(kept.meditationSessions, 1);
    QCOMPARE(kept.meditationSeconds, 25.0);
    auto* path = new JourneyView(h.environment);
    ShownPage shown(path);
    // One step of 48 is 2.08 percent, cut down to 2.
    QCOMPARE(path->ring()->percentageLabel()->plainText(), QString("2%"));
}

// Supplies the main function with a QApplication, which widgets need, and runs the class. The moc
// output has to be included below because the Q_OBJECT class is declared in this source and not in
// a header.
QTEST_MAIN(JourneyTest)
#include "journey_test.moc"

// Every screen state of the screenshot scenes (every page, sheet and
// question), shown in the program's own window at its least size, its first
// size and a large one, and where the game's wide layout leaves its side
// panel least room, and looked at as a person would: each control is
// reached by a click at its centre, no text is cut, nothing runs past the
// window; an open sheet reads as a dialog named by its title. One row per
// state lists everything found in it at every size.
// First the look itself, on small windows made to show each fault.

#include <functional>

#include <QAbstractAnimation>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "support/screen_checks.h"
#include "tools/screenshots/capture.h"
#include "tools/screenshots/scene_world.h"
#include "tools/screenshots/scenes.h"
#include "ui/kit/appearance.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/sheet.h"
#include "ui/shell/main_window.h"
#include "ui/shell/root_view.h"

using namespace morvaint;

namespace {

// Used in the fault lines, for example "at 820×700".
QString sizeText(QSize size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// Layouts done and the window painted once, as a person first sees it.
void settleShown(QWidget& window) {
    // The first wait lets pending layouts run. The grab paints the window into an image that is
    // thrown away, and the second wait handles whatever the painting set off.
    settleFor(5);
    (void)window.grab();
    settleFor(5);
}

// Looks at each state in the window at each size, then puts the size back.
class StateCheck final : public Capture {
public:
    // What assistive technology reads of an open sheet.
    struct SheetReading {
        QAccessible::Role role;
        QString name;
    };
    // What was found in one state, under its name. Faults from different sizes gather in one list,
    // each line beginning with its size.
    struct Finding {
        QString state;
        QStringList faults;
        QList<SheetReading> sheets;
    };

    explicit StateCheck(QList<QSize> sizes) : m_sizes(std::move(sizes)) {}

    // Called by the scenes with a state on show. Reads the open sheets once, at the size the scene
    // left, then resizes the window through the sizes and gathers the faults of each. The shots
    // are not used, as nothing is saved as an image.
    void state(const QString& name, QWidget& window, const QList<Shot>&) override {
        const QSize before = window.size();
        // Refers into m_findings, so it is good only until another finding is appended; it is
        // filled before the sizes are gone through.
        QList<SheetReading>& sheets = finding(name).sheets;
        // A state shown twice under one name keeps the sheets of its last showing, while its
        // faults add up.
        sheets.clear();
        for (Sheet* sheet : window.findChildren<Sheet*>()) {
            // A dismissed sheet can still be a child of the window while it goes away, and must
            // not be read as open.
            if (sheet->isVisible() && !sheet->isDismissed()) {
                QAccessibleInterface* read = QAccessible::queryAccessibleInterface(sheet);
                sheets.append({read->role(), read->text(QAccessible::Name)});
            }
        }
        QStringList faults;
        for (const QSize asked : m_sizes) {
            // The window's own least size stands for the smallest asked.
            const QSize size = asked.expandedTo(window.minimumSize());
            // Width and height are raised separately: 820×700 asked of a window whose least size
            // is 900×640 becomes 900×700. Asking for less than the window allows would be reported
            // below as a size it did not take.
            window.resize(size);
            settleShown(window);
            QString at = QStringLiteral("at ") + sizeText(size);
            // In the main window the size of the current tab's page is told as well, since the
            // page can be smaller than the window around it.
            if (const auto* main = qobject_cast<const MainWindow*>(&window)) {
                const RootView* root = main->rootView();
                at += QStringLiteral(" (page ") + sizeText(root->stack(root->tab())->size()) +
                      QLatin1Char(')');
            }
            // A window that does not take the size is a fault of its own; the look still goes on
            // at the size it has.
            if (window.size() != size) {
                faults << at + QStringLiteral(": the window stays ") + sizeText(window.size());
            }
            for (const QString& fault : screenFaults(window)) {
                faults << at + QStringLiteral(": ") + fault;
            }
        }
        // The scene carries on in this window after the look, so it gets back the size it had.
        window.resize(before);
        settleShown(window);
        // Looked up anew rather than through a reference held during the resizing. Added even when
        // there are no faults, so a whole state keeps an empty list.
        finding(name).faults << faults;
    }
    // Where the images wait for an animation, the look takes it to its end
    // at once: an unfolding card is only whole once unfolded.
    void letRun(int) override {
        // Gives animations that were just asked for a moment to start, as only running ones are
        // moved on below.
        settleFor(1);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>()) {
                // An animation inside a group is skipped, because the group sets its time. The
                // duration must be above zero: an animation that loops for ever has a total of −1
                // and no end to go to.
                if (animation->state() == QAbstractAnimation::Running &&
                    animation->group() == nullptr && animation->totalDuration() > 0) {
                    // The total counts the loops, so 200 ms played twice goes to 400 ms. Reaching
                    // it ends the animation as if it had run its course.
                    animation->setCurrentTime(animation->totalDuration());
                }
            }
        }
        settleFor(1);
    }
    void missed(const QString& scene, const QString& what) override {
        // Recorded as a fault under the scene's name, so a scene that could not be shown fails in
        // a row of its own.
        finding(scene).faults << QStringLiteral("the scene never showed ") + what;
    }
    [[nodiscard]] bool inProgramWindow() const override { return true; }

    // Refers into this object; a caller that outlives the check has to copy the list.
    [[nodiscard]] const QList<Finding>& findings() const { return m_findings; }

private:
    // Finds the entry by name or appends an empty one, so the findings stay in the order the
    // states first came. The reference holds only until the next append, which may move the list.
    Finding& finding(const QString& state) {
        for (Finding& finding : m_findings) {
            if (finding.state == state) {
                return finding;
            }
        }
        m_findings.append({state, {}, {}});
        return m_findings.back();
    }

    QList<QSize> m_sizes;
    QList<Finding> m_findings;
};

} // namespace

// The scenes run once, in initTestCase, and the other tests only read the findings kept from that
// run. theLookSeesEachFault is the exception: it makes its own small windows to show that the look
// reports a fault and stays quiet without one.
class ScreenStatesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theLookSeesEachFault();
    void everyScreenIsLookedAt();
    void everyStateIsWhole_data();
    void everyStateIsWhole();
    void sheetsAreDialogsNamedByTheirTitle_data();
    void sheetsAreDialogsNamedByTheirTitle();
    void everySheetHasAName();

private:
    QList<StateCheck::Finding> m_findings;
};

void ScreenStatesTest::initTestCase() {
    // Applied before the scenes run, so their windows are looked at with the program's appearance.
    applyAppearance();
    // 820 × 700 is wide enough for the game's board beside its panel, and
    // leaves the panel its least width.
    StateCheck check(
        {MainWindow::minimumSize, QSize(820, 700), MainWindow::defaultSize, QSize(1600, 1200)});
    allScenes(check);
    // Copied, as the check goes at the end of this function. Nothing is judged here: a failure in
    // initTestCase would make QTest skip the other tests instead of naming the state at fault.
    m_findings = check.findings();
}

namespace {

// The look quotes a text by its first 40 characters, so the fault expected below ends at "and look
// ", the space included.
const QString longText =
    QStringLiteral("Breathe once before every move and look at what the last move changed.");

QLabel* wrapping(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// A window of 400 × 300 with `build` filling it.
struct Fixture {
    const char* name;
    // Called before the window gets its size. Widgets in a layout follow that size, while those
    // placed by setGeometry keep their numbers.
    std::function<void(QWidget& window)> build;
    const char* fault; // a part of the one line expected, or null for none
};

} // namespace

// Builds each window in turn and compares what screenFaults returns with the one line expected.
// The fixtures without a fault matter as much as the others: they show that the look does not
// report what is in order.
void ScreenStatesTest::theLookSeesEachFault() {
    const Fixture fixtures[] = {
        {"a whole window",
         [](QWidget& window) {
             auto* column = new QVBoxLayout(&window);
             column->addWidget(new QPushButton(QStringLiteral("Begin")));
             column->addWidget(wrapping(longText));
         },
         nullptr},
        {"a covered button",
         [](QWidget& window) {
             auto* button = new QPushButton(QStringLiteral("Begin"), &window);
             button->setGeometry(10, 10, 100, 30);
             // Made after the button, so it lies above it. The button's centre is near (60, 25),
             // well inside the 200 × 100 of the cover.
             auto* cover = new QWidget(&window);
             cover->setGeometry(0, 0, 200, 100);
         },
         "QPushButton 'Begin' is not reached at its centre: a click there reaches QWidget"},
        {"controls below the fold are reached once scrolled to",
         [](QWidget& window) {
             auto* page = new ScrollPage(8);
             page->add(wrapping(longText));
             auto* spacer = new QWidget;
             // Three times the height of the window, so the button and the field after it start
             // out of sight.
             spacer->setFixedHeight(900);
             page->add(spacer);
             page->add(new QPushButton(QStringLiteral("Begin")));
             // Taller than its cursor, which is all a scroll to a field shows.
             auto* field = new QLineEdit;
             field->setFixedHeight(120);
             page->add(field);
             (new QVBoxLayout(&window))->addWidget(page);
         },
         nullptr},
        {"a wrapping text kept low",
         [](QWidget& window) {
             QLabel* label = wrapping(longText);
             // Too low for even one line of the text, whatever width the layout gives it.
             label->setFixedHeight(10);
             (new QVBoxLayout(&window))->addWidget(label);
         },
         "QLabel 'Breathe once before every move and look ' is cut: 10 high"},
        {"a line kept narrow",
         [](QWidget& window) {
             auto* label = new QLabel(QStringLiteral("Masters and AI keys"));
             // The expected line stops after "30×" because the height that follows depends on the
             // font.
             label->setFixedWidth(30);
             (new QVBoxLayout(&window))->addWidget(label);
         },
         "QLabel 'Masters and AI keys' is cut: 30×"},
        {"a text cut by its box",
         [](QWidget& window) {
             auto* box = new QWidget(&window);
             box->setObjectName(QStringLiteral("box"));
             box->setGeometry(10, 10, 200, 20);
             auto* label = new QLabel(QStringLiteral("Key saved"), box);
             // The label spans 10 to 30 in a box only 20 high, so 10 of it are cut off below.
             label->setGeometry(0, 10, 100, 20);
         },
         "QLabel 'Key saved' is cut by QWidget 'box' (10 below beyond)"},
        {"a box past the window",
         [](QWidget& window) {
             auto* box = new QWidget(&window);
             // The right edge is at 350 + 100 = 450 in a window 400 wide, which leaves 50 beyond
             // it.
             box->setGeometry(350, 10, 100, 20);
         },
         "QWidget reaches past the window (50 right beyond)"},
        {"a column wider than its page",
         [](QWidget& window) {
             auto* page = new ScrollPage(8);
             auto* wide = new QWidget;
             // Wider than the window's 400, in a page that scrolls only up and down, so part of it
             // could never be brought into view.
             wide->setMinimumWidth(700);
             page->add(wide);
             (new QVBoxLayout(&window))->addWidget(page);
         },
         "which does not scroll that way"},
        {"the page under a sheet waits",
         [](QWidget& window) {
             auto* column = new QVBoxLayout(&window);
             auto* page = new QPushButton(QStringLiteral("Begin"));
             column->addWidget(page);
             // The sheet covers the button, yet no fault is expected: the page beneath an open
             // sheet is not meant to be reached.
             Sheet::present(page, new QPushButton(QStringLiteral("Done")), Sheet::Size::compact);
         },
         nullptr},
        {"a menu under a sheet",
         [](QWidget& window) {
             auto* column = new QVBoxLayout(&window);
             auto* menus = new QMenuBar;
             // The & marks the shortcut letter and is not part of the name, so the fault says
             // 'Window'.
             menus->addMenu(QStringLiteral("&Window"));
             column->setMenuBar(menus);
             auto* page = new QPushButton(QStringLiteral("Begin"));
             column->addWidget(page);
             // Unlike the button, the covered menu counts as a fault. It has to be the only one,
             // which shows again that the page itself is passed over.
             Sheet::present(page, new QPushButton(QStringLiteral("Done")), Sheet::Size::compact);
         },
         "the menu 'Window' of QMenuBar is not reached at its title: a click there reaches "
         "Sheet"},
    };
    for (const Fixture& fixture : fixtures) {
        QWidget window;
        // A least size set by hand keeps the layout from imposing its own, so the window can take
        // 400 × 300 even with a column 700 wide in it.
        window.setMinimumSize(1, 1);
        fixture.build(window);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        settleShown(window);
        const QStringList faults = screenFaults(window);
        const QString found = faults.join(QStringLiteral("\n  "));
        if (fixture.fault == nullptr) {
            QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(fixture.name) +
                                                  QStringLiteral(":\n  ") + found));
        } else {
            // Exactly one line is allowed, so a fault reported twice or a stray second one fails
            // too. The expected part is read as UTF-8 because × takes two bytes there; fromLatin1
            // would make two characters of it.
            QVERIFY2(
                faults.size() == 1 && faults.front().contains(QString::fromUtf8(fixture.fault)),
                qPrintable(QString::fromLatin1(fixture.name) + QStringLiteral(":\n  ") + found));
        }
    }
}

// Guards the list itself: a state the scenes no longer show would have no row in everyStateIsWhole
// and so could not fail there. States beyond those named here are allowed.
void ScreenStatesTest::everyScreenIsLookedAt() {
    QStringList states;
    for (const StateCheck::Finding& finding : m_findings) {
        states << finding.state;
    }
    // The pages, sheets and questions of every tab, the confirmations included.
    for (const char* state : {"play-setup",
                              "play-picker",
                              "play-game",
                              "play-game-breathing",
                              "play-resign",
                              "play-result-win",
                              "play-result-loss",
                              "play-question",
                              "journey-path-midway",
                              "journey-stage",
                              "journey-lesson",
                              "journey-exercise-solved",
                              "journey-practice",
                              "settings",
                              "settings-reset",
                              "masters",
                              "masters-failures",
                              "library",
                              "about",
                              "meditate",
                              "meditate-sheet",
                              "practice"}) {
        QVERIFY2(states.contains(QString::fromLatin1(state)), state);
    }
}

// The rows come from the findings, so a new state in the scenes gets its row without a change
// here.
void ScreenStatesTest::everyStateIsWhole_data() {
    QTest::addColumn<QStringList>("faults");
    for (const StateCheck::Finding& finding : m_findings) {
        QTest::newRow(qPrintable(finding.state)) << finding.faults;
    }
}

void ScreenStatesTest::everyStateIsWhole() {
    QFETCH(QStringList, faults);
    if (!faults.isEmpty()) {
        // Fails once with the whole list, so one run shows the faults of the state at all its
        // sizes.
        QFAIL(qPrintable(QString::number(faults.size()) + QStringLiteral(" faults:\n  ") +
                         faults.join(QStringLiteral("\n  "))));
    }
}

// A confirmation is named by its question, as in the rows for resigning and for the reset; the
// other sheets by their heading.
void ScreenStatesTest::sheetsAreDialogsNamedByTheirTitle_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("master picker") << "play-picker"
                                   << "Your master";
    QTest::newRow("question") << "play-question"
                              << "Ask Master Kū";
    QTest::newRow("stage's practice") << "journey-practice"
                                      << "Three-breath arrival";
    QTest::newRow("meditation") << "meditate-sheet"
                                << "Box breathing";
    QTest::newRow("won game") << "play-result-win"
                              << "Victory";
    QTest::newRow("lost game") << "play-result-loss"
                               << "A lesson";
    QTest::newRow("resignation") << "play-resign"
                                 << "Resign this game?";
    QTest::newRow("reset") << "settings-reset"
                           << "Reset all progress? Your lessons, seals, games and meditation time "
                              "will be cleared.";
}

void ScreenStatesTest::sheetsAreDialogsNamedByTheirTitle() {
    QFETCH(QString, state);
    QFETCH(QString, name);
    const auto found = std::find_if(m_findings.cbegin(), m_findings.cend(),
                                    [&](const StateCheck::Finding& f) { return f.state == state; });
    // Must come before the result is used: a state that was not found leaves the end iterator,
    // which cannot be read.
    QVERIFY2(found != m_findings.cend(), qPrintable(state));
    // Exactly one open sheet, which also makes front() valid in the lines below.
    QCOMPARE(found->sheets.size(), 1);
    QCOMPARE(found->sheets.front().role, QAccessible::Dialog);
    QCOMPARE(found->sheets.front().name, name);
}

// Goes over the sheets of every state, also those without a row above. A state with no sheet open
// has nothing to check.
void ScreenStatesTest::everySheetHasAName() {
    // Read as const so that the loop cannot make the shared list copy itself.
    for (const StateCheck::Finding& finding : std::as_const(m_findings)) {
        for (const StateCheck::SheetReading& sheet : finding.sheets) {
            QVERIFY2(sheet.role == QAccessible::Dialog && !sheet.name.isEmpty(),
                     qPrintable(finding.state));
        }
    }
}

QTEST_MAIN(ScreenStatesTest)
#include "screen_states_test.moc"

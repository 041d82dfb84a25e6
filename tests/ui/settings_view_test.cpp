// The settings page: every control writes its field and saves, the theme
// tiles, the count of added keys, the on-device model and engine rows, the
// links and the progress reset, by mouse and by keyboard.

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/app_model.h"
#include "engine/device_profile.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "ui/board/board_view.h"
#include "ui/kit/confirmation_dialog.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/link_row.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"
#include "ui/kit/toggle_row.h"
#include "ui/shell/main_window.h"
#include "ui/shell/morvaint_app.h"
#include "ui/shell/root_view.h"
#include "ui/shell/settings_view.h"
#include "ui/shell/tab_bar.h"
#include "ui/shell/theme_tile.h"

using namespace morvaint;

namespace {

// Pairs a switch's title with the Settings member it controls. The pointer to member lets one loop
// find a row by title and read its field as settings.*entry.field.
struct ToggleField {
    const char* title;
    bool Settings::*field;
};

// The order matters: keyboard() takes it as the order in which Tab reaches the rows. A title is
// also the key for page->toggle(), so a renamed, moved or added switch on the page needs the same
// change here.
constexpr ToggleField toggleFields[] = {
    {"Coordinates", &Settings::coordinates},
    {"Show legal moves", &Settings::legalDots},
    {"Always promote to a queen", &Settings::autoQueen},
    {"Evaluation bar", &Settings::showEvaluation},
    {"Sounds", &Settings::sound},
    {"Haptics", &Settings::haptics},
    {"Mindful pause in games", &Settings::mindfulPause},
    {"Talkative master", &Settings::chatty},
};

// Matches the id exactly, letter case included, and gives null when no tile has it. Callers use
// the result unchecked, so they pass only ids that the page is known to show.
ThemeTile* tile(const SettingsView& page, const QString& id) {
    for (ThemeTile* tile : page.themeTiles()) {
        if (tile->theme().id == id) {
            return tile;
        }
    }
    return nullptr;
}

// Reads the choice from the colours on show, not from isSelected(). A tile whose ring and name
// disagree adds an extra entry, so comparing with a list of one id checks both colours on each
// tile: a gold ring over a dim name gives "forest", "(name not gold)" and the comparison fails.
QStringList selectedTiles(const SettingsView& page) {
    QStringList ids;
    for (ThemeTile* tile : page.themeTiles()) {
        if (tile->ringColor() == Color::gold()) {
            ids << tile->theme().id;
            if (tile->nameLabel()->color() != Color::gold()) {
                ids << QStringLiteral("(name not gold)");
            }
        } else if (tile->nameLabel()->color() != Color::paperDim()) {
            ids << tile->theme().id + QStringLiteral(" (name not dim)");
        }
    }
    return ids;
}

// How far apart two colours are, the largest difference of a channel.
int distance(QColor a, QColor b) {
    // Alpha counts as a channel, so a transparent pixel is far from an opaque one of the same
    // colour. For example (255, 0, 0, 255) and (250, 3, 0, 255) are 5 apart, within the limit of 8
    // that the tests allow for smoothed edges.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
}

// Renders the widget with its children. Tests index the image with widget coordinates, which holds
// only at a device pixel ratio of 1.
QImage imageOf(QWidget* widget) {
    return widget->grab().toImage();
}

// The window the program shows, on the Settings tab, active so it takes keys.
struct SettingsWindow {
    // Members are initialised in the order they are declared, so app must stay above window:
    // openWindow() is called on it.
    explicit SettingsWindow(ScreenHarness& h, QSize size = MainWindow::defaultSize)
        : app(h.environment), window(app.openWindow()) {
        window->resize(size);
        window->rootView()->setTab(RootView::settings);
        // Only a warning, since a QVERIFY here would leave the constructor and not the test.
        // Without activation the focus checks that follow cannot be relied on.
        if (!activate(*window)) {
            qWarning("the window is not active");
        }
        // Last, so that the new size and the tab change are laid out before a test measures or
        // presses anything.
        settle();
    }
    // The page the window built for itself, unlike the tests that make their own SettingsView and
    // put it in a ShownPage. The cast gives null if the root is of another type.
    [[nodiscard]] SettingsView* page() const {
        return qobject_cast<SettingsView*>(window->rootView()->stack(RootView::settings)->root());
    }

    MorvaintApp app;
    MainWindow* window;
};

// The body is captured by value, so the handler can be kept in a test data row long after this
// call has returned.
TestHttpServer::Handler listing(QByteArray body) {
    return [body](const TestHttpServer::Request&) { return TestHttpServer::Response(200, body); };
}

} // namespace

// Each test builds its own harness, so none depends on what another one stored. A slot ending in
// _data fills the rows for the slot of the same name without that ending, which then runs once for
// each row.
class SettingsViewTest : public QObject {
    Q_OBJECT

private slots:
    void everyToggleWritesItsFieldAndSaves();
    void themeTiles();
    void unknownStoredThemeSelectsNoTile();
    void goldRingOnTheBoardsOutline();
    void themeTileFocusRing();
    void keyboard_data();
    void keyboard();
    void keyCountFollowsTheStore();
    void engineTextChangesWhenMeasured();
    void engineTextWithoutASharedProfile();
    void localModelCaption_data();
    void localModelCaption();
    void localModelAnswerAfterThePageIsGone();
    void aLongerCaptionCutsNoThemeName();
    void linksPushTheirPages();
    void resetKeepsSettingsAndKeys();
    void dismissedResetChangesNothing();
};

void SettingsViewTest::everyToggleWritesItsFieldAndSaves() {
    ScreenHarness h;
    // Not deleted by the test: the page goes when shown leaves its scope, which
    // localModelAnswerAfterThePageIsGone relies on.
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    // A copy, so it keeps the starting values while the clicks change the model. Each field is
    // compared with its own start, and the test need not know the defaults.
    const Settings before = h.app->settings();
    for (const ToggleField& entry : toggleFields) {
        ToggleRow* row = page->toggle(QString::fromLatin1(entry.title));
        QVERIFY2(row != nullptr, entry.title);
        QCOMPARE(row->isChecked(), before.*entry.field);
        // Read anew for each row, so that a save caused by an earlier click cannot pass for this
        // one.
        const int writes = h.stored.writes;
        QVERIFY(clickThrough(row));
        QCOMPARE(h.app->settings().*entry.field, !(before.*entry.field));
        QVERIFY2(h.stored.writes > writes, entry.title);
        QCOMPARE(row->isChecked(), !(before.*entry.field));
    }
    // Off and on again: written each time.
    ToggleRow* coordinates = page->toggle(QStringLiteral("Coordinates"));
    const int writes = h.stored.writes;
    QVERIFY(clickThrough(coordinates));
    QVERIFY(clickThrough(coordinates));
    QCOMPARE(h.stored.writes, writes + 4); // progress and settings, twice
    // Two more clicks cancel out, which leaves the field as the loop left it, flipped once. The
    // check after the restart counts on that for this row too.
    QCOMPARE(h.app->settings().coordinates, !before.coordinates);

    // The model is made again from what was stored, so the flipped values must have reached the
    // store and not only the memory of the old model.
    h.restartApp();
    for (const ToggleField& entry : toggleFields) {
        QCOMPARE(h.app->settings().*entry.field, !(before.*entry.field));
    }
}

void SettingsViewTest::themeTiles() {
    ScreenHarness h;
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->themeTiles().size(), BoardTheme::all().size());
    QStringList names;
    for (ThemeTile* tile : page->themeTiles()) {
        names << tile->nameLabel()->plainText();
        QCOMPARE(tile->board()->size(), QSize(92, 92));
        // The small boards are pictures of a theme: they draw no coordinates, whatever the setting
        // says, and take no moves.
        QVERIFY(!tile->board()->showsCoordinates());
        QVERIFY(!tile->board()->acceptsInput());
        QCOMPARE(tile->board()->theme(), tile->theme());
    }
    // The order is checked as well as the names. keyboard() relies on it when it takes the tile at
    // index 1 for Walnut.
    QCOMPARE(names,
             (QStringList{"Forest", "Walnut", "Sumi ink", "River stone", "Moss garden", "Night"}));
    QCOMPARE(selectedTiles(*page), QStringList{"forest"});

    QVERIFY(clickThrough(tile(*page, "walnut")));
    QCOMPARE(h.app->settings().boardTheme, QString("walnut"));
    // One id in the list means that Forest lost its gold ring and name in the same step.
    QCOMPARE(selectedTiles(*page), QStringList{"walnut"});

    // The chosen tile again writes the same id again.
    const int writes = h.stored.writes;
    QVERIFY(clickThrough(tile(*page, "walnut")));
    QCOMPARE(h.app->settings().boardTheme, QString("walnut"));
    // One write for the progress and one for the settings, as with a switch. An unchanged choice
    // is not skipped.
    QCOMPARE(h.stored.writes, writes + 2);
    QCOMPARE(selectedTiles(*page), QStringList{"walnut"});
}

void SettingsViewTest::unknownStoredThemeSelectsNoTile() {
    ScreenHarness h;
    // setSettings() takes the whole struct, so the test changes one field of a copy and hands
    // everything back.
    Settings settings = h.app->settings();
    settings.boardTheme = "marble";
    h.app->setSettings(settings);
    // Built after the odd id was stored, so this covers the page's first look. The later
    // setSettings() calls cover a page already on show, whose tiles must follow the model.
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    QCOMPARE(selectedTiles(*page), QStringList());
    // Letter case counts.
    settings.boardTheme = "Night";
    h.app->setSettings(settings);
    QCOMPARE(selectedTiles(*page), QStringList());
    settings.boardTheme = "night";
    h.app->setSettings(settings);
    QCOMPARE(selectedTiles(*page), QStringList{"night"});
}

void SettingsViewTest::goldRingOnTheBoardsOutline() {
    // The ring runs along the board's edge, half of it outside: the corner
    // square shows all but the ring's inner half.
    ScreenHarness h;
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    ThemeTile* selected = tile(*page, "forest");
    QVERIFY(selected->isSelected());
    const QRect board = selected->board()->geometry();
    // The same tile is grabbed with and without its selection, so over the board the two images
    // can differ only by the ring. The selection is put back afterwards.
    const QImage ringed = imageOf(selected);
    selected->setSelected(false);
    const QImage bare = imageOf(selected);
    selected->setSelected(true);

    // One pixel beyond each edge, at its middle. QRect::right() is left + width - 1, so for a
    // board 92 wide at x = 10 the points are x = 9 and x = 102.
    const QPoint outside[] = {{board.left() - 1, board.center().y()},
                              {board.right() + 1, board.center().y()},
                              {board.center().x(), board.top() - 1},
                              {board.center().x(), board.bottom() + 1}};
    for (const QPoint point : outside) {
        QVERIFY2(distance(ringed.pixelColor(point), Color::gold()) < 8,
                 qPrintable(QString("%1,%2").arg(point.x()).arg(point.y())));
    }

    // a8: every pixel more than the ring's inner half (1.5) inside the
    // board's rounded edge is the board's own.
    const qreal square = board.width() / 8.0;
    // Drawn in by 2 pixels, a little more than the 1.5 the ring covers, and rounded so that the
    // ring's curve at the corner stays outside the compared area too.
    const QPainterPath clear = continuousRoundedRect(QRectF(board).adjusted(2, 2, -2, -2), 4);
    int compared = 0;
    // A square is 92 / 8 = 11.5 pixels wide, so the loops visit offsets 0 to 11 in each direction,
    // the last one shared with the next square.
    for (int y = board.top(); y < board.top() + square; ++y) {
        for (int x = board.left(); x < board.left() + square; ++x) {
            // Tests the centre of the pixel: offset 1 has its centre at 1.5 and is left out,
            // offset 2 has it at 2.5 and is compared.
            if (!clear.contains(QPointF(x + 0.5, y + 0.5))) {
                continue;
            }
            ++compared;
            QVERIFY2(distance(ringed.pixelColor(x, y), bare.pixelColor(x, y)) < 8,
                     qPrintable(QString("a8 covered at %1,%2").arg(x).arg(y)));
        }
    }
    // Guards against a loop that compares nothing. Offsets 2 to 11 leave at most 10 x 10 = 100
    // pixels, less those the rounded corner takes away.
    QVERIFY(compared > 60);
    // The tile leaves the room: nothing of the ring is cut at its edge.
    QVERIFY(selected->rect().contains(board.adjusted(-2, -2, 2, 2)));
}

void SettingsViewTest::themeTileFocusRing() {
    // Keyboard focus is the kit's mist ring round the tile, apart from the
    // gold of the chosen theme.
    ScreenHarness h;
    // A whole window is needed here, since the focus has to come from the tab bar by a real key
    // press.
    SettingsWindow shown(h);
    ThemeTile* forest = tile(*shown.page(), "forest");
    // Taken before the focus arrives, as proof that the mist colour seen later comes from the
    // focus and was not there already.
    const QImage before = imageOf(forest);
    // The Settings tab is the last stop before the page, so a single Tab must land on the first
    // tile.
    shown.window->rootView()->tabBar()->button(RootView::settings)->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(focused(), forest);
    QVERIFY(showsFocusRing(*forest));
    const QImage ringed = imageOf(forest);
    const QRect board = forest->board()->geometry();
    // Half way down the board the ring's side is straight, so x = 1 meets the ring itself and no
    // rounded corner.
    const int y = board.center().y();
    QVERIFY2(distance(ringed.pixelColor(1, y), Color::mist()) < 8,
             qPrintable(ringed.pixelColor(1, y).name(QColor::HexArgb)));
    // The limit is much wider than the 8 used for a match, so a faint blend of the two colours
    // cannot pass as a change.
    QVERIFY(distance(before.pixelColor(1, y), Color::mist()) > 40);
    // The gold stays whole beside it, and the board inside is untouched.
    QVERIFY(distance(ringed.pixelColor(board.left() - 1, y), Color::gold()) < 8);
    // Compared exactly, without a tolerance, because neither ring may touch the middle of the
    // board.
    QCOMPARE(ringed.pixelColor(board.center()), before.pixelColor(board.center()));
    // One ring, rounded: nothing else is drawn at the tile's corner.
    QCOMPARE(ringed.pixelColor(0, 0).alpha(), 0);
}

void SettingsViewTest::keyboard_data() {
    QTest::addColumn<QSize>("size");
    // The size decides how much of the page is out of view, and so how often the focus has to
    // scroll it.
    QTest::newRow("smallest window") << MainWindow::minimumSize;
    QTest::newRow("default window") << MainWindow::defaultSize;
    QTest::newRow("large window") << QSize(1600, 1200);
}

void SettingsViewTest::keyboard() {
    // Tab walks the page in its drawn order, each stop showing its focus;
    // Shift+Tab walks back; Space presses; Escape closes the confirmation.
    QFETCH(QSize, size);
    ScreenHarness h;
    SettingsWindow shown(h, size);
    SettingsView* page = shown.page();
    // The stops in drawn order: with six tiles, eight switches, three links and the reset button
    // this makes 18.
    std::vector<QWidget*> expected;
    for (ThemeTile* tile : page->themeTiles()) {
        expected.push_back(tile);
    }
    for (const ToggleField& entry : toggleFields) {
        expected.push_back(page->toggle(QString::fromLatin1(entry.title)));
    }
    expected.insert(expected.end(), {page->mastersLink(), page->libraryLink(), page->aboutLink(),
                                     page->resetButton()});
    TabBar* bar = shown.window->rootView()->tabBar();

    // From the selected tab into the page, stop by stop.
    bar->button(RootView::meditate)->setFocus();
    // Starting one tab earlier lets the Settings tab receive the focus from a key, before the loop
    // takes its look as that of a focused control.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), bar->button(RootView::settings));
    for (QWidget* next : expected) {
        // Both the control and its image must be kept before the key press, since afterwards
        // focused() names the next one.
        QWidget* left = focused();
        const QImage leftFocused = surroundingsOf(left);
        press(Qt::Key_Tab);
        QVERIFY2(focused() == next,
                 qPrintable(describe(focused()) + " instead of " + describe(next)));
        QVERIFY2(showsFocusRing(*next), qPrintable(describe(next)));
        // The ring went with the focus: the control left looks different now.
        QVERIFY2(surroundingsOf(left) != leftFocused, qPrintable(describe(left)));
        // In view, where a click would reach it too.
        QVERIFY2(reachableAtCentre(*next), qPrintable(describe(next)));
    }
    // Past the last control the focus leaves the page for the tab bar.
    press(Qt::Key_Tab);
    // isAncestorOf() is false for the bar itself, so the focus must be on something inside it.
    QVERIFY2(bar->isAncestorOf(focused()), qPrintable(describe(focused())));
    // And back: Shift+Tab from the tabs, with the page at its top, reaches
    // "Reset my progress" and brings it into view.
    page->verticalScrollBar()->setValue(0);
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), page->resetButton());
    QVERIFY(reachableAtCentre(*page->resetButton()));
    // Starts one in from the end, because the reset button already has the focus from the press
    // above, and ends at the first tile.
    for (auto it = expected.rbegin() + 1; it != expected.rend(); ++it) {
        press(Qt::Key_Backtab);
        QVERIFY2(focused() == *it,
                 qPrintable(describe(focused()) + " instead of " + describe(*it)));
        QVERIFY(reachableAtCentre(**it));
    }

    // Space chooses a theme and turns a switch.
    page->themeTiles()[1]->setFocus(Qt::TabFocusReason);
    // Index 1 is Walnut, in the order that themeTiles() checks.
    press(Qt::Key_Space);
    QCOMPARE(h.app->settings().boardTheme, QString("walnut"));
    ToggleRow* sounds = page->toggle("Sounds");
    const bool sound = h.app->settings().sound;
    sounds->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(h.app->settings().sound, !sound);

    // Space opens the confirmation; Escape closes it with nothing changed
    // and the focus back where it was.
    Progress progress;
    // Makes the progress differ from an empty one. Otherwise a reset that went through by mistake
    // would look the same as none.
    progress.meditationSessions = 2;
    h.app->setProgress(progress);
    page->resetButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QVERIFY(shown.window->findChild<ConfirmationDialog*>() != nullptr);
    press(Qt::Key_Escape);
    // findChild() also finds hidden widgets, so the dialog must have left the window and not
    // merely be out of sight.
    QVERIFY(shown.window->findChild<ConfirmationDialog*>() == nullptr);
    QCOMPARE(h.app->progress(), progress);
    QCOMPARE(focused(), page->resetButton());
}

void SettingsViewTest::keyCountFollowsTheStore() {
    ScreenHarness h;
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    // The same label is read throughout, so the page has to update it in place when a key is
    // stored or removed.
    TextLabel* count = page->mastersLink()->detailLabel();
    QCOMPARE(count->plainText(), QString("0 added"));
    QCOMPARE(count->color(), Color::paperDim());
    h.storeKey(Provider::openai, QString("sk-openai-key"));
    h.storeKey(Provider::gemini, QString("AIza-gemini-key"));
    QCOMPARE(count->plainText(), QString("2 added"));
    // Storing nullopt removes the key, which takes the count from 2 back to 1.
    h.storeKey(Provider::openai, std::nullopt);
    QCOMPARE(count->plainText(), QString("1 added"));
}

void SettingsViewTest::engineTextChangesWhenMeasured() {
    ScreenHarness h;
    DeviceProfile device;
    // Set before the page is built, which reads it from the environment. The profile is declared
    // above shown and so outlives the page.
    h.environment.device = &device;
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    const QString sentence =
        ". The strongest levels think for a set time, so a faster computer plays them deeper.";
    // The measuring text runs straight into the sentence's full stop.
    QCOMPARE(page->engineCaption()->plainText(), QString("Measuring\u2026") + sentence);
    // 3456789 is 3.456789 million, shown with one decimal as 3.5.
    device.setMeasurement(3456789);
    // The model name is asked of the machine, so the test holds on any computer. There is no
    // waiting: the caption must have changed by the time setMeasurement() returns.
    QCOMPARE(page->engineCaption()->plainText(),
             DeviceProfile::hardwareModel() + ": about 3.5 million positions a second" + sentence);
    QCOMPARE(page->engineCaption()->color(), Color::paperDim());
}

void SettingsViewTest::engineTextWithoutASharedProfile() {
    ScreenHarness h;
    // States the precondition: with no profile to share, the page still has to show its measuring
    // text and not fail on the null pointer.
    QVERIFY(h.environment.device == nullptr);
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    QVERIFY(page->engineCaption()->plainText().startsWith(QString("Measuring\u2026. ")));
}

void SettingsViewTest::localModelCaption_data() {
    // How the local model server answers (none: nothing listens), the
    // address asked, and what the caption says: its whole text, or, for the
    // captions that tell how to set a server up, what they mention.
    QTest::addColumn<TestHttpServer::Handler>("handler");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("mentions");
    const QString fallback = "Not available right now. The built-in teachings are used.";
    // An empty handler. localModelCaption() tests for it and then starts from the address, or, if
    // that is empty too, from the harness's own local model.
    const TestHttpServer::Handler none;
    // A single mention is compared with the whole caption. Rows with several are only searched for
    // each of them.
    QTest::newRow("a model answers") << listing(R"({"object":"list","data":[{"id":"tiny"}]})")
                                     << QString() << QStringList{"Ready on this device."};
    QTest::newRow("no server") << none << QString()
                               << QStringList{"No local model server is running",
                                              "built-in teachings", "MORVAINT_LOCAL_MODEL_URL",
                                              "http://127.0.0.1:11434"};
    // The space after MORVAINT_LOCAL_MODEL matters: without it the longer name
    // MORVAINT_LOCAL_MODEL_URL would satisfy the check as well.
    QTest::newRow("no model") << listing(R"({"object":"list","data":[]})") << QString()
                              << QStringList{"lists no model", "built-in teachings",
                                             "MORVAINT_LOCAL_MODEL "};
    QTest::newRow("not JSON") << listing("<html></html>") << QString() << QStringList{fallback};
    // Valid JSON, but "data" is a string where a list belongs. It must give the fallback and not
    // be taken for an empty list.
    QTest::newRow("no list of models")
        << listing(R"({"object":"list","data":"tiny"})") << QString() << QStringList{fallback};
    // The body lists a model on purpose, so a page that read it without looking at the status
    // would wrongly say "Ready".
    QTest::newRow("an error status") << TestHttpServer::Handler([](const TestHttpServer::Request&) {
        return TestHttpServer::Response(500, R"({"data":[{"id":"tiny"}]})");
    }) << QString() << QStringList{fallback};
    QTest::newRow("not found") << TestHttpServer::Handler([](const TestHttpServer::Request&) {
        return TestHttpServer::Response(404, "");
    }) << QString() << QStringList{fallback};
    QTest::newRow("not a web address")
        << none << QString("ftp://127.0.0.1:1") << QStringList{fallback};
    QTest::newRow("no host") << none << QString("http://") << QStringList{fallback};
}

void SettingsViewTest::localModelCaption() {
    QFETCH(TestHttpServer::Handler, handler);
    QFETCH(QString, address);
    QFETCH(QStringList, mentions);
    ScreenHarness h;
    TestHttpServer local;
    if (handler) {
        local.setHandler(handler);
        // The address is known only once the server exists, and it must be in the environment
        // before the page is built from it.
        h.environment.localModel = LocalModel(local.baseUrl());
    } else if (!address.isEmpty()) {
        h.environment.localModel = LocalModel(QUrl(address));
    }
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    TextLabel* caption = page->localModelCaption();
    QCOMPARE(caption->color(), Color::paperDim());
    // 0x2026 is the ellipsis that ends the waiting text. The answer comes through the event loop,
    // so the caption is polled until that text is gone.
    QTRY_VERIFY(!caption->plainText().endsWith(QChar(0x2026)));
    if (mentions.size() == 1) {
        QCOMPARE(caption->plainText(), mentions.front());
        return;
    }
    for (const QString& mention : mentions) {
        QVERIFY2(caption->plainText().contains(mention), qPrintable(caption->plainText()));
    }
    // One sentence each.
    QCOMPARE(caption->plainText().count(QLatin1String(". ")), 0);
}

void SettingsViewTest::localModelAnswerAfterThePageIsGone() {
    ScreenHarness h;
    TestHttpServer local;
    int asked = 0;
    local.setHandler([&](const TestHttpServer::Request&) {
        ++asked;
        return TestHttpServer::Response(200, R"({"data":[{"id":"tiny"}]})");
    });
    h.environment.localModel = LocalModel(local.baseUrl());
    {
        auto* page = new SettingsView(h.environment);
        ShownPage shown(page);
    }
    // The answer comes to a page that no longer exists.
    QTRY_COMPARE(asked, 1);
    // Gives the answer time to come back. Nothing is compared afterwards: the test passes if the
    // late answer does no harm.
    QTest::qWait(50);
}

void SettingsViewTest::aLongerCaptionCutsNoThemeName() {
    // The on-device answer comes after the page shows and may take more
    // lines than "Looking for…": the page grows before anything above the
    // caption is laid out again, so no turn of the event loop draws the
    // theme row squeezed with its names cut.
    ScreenHarness h;
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    // Lets the real answer arrive first, so it cannot overwrite the texts set by hand below.
    QTRY_VERIFY(!page->localModelCaption()->plainText().endsWith(QChar(0x2026)));
    QTest::qWait(50);
    auto* strip = page->findChild<HorizontalStrip*>();
    QVERIFY(strip != nullptr);
    const int full = strip->height();
    // Back to a short text, given time to be laid out, so that the next change makes the caption
    // grow as it does when an answer comes.
    page->localModelCaption()->setPlainText(QStringLiteral("Looking\u2026"));
    QTest::qWait(50);
    page->localModelCaption()->setPlainText(
        SettingsView::localModelText(LocalModel::Availability::noServer));
    // Keeps the least height seen over 20 turns. A strip that shrank for one turn and recovered,
    // say 120, 100, 120, leaves 100 here and fails, where a single look at the end would miss it.
    int shortest = full;
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
        shortest = std::min(shortest, strip->height());
    }
    // The caption must really have been given the height its text needs at this width, or the
    // strip would have kept its own for no reason.
    QVERIFY(page->localModelCaption()->height() >=
            page->localModelCaption()->heightForWidth(page->localModelCaption()->width()));
    QCOMPARE(shortest, full);
}

void SettingsViewTest::linksPushTheirPages() {
    ScreenHarness h;
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    const std::pair<LinkRow*, QString> links[] = {{page->mastersLink(), "Masters"},
                                                  {page->libraryLink(), "Library"},
                                                  {page->aboutLink(), "About"}};
    for (const auto& [link, title] : links) {
        QVERIFY(clickInView(link));
        // The settings page itself and the one pushed on it.
        QCOMPARE(shown.stack().depth(), 2);
        QCOMPARE(shown.stack().title(), title);
        // Back to depth 1, so the next link is pressed on the settings page and gives 2 again.
        shown.stack().pop();
        settle();
    }
}

namespace {

// Null when the click does not get through or no dialog appears. The dialog is looked for in the
// whole window, not just under the page.
ConfirmationDialog* openResetDialog(SettingsView& page) {
    if (!clickInView(page.resetButton())) {
        return nullptr;
    }
    settle();
    return page.window()->findChild<ConfirmationDialog*>();
}

// Fills in lessons, exercises, trials, games, meditation and puzzle days, so that a reset has
// something to clear in each. The game's date is the current time, so two calls can differ: keep
// one result to compare with.
Progress someProgress() {
    Progress progress;
    progress.completedLessons = {"1.1", "1.2"};
    progress.solvedExercises = {"1.1a"};
    progress.trialsWon = {1};
    GameRecord game;
    game.outcome = "win";
    game.date = QDateTime::currentDateTimeUtc();
    progress.games = {game};
    progress.meditationSeconds = 600;
    progress.meditationSessions = 3;
    progress.puzzleStreakDays = {"2026-01-01"};
    return progress;
}

} // namespace

void SettingsViewTest::resetKeepsSettingsAndKeys() {
    ScreenHarness h;
    h.app->setProgress(someProgress());
    // Theme, master and model are all set by the test, so a reset that put the settings back to
    // their defaults would show.
    Settings settings = h.app->settings();
    settings.boardTheme = "night";
    settings.master = Provider::gemini;
    settings.models["gemini"] = "gemini-pro";
    h.app->setSettings(settings);
    h.storeKey(Provider::gemini, QString("AIza-gemini-key"));
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);

    ConfirmationDialog* dialog = openResetDialog(*page);
    QVERIFY(dialog != nullptr);
    // front() on an empty list is undefined, so this has to be checked first. The first label
    // found is the dialog's message.
    QVERIFY(dialog->findChildren<TextLabel*>().size() > 0);
    QCOMPARE(dialog->findChildren<TextLabel*>().front()->plainText(),
             QString("Reset all progress? Your lessons, seals, games and meditation time will be "
                     "cleared."));
    QCOMPARE(dialog->actionButton()->text(), QString("Reset"));
    QVERIFY(clickThrough(dialog->actionButton()));
    settle();
    QCOMPARE(h.app->progress(), Progress{});
    QCOMPARE(h.app->settings(), settings);
    // Read from the key store itself and not from what the page shows.
    QCOMPARE(h.keys->load(Provider::gemini), std::optional<QString>("AIza-gemini-key"));
    QVERIFY(page->window()->findChild<ConfirmationDialog*>() == nullptr);
    // Saved: a restart sees the empty progress.
    h.restartApp();
    QCOMPARE(h.app->progress(), Progress{});
    QCOMPARE(h.app->settings(), settings);
}

void SettingsViewTest::dismissedResetChangesNothing() {
    ScreenHarness h;
    const Progress progress = someProgress();
    h.app->setProgress(progress);
    auto* page = new SettingsView(h.environment);
    ShownPage shown(page);
    ConfirmationDialog* dialog = openResetDialog(*page);
    QVERIFY(dialog != nullptr);
    QVERIFY(clickThrough(dialog->cancelButton()));
    // The first dialog must be gone before the next one opens, or findChild() could return the old
    // one.
    settle();
    QCOMPARE(h.app->progress(), progress);
    dialog = openResetDialog(*page);
    QVERIFY(dialog != nullptr);
    // Sent straight to the dialog, so the result does not depend on which widget has the focus.
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle();
    QVERIFY(page->window()->findChild<ConfirmationDialog*>() == nullptr);
    QCOMPARE(h.app->progress(), progress);
}

QTEST_MAIN(SettingsViewTest)
#include "settings_view_test.moc"

// The practice hub: its three figures, the puzzle tiles by stage with their
// seals and boards, and where the tiles and the library link lead.

#include <QTest>

#include "app/app_model.h"
#include "curriculum/curriculum.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "ui/journey_support.h"
#include "ui/board/board_view.h"
#include "ui/calm/library_view.h"
#include "ui/journey/exercise_view.h"
#include "ui/journey/practice_hub_view.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/palette.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"

using namespace morvaint;
using namespace morvaint::journey_test;

namespace {

// Keeps the page's own tile order, so comparing two lists checks the order as well as the
// contents.
QStringList tileIds(const PracticeHubView& page) {
    QStringList ids;
    for (const PuzzleTile* tile : page.tiles()) {
        ids << QString::fromStdString(tile->exercise().id);
    }
    return ids;
}

// isVisible() is true only when the page is on screen too, so this gives an empty list for a page
// that has not been shown.
QStringList sealed(const PracticeHubView& page) {
    QStringList ids;
    for (const PuzzleTile* tile : page.tiles()) {
        if (tile->seal()->isVisible()) {
            ids << QString::fromStdString(tile->exercise().id);
        }
    }
    return ids;
}

// Uses the app's own formatter, so the text matches the days kept in the progress. today(2) is the
// day before yesterday.
QString today(int daysBack = 0) {
    return AppModel::dayFormatter().string(QDateTime::currentDateTime().addDays(-daysBack));
}

} // namespace

class PracticeHubViewTest : public QObject {
    Q_OBJECT

private slots:
    void emptyProgress();
    void figuresAndSeals();
    void minutesStill_data();
    void minutesStill();
    void boards();
    void aTileOpensItsExercise();
    void aTileRingCoversNothing();
    void libraryLink();
};

void PracticeHubViewTest::emptyProgress() {
    ScreenHarness h;
    auto* page = new PracticeHubView(h.environment);
    ShownPage shown(page);
    QCOMPARE(shown.stack().title(), QString("Practice"));
    QCOMPARE(page->streakLabel()->plainText(), QString("0"));
    // The total of 33 covers teaching exercises as well, which is why it exceeds the 20 puzzle
    // tiles counted below.
    QCOMPARE(page->solvedLabel()->plainText(), QString("0/33"));
    QCOMPARE(page->minutesLabel()->plainText(), QString("0"));
    QCOMPARE(sealed(*page), QStringList());

    // Only puzzles, in course order.
    QStringList puzzles;
    for (const Exercise& exercise : Curriculum::puzzles()) {
        puzzles << QString::fromStdString(exercise.id);
    }
    QCOMPARE(tileIds(*page), puzzles);
    QCOMPARE(puzzles.size(), 20);

    // A stage with teaching exercises only has no section at all.
    QStringList headers;
    // Section headings are recognised by their text among all labels of the page, and each one
    // found must be gold.
    for (const TextLabel* label : page->findChildren<TextLabel*>()) {
        if (label->plainText().startsWith("Stage ")) {
            headers << label->plainText();
            QCOMPARE(label->color(), Color::gold());
        }
    }
    QStringList expected;
    // Builds the expected headings from the course itself, leaving out stages without puzzles.
    for (const Stage& stage : Curriculum::stages()) {
        if (!PracticeHubView::puzzlesOf(stage).empty()) {
            expected << QStringLiteral("Stage %1 \u00B7 %2")
                            .arg(stage.id)
                            .arg(QString::fromStdString(stage.zenName));
        }
    }
    QCOMPARE(headers, expected);
    // A fixed number as well, because two empty lists would also compare equal.
    QCOMPARE(headers.size(), 6);
    QVERIFY(PracticeHubView::puzzlesOf(*Curriculum::stage(5)).empty());
}

void PracticeHubViewTest::figuresAndSeals() {
    ScreenHarness h;
    auto* page = new PracticeHubView(h.environment);
    ShownPage shown(page);
    Progress progress;
    // 1.1a is a teaching exercise: counted, but no tile of its own.
    progress.solvedExercises = {"1.1a", "1.4a", "3.1b"};
    // Three days in a row ending today make a streak of 3.
    progress.puzzleStreakDays = {today(2), today(1), today()};
    // Set while the page is already open, so the figures and seals must follow the change without
    // a new page.
    h.app->setProgress(progress);
    QCOMPARE(page->streakLabel()->plainText(), QString("3"));
    QCOMPARE(page->solvedLabel()->plainText(), QString("3/33"));
    // Three exercises are solved but only two seals show, as the teaching exercise has no tile to
    // carry one.
    QCOMPARE(sealed(*page), (QStringList{"1.4a", "3.1b"}));
    const PuzzleTile* tile = page->tiles().front();
    QCOMPARE(tile->seal()->symbol(), QString("checkmark.seal.fill"));
    QCOMPARE(tile->seal()->color(), Color::sage());
}

void PracticeHubViewTest::minutesStill_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("minutes");
    // Minutes are rounded down: 119 / 60 is 1.98 and shows 1, while 120 gives exactly 2 and 2820
    // gives 47.
    QTest::newRow("119 s") << 119.0 << "1";
    QTest::newRow("120 s") << 120.0 << "2";
    QTest::newRow("demo") << 2820.0 << "47";
}

void PracticeHubViewTest::minutesStill() {
    QFETCH(double, seconds);
    QFETCH(QString, minutes);
    ScreenHarness h;
    Progress progress;
    progress.meditationSeconds = seconds;
    // Set before the page is made, unlike in figuresAndSeals(), so this covers the values a new
    // page starts with.
    h.app->setProgress(progress);
    auto* page = new PracticeHubView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->minutesLabel()->plainText(), minutes);
}

void PracticeHubViewTest::boards() {
    ScreenHarness h;
    auto* page = new PracticeHubView(h.environment);
    ShownPage shown(page);
    for (const PuzzleTile* tile : page->tiles()) {
        const BoardView* board = tile->board();
        const Position position = tile->exercise().position();
        QCOMPARE(board->position(), position);
        // The side to move sits at the bottom of the board.
        QCOMPARE(board->isFlipped(), position.sideToMove == Side::black);
        QCOMPARE(board->size(), QSize(130, 130));
        QVERIFY(!board->showsCoordinates());
        QVERIFY(board->showsLegalDots());
        // The boards are pictures only; a press on one belongs to the tile around it.
        QVERIFY(!board->acceptsInput());
        QCOMPARE(board->theme().id, QString("forest"));
    }
    // The course has no puzzle with Black to move; such a tile is drawn
    // from Black's side.
    Exercise black = Curriculum::puzzles().front();
    // The "b" after the piece placement gives Black the move, and that alone should turn the
    // board.
    black.fen = "4k3/8/8/8/8/8/4p3/4K3 b - - 0 1";
    PuzzleTile blackTile(black);
    QVERIFY(blackTile.board()->isFlipped());
    // A position that does not read shows an empty board.
    Exercise broken = black;
    broken.fen = "not a position";
    PuzzleTile brokenTile(broken);
    // Unreadable text gives the default position. The copied exercise had Black to move, so the
    // unflipped board below shows that nothing of that side was kept.
    QCOMPARE(brokenTile.board()->position(), Position{});
    QVERIFY(!brokenTile.board()->isFlipped());

    Settings settings = h.app->settings();
    settings.boardTheme = "night";
    h.app->setSettings(settings);
    // Tiles that already exist take the new theme; the page is not built again.
    for (const PuzzleTile* tile : page->tiles()) {
        QCOMPARE(tile->board()->theme().id, QString("night"));
    }
    // The boards showed "night" just before, so "forest" afterwards is a real fall back for this
    // name and not a leftover.
    settings.boardTheme = "marble";
    h.app->setSettings(settings);
    QCOMPARE(page->tiles().back()->board()->theme().id, QString("forest"));
}

void PracticeHubViewTest::aTileOpensItsExercise() {
    ScreenHarness h;
    auto* page = new PracticeHubView(h.environment);
    ShownPage shown(page);
    // Any tile but the first will do; a page that opened the same exercise from every tile would
    // pass with the first.
    PuzzleTile* tile = page->tiles().at(6);
    const Position before = tile->board()->position();
    // A press on the small board opens the exercise; the board moves nothing
    // and lets the click through to the tile.
    QCOMPARE(tile->childAt(tile->rect().center()), nullptr);
    // The centre lies on the board, so the null child found there means the board lets the mouse
    // through, not that the point missed it.
    QVERIFY(tile->board()->geometry().contains(tile->rect().center()));
    QVERIFY(clickInView(tile));
    // The hub stays below the exercise on the stack, which is why it can be updated and returned
    // to.
    QCOMPARE(shown.stack().depth(), 2);
    auto* exercise = qobject_cast<ExerciseView*>(shown.stack().top());
    QVERIFY(exercise != nullptr);
    QCOMPARE(exercise->exercise(), tile->exercise());
    QCOMPARE(tile->board()->position(), before);

    // Solved meanwhile, the hub shows the seal and counts it when it is back.
    h.app->markSolved(QString::fromStdString(tile->exercise().id));
    shown.stack().pop();
    settle();
    QCOMPARE(shown.stack().top(), page);
    // Asked only once the hub is back on top, because the helper counts visible seals.
    QCOMPARE(sealed(*page), QStringList{QString::fromStdString(tile->exercise().id)});
    QCOMPARE(page->solvedLabel()->plainText(), QString("1/33"));
    // Solving one exercise also enters today as a streak day.
    QCOMPARE(page->streakLabel()->plainText(), QString("1"));
}

void PracticeHubViewTest::aTileRingCoversNothing() {
    // A focused tile's ring runs in its margin, round the board and its
    // caption, and covers neither.
    ScreenHarness h;
    auto* page = new PracticeHubView(h.environment);
    ShownPage shown(page);
    QWidget& window = shown.window();
    for (PuzzleTile* tile : {page->tiles().front(), page->tiles().at(3)}) {
        QVERIFY(focusByKeyboard(tile));
        // Two pictures of the same window, with and without focus, so any difference between them
        // comes from the ring.
        const QImage focused = shotOf(window);
        tile->clearFocus();
        settle();
        const QImage unfocused = shotOf(window);
        // The pictures cover the whole window, so the board's place has to be given in window
        // coordinates.
        const QRect board(tile->board()->mapTo(&window, QPoint()), tile->board()->size());
        QCOMPARE(focused.copy(board), unfocused.copy(board));
        // In mist along the middle of each edge of the tile.
        const QRect box(tile->mapTo(&window, QPoint()), tile->size());
        const QPoint middle = box.center();
        QVERIFY(hasRingColour(focused, QRect(box.left(), middle.y(), 3, 1)));
        // QRect::right() is the last column inside the box: for a box 100 wide starting at 0 it is
        // 99, and the strip covers 97 to 99. The bottom edge works the same way.
        QVERIFY(hasRingColour(focused, QRect(box.right() - 2, middle.y(), 3, 1)));
        QVERIFY(hasRingColour(focused, QRect(middle.x(), box.top(), 1, 3)));
        QVERIFY(hasRingColour(focused, QRect(middle.x(), box.bottom() - 2, 1, 3)));
    }
}

void PracticeHubViewTest::libraryLink() {
    ScreenHarness h;
    auto* page = new PracticeHubView(h.environment);
    ShownPage shown(page);
    QCOMPARE(page->libraryLink()->text(), QString("Library: books and the calm checklist"));
    QVERIFY(clickInView(page->libraryLink()));
    // The cast gives null for a page of another type, so this checks which page was opened and not
    // just that one was.
    QVERIFY(qobject_cast<LibraryView*>(shown.stack().top()) != nullptr);
}

// Creates main() with the application object; the generated code is included below because the
// test class is defined in this source file.
QTEST_MAIN(PracticeHubViewTest)
#include "practice_hub_view_test.moc"

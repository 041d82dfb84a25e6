/*
 * Drives the question, result and master picker sheets with real clicks and key presses and reads
 * back their text, state and callbacks. Each test that shows a sheet works on objects of its own:
 * a harness supplies the environment and scripted opponent, a sheet is presented or built on top,
 * and the page inside it is inspected. Questions travel from the sheet through a callback into a
 * coroutine that stays suspended until the test supplies the answer, so the waiting state can be
 * examined for as long as needed. Games are played or resigned before a result sheet is made,
 * because the sheet reads its headline, counts and PGN from the game. Closing is checked through
 * guarded pointers, and only after pending events have been handled.
 */
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QCoroSignal>

#include "game/game_model.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "play_layout_checks.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/spinner.h"
#include "ui/kit/tabular_label.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/text_label.h"
#include "ui/kit/text_style.h"
#include "ui/kit/toggle_row.h"
#include "ui/play/ask_master_sheet.h"
#include "ui/play/master_picker_sheet.h"
#include "ui/play/result_sheet.h"

using namespace morvaint;

namespace {

// Answers the question sheet's questions when the test says so.
class Answerer : public QObject {
    Q_OBJECT

public:
    // Grows by one entry as each question is sent, before its answer exists, so a test can tell a
    // sent question from one that was refused.
    QStringList asked;
    // Resumes whichever questions are waiting at this moment. The text is not kept, so a call made
    // before a question was asked would be lost.
    void answer(const QString& text) { emit answered(text); }

signals:
    void answered(QString text);
};

// The task starts running as soon as it is called, so the question is recorded before the click or
// key press that sent it returns. The question is taken by value because the coroutine still owns
// it after the caller has moved on.
QCoro::Task<QString> awaitAnswer(Answerer* answerer, QString question) {
    answerer->asked << question;
    // Suspends here until answer() emits the signal. This is the gap in which the tests look at
    // the waiting sheet.
    const QString text = co_await qCoro(answerer, &Answerer::answered);
    co_return text;
}

// The lambda is a plain function that passes its pointer on to the coroutine as an argument. Were
// the lambda itself the coroutine, its capture would dangle once the closure was destroyed. The
// answerer must outlive every question asked through it.
AskMasterSheet::Ask askVia(Answerer* answerer) {
    return [answerer](QString question) { return awaitAnswer(answerer, std::move(question)); };
}

// The parent for presented sheets. It has to be on screen, because many checks use isVisible(),
// which is false for a child of a hidden window.
struct Window {
    QWidget widget;
    Window() {
        widget.resize(1100, 860);
        widget.show();
        // A window that is not exposed in time only logs a warning; the test goes on, and the
        // message helps to explain later failures.
        if (!QTest::qWaitForWindowExposed(&widget)) {
            qWarning("window not exposed");
        }
    }
};

// Without a trial stage the game is an ordinary one; with one, a win can earn that stage's seal.
GameConfig config(int level, Side side = Side::white, std::optional<int> trial = {}) {
    GameConfig c;
    c.level = Level::level(level);
    c.userSide = side;
    c.trialStage = trial;
    return c;
}

// Plays the user's moves, each once the opponent has answered the last.
void playMoves(GameModel& game, std::initializer_list<const char*> sans) {
    for (const char* san : sans) {
        // Waiting runs the event loop, which lets the opponent's reply arrive. After ten seconds
        // qFatal ends the whole test program, since the rest of the move list would make no sense.
        if (!QTest::qWaitFor([&] { return game.canMove(); }, 10000)) {
            qFatal("the user could not move for %s", san);
        }
        // The text is read against the current position, so this must follow the wait. The result
        // is used at once, so every string has to be a legal move at that point.
        const std::optional<Move> move = game.game().position.parseMove(san);
        game.userMove(move->from, move->to, move->promotion);
    }
}

// Waits until the game is over and every review and comment is in.
bool settled(GameModel& game, int reviews) {
    // The review count must match exactly: a caller expects one for each move the user made, and a
    // wrong number ends in false after fifteen seconds. The other two conditions keep the last
    // comment from arriving while a sheet is being checked.
    return QTest::qWaitFor(
        [&] { return game.reviews().size() == reviews && !game.speaking() && game.showResult(); },
        15000);
}

// Finds an action by its exact text among those the page itself holds. The button drawn for it
// belongs to the navigation stack, so callers pass the result to toolbarButton(). Gives null when
// no text matches.
QAction* toolbarAction(QWidget* page, const QString& text) {
    for (QAction* action : page->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// Qt Test runs each slot by itself, and runs a slot ending in _data first to supply the rows for
// the test of the same name.
class PlaySheetsTest : public QObject {
    Q_OBJECT

private slots:
    void blankQuestions();
    void trimmedAndOneAtATime();
    void closedWhileAnswerPending();
    void questionsByKeyboard();
    void resultHeadlines_data();
    void resultHeadlines();
    void wonTrial();
    void lossWithoutRatedMoves();
    void pgnNamesTheUser_data();
    void pgnNamesTheUser();
    void sharePgn();
    void resultButtons();
    void pickerOpensOnTheDeviceMaster();
    void pickerCloudChoice();
    void pickerCancel();
    void pickerWithTheModelRunning();
    void sheetsWholeAtEverySize();
};

void PlaySheetsTest::blankQuestions() {
    ScreenHarness h;
    Window window;
    Answerer answerer;
    Sheet* sheet = AskMasterSheet::present(&window.widget, Provider::apple, askVia(&answerer));
    // The page is a descendant of the sheet, so it is looked up by type; its title in turn belongs
    // to the navigation stack around it.
    auto* ask = sheet->findChild<AskMasterSheet*>();
    QCOMPARE(NavigationStack::of(ask)->title(), QString("Ask Master Kū"));
    QCOMPARE(ask->questionField()->placeholderText(), QString("Your question"));
    QVERIFY(!ask->sendButton()->isEnabled());

    // Spaces only: no send, not even by Return.
    QTest::keyClicks(ask->questionField(), "   ");
    QVERIFY(!ask->sendButton()->isEnabled());
    // Return reaches the send code without the button, so a disabled button alone would not prove
    // that blank text is held back.
    QTest::keyClick(ask->questionField(), Qt::Key_Return);
    QVERIFY(answerer.asked.isEmpty());

    // Line breaks count for the button but send nothing; the text stays.
    ask->questionField()->setText("\n\n");
    QVERIFY(ask->sendButton()->isEnabled());
    QVERIFY(clickThrough(ask->sendButton()));
    QVERIFY(answerer.asked.isEmpty());
    QCOMPARE(ask->questionField()->text(), QString("\n\n"));
    // Waiting here would lock the sheet for good, as no question went out that could be answered.
    QVERIFY(!ask->isWaiting());
}

void PlaySheetsTest::trimmedAndOneAtATime() {
    ScreenHarness h;
    Window window;
    Answerer answerer;
    Sheet* sheet = AskMasterSheet::present(&window.widget, Provider::apple, askVia(&answerer));
    auto* ask = sheet->findChild<AskMasterSheet*>();
    QCOMPARE(ask->suggestionButtons().size(), 3);
    QCOMPARE(ask->suggestionButtons()[0]->text(), QString("What is my plan here?"));

    // Two spaces on each side; the question that arrives must have lost them and kept the ones
    // between the words.
    QTest::keyClicks(ask->questionField(), "  Where does my knight belong?  ");
    QVERIFY(clickThrough(ask->sendButton()));
    // The second click comes while the first question is pending. The single entry in the list
    // below shows that it sent nothing.
    QVERIFY(clickThrough(ask->sendButton()));
    QCOMPARE(answerer.asked, QStringList({"Where does my knight belong?"}));
    QVERIFY(ask->isWaiting());
    QVERIFY(ask->spinner()->isVisible());
    // The field is emptied on sending, not on the answer, so the next question can be typed
    // meanwhile.
    QCOMPARE(ask->questionField()->text(), QString());
    QVERIFY(!ask->sendButton()->isEnabled());

    // While the answer is awaited the hint and suggestions stay; a suggestion
    // only fills the field.
    QVERIFY(ask->introLabel()->isVisible());
    QVERIFY(clickThrough(ask->suggestionButtons()[1]));
    QCOMPARE(ask->questionField()->text(), QString("What is my opponent threatening?"));
    // Still one question. With nothing pending, pressing a suggestion asks it at once, as
    // questionsByKeyboard() shows.
    QCOMPARE(answerer.asked.size(), 1);

    answerer.answer("Towards the centre, where it sees more.");
    // Polled, because the sheet may take up the answer in a later turn of the event loop. The
    // exchange is read only after this.
    QTRY_VERIFY(!ask->isWaiting());
    QCOMPARE(ask->exchanges().size(), 1);
    QCOMPARE(ask->exchanges()[0].q, QString("Where does my knight belong?"));
    QCOMPARE(ask->exchanges()[0].a, QString("Towards the centre, where it sees more."));
    QVERIFY(!ask->spinner()->isVisible());
    QVERIFY(!ask->introLabel()->isVisible());
    // The suggestions belong to the empty conversation and go with the first exchange, together
    // with the hint.
    for (TextButton* suggestion : ask->suggestionButtons()) {
        QVERIFY(!suggestion->isVisible());
    }
    // Now the suggested text in the field can be sent.
    QVERIFY(ask->sendButton()->isEnabled());
    // The text has been in the field since the suggestion was clicked, so Return needs no further
    // typing.
    QTest::keyClick(ask->questionField(), Qt::Key_Return);
    QCOMPARE(answerer.asked.last(), QString("What is my opponent threatening?"));
    answerer.answer("Look at the bishop on c5.");
    QTRY_COMPARE(ask->exchanges().size(), 2);
}

void PlaySheetsTest::closedWhileAnswerPending() {
    ScreenHarness h;
    Window window;
    Answerer answerer;
    // Becomes null by itself when the sheet is deleted, which a plain pointer could not show.
    QPointer<Sheet> sheet =
        AskMasterSheet::present(&window.widget, Provider::apple, askVia(&answerer));
    auto* ask = sheet->findChild<AskMasterSheet*>();
    QTest::keyClicks(ask->questionField(), "Is this calm?");
    QTest::keyClick(ask->questionField(), Qt::Key_Return);
    QVERIFY(ask->isWaiting());

    NavigationStack* stack = NavigationStack::of(ask);
    QVERIFY(clickThrough(stack->toolbarButton(toolbarAction(ask, "Done"))));
    // The click may only schedule the deletion, so events are handled before the pointer is
    // tested. From here on the page and stack pointers are no longer usable.
    settle();
    QVERIFY(sheet.isNull());
    // The answer arrives for a sheet that is gone and touches nothing.
    answerer.answer("It is.");
    // Gives the resumed coroutine and anything it queued time to run, so that a late touch on the
    // deleted page would show up inside this test.
    settle();
}

void PlaySheetsTest::questionsByKeyboard() {
    ScreenHarness h;
    Window window;
    // Qt reports a focus widget only for an active window, so without this every focus check below
    // would see null.
    QVERIFY(activate(window.widget));
    Answerer answerer;
    Sheet* sheet = AskMasterSheet::present(&window.widget, Provider::apple, askVia(&answerer));
    auto* ask = sheet->findChild<AskMasterSheet*>();
    const QList<TextButton*> suggestions = ask->suggestionButtons();
    // The field has the focus from the start, so the user can type at once.
    QCOMPARE(QApplication::focusWidget(), ask->questionField());

    // Tab goes round in the drawn order: "Done" in the title bar, the
    // suggestions, the field (the arrow is disabled while it is empty).
    // A stop on the scroll view itself is left aside here.
    NavigationStack* stack = NavigationStack::of(ask);
    QWidget* done = stack->toolbarButton(toolbarAction(ask, "Done"));
    // The round begins with "Done" because the focus starts in the field, the last stop, and the
    // first Tab wraps to the front.
    const QList<QWidget*> round{done, suggestions[0], suggestions[1], suggestions[2],
                                ask->questionField()};
    QList<QWidget*> reached;
    // Five stops give at most 2 * 5 + 2 = 12 presses. That leaves room for stops on the scroll
    // view, and a broken order ends in a failed comparison instead of an endless loop.
    for (int i = 0; i < 2 * round.size() + 2 && reached.size() < round.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // Tab must stay within the sheet and not reach the window behind it.
        QVERIFY(focused != nullptr && sheet->isAncestorOf(focused));
        if (qobject_cast<QScrollArea*>(focused) == nullptr) {
            reached << focused;
        }
    }
    QCOMPARE(reached, round);
    // The loop ended in the field, so one step back lands on the last suggestion.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), suggestions[2]);

    // Space on a suggestion asks it; the focus waits in the field.
    QTest::keyClick(suggestions[2], Qt::Key_Space);
    QCOMPARE(answerer.asked, QStringList({"How do I stay calm when I'm losing?"}));
    answerer.answer("Breathe out slowly.");
    QTRY_COMPARE(ask->exchanges().size(), 1);
    // The suggestion that had the focus is hidden after the first answer. Qt would hand the focus
    // on to some other widget, so it has to be in the field by then.
    QCOMPARE(QApplication::focusWidget(), ask->questionField());
    QVERIFY(sheet->isVisible());

    // The arrow, reached by Tab and pressed with Space, disables itself; the
    // focus goes back to the field, not on to a button that closes the sheet.
    QTest::keyClicks(ask->questionField(), "And then?");
    // Now that the field holds text the arrow is enabled, so it is the next stop after the field,
    // unlike in the round above.
    QTest::keyClick(ask->questionField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ask->sendButton());
    QTest::keyClick(ask->sendButton(), Qt::Key_Space);
    QCOMPARE(answerer.asked.last(), QString("And then?"));
    // Sending empties the field and so disables the very button that has the focus, and Qt moves
    // the focus away from a disabled widget.
    QVERIFY(!ask->sendButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), ask->questionField());
    QVERIFY(sheet->isVisible() && !sheet->isDismissed());
    answerer.answer("Then the next move.");
    QTRY_COMPARE(ask->exchanges().size(), 2);
}

void PlaySheetsTest::resultHeadlines_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("headline");
    QTest::newRow("win") << "win"
                         << "Victory";
    QTest::newRow("loss") << "loss"
                          << "A lesson";
    QTest::newRow("draw") << "draw"
                          << "Balance";
}

void PlaySheetsTest::resultHeadlines() {
    QFETCH(QString, outcome);
    // Compares with the "headline" column of the current row. The headline depends on the outcome
    // word alone, so no game is needed.
    QTEST(ResultSheet::headlineFor(outcome), "headline");
}

void PlaySheetsTest::wonTrial() {
    ScreenHarness h;
    // Three replies for four user moves: e4 e5, Bc4 Nc6, Qh5 Nf6, and then Qxf7 is mate, which
    // leaves nothing to reply to.
    h.scriptOpponent({"e5", "Nc6", "Nf6"});
    std::shared_ptr<GameModel> game = h.environment.newGame(config(3, Side::white, 3));
    game->start();
    playMoves(*game, {"e4", "Bc4", "Qh5", "Qxf7#"});
    // Four user moves, four reviews. Building the sheet sooner could catch it with counts missing
    // or with an earlier message on the card.
    QVERIFY(settled(*game, 4));

    ResultSheet sheet(game, {});
    QCOMPARE(sheet.headline(), QString("Victory"));
    QCOMPARE(sheet.resultText(), QString("Checkmate. White wins."));
    QCOMPARE(sheet.sealText(), QString("Stage 3 trial passed. Its seal is yours."));
    QVERIFY(sheet.showsMasterCard());
    // The card shows the newest message: the speaker on the first line, the words below.
    QCOMPARE(sheet.masterText(),
             game->messages().back().speaker + "\n" + game->messages().back().text);
    QVERIFY(sheet.showsStatistics());
    // All five rows, zeros included, in order.
    const QStringList rows = sheet.statisticRows();
    QCOMPARE(rows.size(), 5);
    const QStringList labels{"★ Best", "✓ Good", "?! Inaccuracy", "? Mistake", "?? Blunder"};
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(rows[i].startsWith(labels[i] + " "), qPrintable(rows[i]));
        // Takes what follows the last space as the count, so a row reading "?! Inaccuracy 0" adds
        // 0 even though its label has spaces too.
        total += rows[i].section(' ', -1).toInt();
    }
    // Each of the four reviewed moves is counted once over the five rows. How they are spread is
    // left open.
    QCOMPARE(total, 4);
    QCOMPARE(sheet.accuracyText(), QString::number(*game->accuracy()) + "% best or good");
    // Each mark stands in the middle of a frame 24 wide, so "★" and "??" line up.
    const QStringList marks{"★", "✓", "?!", "?", "??"};
    // Counts the labels found, because the loop would pass without checking anything if no label
    // matched.
    int framed = 0;
    for (const TextLabel* label : sheet.findChildren<TextLabel*>()) {
        // The whole text must equal the mark, so a label that merely contains a question mark is
        // passed over.
        if (marks.contains(label->plainText())) {
            QCOMPARE(label->width(), 24);
            // The mask drops the vertical part of the alignment, which is free to differ.
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            ++framed;
        }
    }
    QCOMPARE(framed, 5);
    // The counts in the sheet's own face, not the code face, their digits of one width.
    const QList<TabularLabel*> counts = sheet.findChildren<TabularLabel*>();
    QCOMPARE(counts.size(), 5);
    for (const TabularLabel* count : counts) {
        QCOMPARE(count->font().family(), textFont(TextStyle::body).family());
        QCOMPARE(count->color(), Color::paperDim());
    }
}

void PlaySheetsTest::lossWithoutRatedMoves() {
    ScreenHarness h;
    // A trial at stage 4, so the empty seal text below comes from the loss and not from an
    // ordinary game.
    std::shared_ptr<GameModel> game = h.environment.newGame(config(2, Side::white, 4));
    // Resigned before the master said anything: no card, no statistics, no seal.
    game->resign();
    ResultSheet sheet(game, {});
    QCOMPARE(sheet.headline(), QString("A lesson"));
    QCOMPARE(sheet.resultText(), QString("White resigned. Black wins."));
    QCOMPARE(sheet.sealText(), QString());
    QVERIFY(!sheet.showsStatistics());
    // No wait stands between resigning and this check. Handling events here could let the closing
    // words in and make the card appear too early for the test.
    QVERIFY(!sheet.showsMasterCard());
    // The closing words that arrive while the sheet is open show at once.
    QTRY_VERIFY(sheet.showsMasterCard());
}

// The user may have either colour; the other name is the opponent's at level 1, with its rating.
void PlaySheetsTest::pgnNamesTheUser_data() {
    QTest::addColumn<bool>("userWhite");
    QTest::addColumn<QString>("white");
    QTest::addColumn<QString>("black");
    QTest::newRow("user White") << true << "You"
                                << "Pebble · 400";
    QTest::newRow("user Black") << false << "Pebble · 400"
                                << "You";
}

void PlaySheetsTest::pgnNamesTheUser() {
    QFETCH(bool, userWhite);
    QFETCH(QString, white);
    QFETCH(QString, black);
    ScreenHarness h;
    std::shared_ptr<GameModel> game =
        h.environment.newGame(config(1, userWhite ? Side::white : Side::black));
    game->resign();
    ResultSheet sheet(game, {});
    const QString pgn = sheet.pgn();
    // On failure the whole PGN is printed, which shows what the tag really held.
    QVERIFY2(pgn.contains("[White \"" + white + "\"]"), qPrintable(pgn));
    QVERIFY(pgn.contains("[Black \"" + black + "\"]"));
    // The date is the day the sheet was shown.
    QVERIFY(pgn.contains("[Date \"" + QDate::currentDate().toString("yyyy.MM.dd") + "\"]"));
}

void PlaySheetsTest::sharePgn() {
    ScreenHarness h;
    QTemporaryDir dir;
    std::shared_ptr<GameModel> game = h.environment.newGame(config(1));
    game->resign();
    Window window;
    Sheet* sheet = ResultSheet::present(&window.widget, game, {});
    auto* result = sheet->findChild<ResultSheet*>();
    QCOMPARE(result->shareButton()->text(), QString("Share PGN"));
    QCOMPARE(result->shareButton()->symbol(), QString("square.and.arrow.up"));
    QCOMPARE(result->shareStatus(), QString());

    // Both strings are captured by reference: the chooser stores the suggested name in one and
    // returns the other, so each later assignment to the answer decides what the next click gets.
    QString offered;
    QString answer;
    // Set on the class, not on one sheet, so it also applies to sheets made later.
    ResultSheet::setSavePathChooser([&](QWidget*, const QString& suggested) {
        offered = suggested;
        return answer;
    });
    // Declining the file: the text is on the clipboard.
    QVERIFY(clickThrough(result->shareButton()));
    // The suggested name already carries the suffix; the typed one further down does not.
    QVERIFY(offered.endsWith(".pgn"));
    QCOMPARE(QApplication::clipboard()->text(), result->pgn());
    QCOMPARE(result->shareStatus(), QString("Copied"));

    // A chosen file gets the text, with the suffix added.
    answer = dir.filePath("calm game");
    QVERIFY(clickThrough(result->shareButton()));
    QCOMPARE(result->shareStatus(), "Saved to " + dir.filePath("calm game.pgn"));
    QFile saved(dir.filePath("calm game.pgn"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Only the file's text is trimmed, so a line break at its end is allowed.
    QCOMPARE(QString::fromUtf8(saved.readAll()).trimmed(), result->pgn());

    // A file that cannot be written is said so; the copy still happened.
    answer = dir.filePath("no such folder/game.pgn");
    QVERIFY(clickThrough(result->shareButton()));
    QCOMPARE(result->shareStatus(), "Copied. Could not save to " + answer);
    // The chooser refers to local variables of this test, so it must not stay installed after they
    // are gone.
    ResultSheet::setSavePathChooser({});
}

void PlaySheetsTest::resultButtons() {
    ScreenHarness h;
    std::shared_ptr<GameModel> game = h.environment.newGame(config(1));
    game->resign();
    Window window;
    int done = 0;
    QPointer<Sheet> sheet = ResultSheet::present(&window.widget, game, [&done] { ++done; });
    QVERIFY(clickThrough(sheet->findChild<ResultSheet*>()->lookButton()));
    settle();
    QVERIFY(sheet.isNull());
    // Looking at the board closes the sheet without running the callback, which is kept for
    // leaving the game.
    QCOMPARE(done, 0);

    // The first sheet is deleted, but the game lives on through its shared pointer and can be
    // presented again.
    sheet = ResultSheet::present(&window.widget, game, [&done] { ++done; });
    // Attached before the click, since a spy records only signals sent after it was made.
    QSignalSpy closed(sheet.data(), &Sheet::closed);
    QVERIFY(clickThrough(sheet->findChild<ResultSheet*>()->doneButton()));
    // Closed first, then left.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(done, 1);
    settle();
    QVERIFY(sheet.isNull());
}

void PlaySheetsTest::pickerOpensOnTheDeviceMaster() {
    ScreenHarness h;
    h.storeKey(Provider::anthropic, QStringLiteral("sk-a"));
    h.storeKey(Provider::gemini, QStringLiteral("sk-g"));
    Settings settings = h.app->settings();
    // The stored master is a cloud one, yet the picker has to open on the device's. This shows
    // that the stored choice does not decide the first selection.
    settings.master = Provider::anthropic;
    settings.masterPlaysMoves = false;
    settings.models[rawValue(Provider::gemini)] = "gemini-custom";
    h.app->setSettings(settings);
    Window window;
    Sheet* sheet = MasterPickerSheet::present(&window.widget, h.environment, {});
    auto* picker = sheet->findChild<MasterPickerSheet*>();
    QCOMPARE(NavigationStack::of(picker)->title(), QString("Your master"));
    // The two stored keys add two cloud rows behind the device's own.
    QCOMPARE(picker->providers(),
             QList<Provider>({Provider::apple, Provider::anthropic, Provider::gemini}));
    QCOMPARE(picker->choice(), Provider::apple);
    // isVisibleTo() asks whether the widget itself is hidden within the page, whatever the state
    // of the window around it.
    QVERIFY(!picker->playsMovesSwitch()->isVisibleTo(picker));
    QVERIFY(picker->explanation()->isVisibleTo(picker));
    QCOMPARE(picker->explanation()->plainText(),
             QString("The engine plays at the level you chose; the master comments and teaches."));
    QCOMPARE(picker->beginButton()->text(), QString("Begin with On-device model"));
    // The model here does not answer; the cloud rows name maker and model.
    QCOMPARE(picker->subtitle(Provider::apple), QString("Built-in teachings on this device"));
    // No model was set for this provider, so its row names the default, while the next one names
    // the model from the settings.
    QCOMPARE(picker->subtitle(Provider::anthropic),
             "Anthropic · " + Settings::defaultModel(Provider::anthropic));
    QCOMPARE(picker->subtitle(Provider::gemini), QString("Google · gemini-custom"));
}

void PlaySheetsTest::pickerCloudChoice() {
    ScreenHarness h;
    h.storeKey(Provider::anthropic, QStringLiteral("sk-a"));
    Window window;
    // Empty until "Begin" is pressed, so a callback that never ran differs from one that handed
    // over false.
    std::optional<std::pair<Provider, bool>> begun;
    QPointer<Sheet> sheet = MasterPickerSheet::present(
        &window.widget, h.environment, [&begun](Provider provider, bool playsMoves) {
            begun = {provider, playsMoves};
        });
    auto* picker = sheet->findChild<MasterPickerSheet*>();
    // Choosing a cloud row swaps the explanation for the switch; the two are not shown together.
    QVERIFY(clickThrough(picker->row(Provider::anthropic)));
    ToggleRow* toggle = picker->playsMovesSwitch();
    QVERIFY(toggle->isVisible());
    QVERIFY(!picker->explanation()->isVisible());
    QCOMPARE(toggle->titleLabel()->plainText(), QString("Claude plays the moves"));
    QCOMPARE(toggle->captionLabel()->plainText(),
             QString("Off: the engine plays at your chosen level and Claude only teaches. If "
                     "Claude ever answers with an illegal move, the engine steps in."));
    // The stored setting (on by default) shows; turned off, off is handed over.
    QVERIFY(toggle->isChecked());
    QVERIFY(clickThrough(toggle));
    QCOMPARE(picker->beginButton()->text(), QString("Begin with Claude"));
    QVERIFY(clickThrough(picker->beginButton()));
    QVERIFY(begun);
    QCOMPARE(begun->first, Provider::anthropic);
    QCOMPARE(begun->second, false);
    settle();
    QVERIFY(sheet.isNull());
    // The sheet itself stores nothing.
    QCOMPARE(h.app->settings().master, Provider::apple);
    QCOMPARE(h.app->settings().masterPlaysMoves, true);
}

void PlaySheetsTest::pickerCancel() {
    ScreenHarness h;
    h.storeKey(Provider::anthropic, QStringLiteral("sk-a"));
    // Taken after the key is stored, so a difference at the end could come only from the sheet.
    const Settings before = h.app->settings();
    Window window;
    bool begun = false;
    QPointer<Sheet> sheet = MasterPickerSheet::present(&window.widget, h.environment,
                                                       [&begun](Provider, bool) { begun = true; });
    auto* picker = sheet->findChild<MasterPickerSheet*>();
    // Both the master and the switch are changed first, so that cancelling has something to
    // discard.
    QVERIFY(clickThrough(picker->row(Provider::anthropic)));
    QVERIFY(clickThrough(picker->playsMovesSwitch()));
    NavigationStack* stack = NavigationStack::of(picker);
    QVERIFY(clickThrough(stack->toolbarButton(toolbarAction(picker, "Cancel"))));
    settle();
    QVERIFY(sheet.isNull());
    QVERIFY(!begun);
    QCOMPARE(h.app->settings(), before);
}

void PlaySheetsTest::pickerWithTheModelRunning() {
    ScreenHarness h;
    TestHttpServer model;
    model.setHandler(TestHttpServer::modelAnswering("Calm."));
    // Must be set before the sheet is presented, because that is when the picker is given the
    // environment.
    h.environment.localModel = LocalModel(model.baseUrl());
    h.storeKey(Provider::anthropic, QStringLiteral("sk-a"));
    Window window;
    Sheet* sheet = MasterPickerSheet::present(&window.widget, h.environment, {});
    auto* picker = sheet->findChild<MasterPickerSheet*>();
    // Polled, as the model's reply comes over HTTP. Without a running model the same row speaks of
    // built-in teachings.
    QTRY_COMPARE(picker->subtitle(Provider::apple), QString("On this computer, private"));
}

void PlaySheetsTest::sheetsWholeAtEverySize() {
    ScreenHarness h;
    h.scriptOpponent({"e5", "Nc6", "Nf6"});
    h.storeKey(Provider::anthropic, QStringLiteral("sk-a"));
    std::shared_ptr<GameModel> game = h.environment.newGame(config(3, Side::white, 3));
    game->start();
    playMoves(*game, {"e4", "Bc4", "Qh5", "Qxf7#"});
    QVERIFY(settled(*game, 4));
    Window window;
    Answerer answerer;
    // Each sheet with what makes it tallest: the won trial's seal, words and
    // counts; answered questions; a cloud master's switch and its caption.
    QPointer<Sheet> sheets[3] = {
        ResultSheet::present(&window.widget, game, {}),
        AskMasterSheet::present(&window.widget, Provider::apple, askVia(&answerer)),
        MasterPickerSheet::present(&window.widget, h.environment, {})};
    auto* ask = sheets[1]->findChild<AskMasterSheet*>();
    // Keys are sent straight to the field, so it does not matter that the picker was presented on
    // top of this sheet.
    QTest::keyClicks(ask->questionField(), "Where does my knight belong?");
    QTest::keyClick(ask->questionField(), Qt::Key_Return);
    answerer.answer("Towards the centre, where it sees more; a knight on the rim is dim, as the "
                    "saying goes, and a calm player keeps it where it guards and threatens.");
    // The long answer must be in the sheet before measuring, or its wrapped lines would go
    // untested.
    QTRY_COMPARE(ask->exchanges().size(), 1);
    auto* picker = sheets[2]->findChild<MasterPickerSheet*>();
    QVERIFY(clickThrough(picker->row(Provider::anthropic)));

    for (QPointer<Sheet>& shown : sheets) {
        // All three sheets share one window, so the one being measured is brought to the front.
        shown->raise();
        // The order makes every sheet shrink from 1100 to 640 wide and then grow through 820 to
        // 1400, which covers both directions.
        for (const QSize size :
             {QSize(1100, 860), QSize(640, 625), QSize(820, 625), QSize(1400, 925)}) {
            window.widget.resize(size);
            settle();
            QTest::qWait(20);
            // An empty list means nothing was found. Otherwise the failure message gives the size,
            // the page and all the faults at once.
            QStringList faults = layoutFaults(*shown);
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1×%2 %3: ")
                                                      .arg(size.width())
                                                      .arg(size.height())
                                                      .arg(describe(shown->content())) +
                                                  faults.join(QStringLiteral("; "))));
        }
    }
}

// Supplies main() with the application object that widgets need. The include after it is required
// because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(PlaySheetsTest)
#include "play_sheets_test.moc"

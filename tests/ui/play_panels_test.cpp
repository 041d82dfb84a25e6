#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QVariantAnimation>
#include <QSignalSpy>
#include <QTest>

#include "chess/game.h"
#include "support/click_through.h"
#include "support/screen_checks.h"
#include "support/screen_harness.h"
#include "ui/kit/appearance.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_label.h"
#include "ui/kit/text_button.h"
#include "ui/play/breath_overlay.h"
#include "ui/play/control_button.h"
#include "ui/play/eval_bar.h"
#include "ui/play/master_card.h"
#include "ui/play/move_strip.h"
#include "ui/play/player_bar.h"

using namespace morvaint;

namespace {

// A column holding `card` the way the game's panel holds it: as wide as
// the column, as tall as its width needs, the rest of the height below it.
struct CardColumn {
    QWidget window;
    explicit CardColumn(QWidget* card, int width) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(card);
        column->addStretch(1);
        window.resize(width, 900);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            qWarning("the card's window was not exposed");
        }
        settle();
    }
    void setWidth(int width) {
        window.resize(width, 900);
        settle();
    }
};

// Whether every shown wrapped text inside `root` is as tall as its width needs.
bool wrappedTextsWhole(const QWidget& root) {
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->isVisible() && label->wordWrap() && textCut(*label)) {
            qWarning("cut: '%s' %d high, needs %d", qPrintable(label->text().left(40)),
                     label->height(), label->heightForWidth(label->width()));
            return false;
        }
    }
    return true;
}

const QString longText = QStringLiteral(
    "Re1. Calm and useful: the rook stands behind the e-pawn before the centre opens. Black's last "
    "move prepares a retreat for the bishop, so ask what it wants next.");

QList<MasterMessage> messages(int count) {
    QList<MasterMessage> list;
    for (int i = 1; i <= count; ++i) {
        list << MasterMessage::make(QStringLiteral("Message %1").arg(i), std::nullopt,
                                    MasterMessage::masterName());
    }
    return list;
}

// A game from a FEN with its moves played from there, by SAN.
Game gameFrom(const char* fen, std::initializer_list<const char*> sans) {
    Game game(*Position::fromFen(fen));
    for (const char* san : sans) {
        const std::optional<Move> move = game.position.parseMove(san);
        if (!move || !game.apply(*move)) {
            qFatal("bad fixture move %s", san);
        }
    }
    return game;
}

// Seven moves, four of them rated: best, good, inaccuracy and blunder.
Game markedGame() {
    return gameFrom("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                    {"e4", "e5", "Nf3", "Nc6", "Bc4", "Nf6", "Ng5"});
}

MoveStrip::Qualities markedQualities() {
    return {{0, MoveQuality::best},
            {2, MoveQuality::good},
            {4, MoveQuality::inaccuracy},
            {6, MoveQuality::blunder}};
}

} // namespace

class PlayPanelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { applyAppearance(); }
    void playerBarAdvantage_data();
    void playerBarAdvantage();
    void playerBarThinking();
    void masterCardStates();
    void masterCardMarks();
    void masterCardFollowsItsWidth();
    void masterCardUnfolds();
    void moveStripNumbering();
    void moveStripMarks();
    void moveStripReadsAsMoves();
    void evalShares_data();
    void evalShares();
    void controlButtonDims();
    void controlButtonWrapsItsTitle();
    void breathOverlayPhases();
    void breathOverlayGoneBeforeItsWaitEnds();
};

void PlayPanelsTest::playerBarAdvantage_data() {
    QTest::addColumn<int>("advantage");
    QTest::addColumn<QString>("text");
    QTest::newRow("ahead") << 3 << "+3";
    QTest::newRow("one pawn") << 1 << "+1";
    QTest::newRow("equal") << 0 << "";
    QTest::newRow("behind") << -2 << "";
}

void PlayPanelsTest::playerBarAdvantage() {
    QFETCH(int, advantage);
    PlayerBar bar;
    bar.setAdvantage(advantage);
    bar.show();
    QTEST(bar.advantageText(), "text");
    // With nothing taken the piece row keeps its height.
    QVERIFY(bar.captured().empty());
    QCOMPARE(bar.capturedRowHeight(), 16);
}

void PlayPanelsTest::playerBarThinking() {
    PlayerBar bar;
    bar.setName("Crane · 1400");
    bar.show();
    const auto thinkingLabel = [&bar] {
        for (const TextLabel* label : bar.findChildren<TextLabel*>()) {
            if (label->plainText() == "thinking") {
                return label->isVisible();
            }
        }
        return false;
    };
    QVERIFY(!thinkingLabel());
    bar.setThinking(true);
    QVERIFY(thinkingLabel());
    bar.setThinking(false);
    QVERIFY(!thinkingLabel());
}

void PlayPanelsTest::masterCardStates() {
    MasterCard card;
    card.resize(400, 300);
    card.show();
    QCOMPARE(card.speaker(), QString("Master Kū"));
    QVERIFY(!card.toggleButton()->isVisible());
    QCOMPARE(card.latestText(), QString("…"));

    card.setMessages(messages(1));
    QVERIFY(!card.toggleButton()->isVisible());
    QCOMPARE(card.latestText(), QString("Message 1"));

    QList<MasterMessage> five = messages(5);
    five.back().speaker = "Master Kū · Claude";
    card.setMessages(five);
    QCOMPARE(card.speaker(), QString("Master Kū · Claude"));
    QVERIFY(card.toggleButton()->isVisible());
    QCOMPARE(card.toggleButton()->text(), QString("Earlier (4)"));
    QVERIFY(card.earlierTexts().isEmpty());

    QVERIFY(clickThrough(card.toggleButton()));
    QVERIFY(card.isExpanded());
    QCOMPARE(card.toggleButton()->text(), QString("Less"));
    QCOMPARE(card.earlierTexts(),
             QStringList({"Message 1", "Message 2", "Message 3", "Message 4"}));
    QCOMPARE(card.latestText(), QString("Message 5"));

    QVERIFY(clickThrough(card.toggleButton()));
    QVERIFY(!card.isExpanded());
    QCOMPARE(card.toggleButton()->text(), QString("Earlier (4)"));
}

void PlayPanelsTest::masterCardMarks() {
    MasterCard card;
    card.show();
    card.setMessages(messages(1));
    QCOMPARE(card.latestMark(), QString());
    QList<MasterMessage> list = messages(1);
    list << MasterMessage::make("Calm and useful.", MoveQuality::good, "Master Kū");
    card.setMessages(list);
    QCOMPARE(card.latestMark(), QString("✓"));
    QCOMPARE(card.latestMarkColor(), Color::sage());
    list << MasterMessage::make("That gives the knight away.", MoveQuality::blunder, "Master Kū");
    card.setMessages(list);
    QCOMPARE(card.latestMark(), QString("??"));
    QCOMPARE(card.latestMarkColor(), Color::ember());
}

void PlayPanelsTest::masterCardFollowsItsWidth() {
    auto* card = new MasterCard;
    QList<MasterMessage> list = messages(1);
    list << MasterMessage::make(longText, MoveQuality::good, MasterMessage::masterName());
    card->setMessages(list);
    CardColumn column(card, 560);
    const int wide = card->height();
    QVERIFY(wrappedTextsWhole(*card));
    // Narrowed, the message takes more lines and the card grows to hold
    // them; widened again, it shrinks back.
    for (const int width : {320, 262, 200, 560}) {
        column.setWidth(width);
        QVERIFY2(wrappedTextsWhole(*card), qPrintable(QString::number(width)));
        QCOMPARE(card->height(), card->heightForWidth(width));
    }
    QCOMPARE(card->height(), wide);
}

void PlayPanelsTest::masterCardUnfolds() {
    auto* card = new MasterCard;
    QList<MasterMessage> list = messages(3);
    list.front().text = longText;
    card->setMessages(list);
    CardColumn column(card, 300);
    const int folded = card->height();
    QVariantAnimation* unfolding = card->unfolding();
    QCOMPARE(unfolding->duration(), 350);
    QCOMPARE(unfolding->easingCurve().type(), QEasingCurve::InOutQuad);

    // The ease is watched on a clock of the test's own: long, and moved by hand.
    unfolding->setDuration(100000);
    QVERIFY(clickThrough(card->toggleButton()));
    QVERIFY(card->isExpanded());
    QCOMPARE(unfolding->state(), QAbstractAnimation::Running);
    // Halfway through the ease the card stands between its two heights.
    unfolding->setCurrentTime(50000);
    settle();
    const int halfway = card->height();
    unfolding->setCurrentTime(100000);
    QCOMPARE(unfolding->state(), QAbstractAnimation::Stopped);
    settle();
    const int unfolded = card->height();
    QVERIFY2(folded < halfway && halfway < unfolded,
             qPrintable(QStringLiteral("%1 < %2 < %3").arg(folded).arg(halfway).arg(unfolded)));
    // Once open, the earlier messages stand whole, none cut.
    QCOMPARE(card->earlierTexts(), QStringList({longText, "Message 2"}));
    QVERIFY(wrappedTextsWhole(*card));
    QCOMPARE(card->earlierPart()->height(),
             card->earlierPart()->heightForWidth(card->earlierPart()->width()));
    // And narrower still, they take the lines they need.
    column.setWidth(220);
    QVERIFY(wrappedTextsWhole(*card));
    column.setWidth(300);

    // "Less" folds them away in the same ease, back to the first height.
    QVERIFY(clickThrough(card->toggleButton()));
    QVERIFY(!card->isExpanded());
    QCOMPARE(unfolding->state(), QAbstractAnimation::Running);
    unfolding->setCurrentTime(100000);
    settle();
    QVERIFY(!card->earlierPart()->isVisible());
    QCOMPARE(card->height(), folded);
}

void PlayPanelsTest::moveStripNumbering() {
    // A game that starts with Black to move at move 12.
    const Game game = gameFrom("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 12",
                               {"Nf6", "Nc3", "Bc5", "Bc4"});
    MoveStrip strip;
    strip.setMoves(game.history, {});
    QCOMPARE(strip.chipTexts(), QStringList({"12… Nf6", "13. Nc3", "Bc5", "14. Bc4"}));

    const Game fromStart =
        gameFrom("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {"e4", "e5", "Nf3"});
    strip.setMoves(fromStart.history, {});
    QCOMPARE(strip.chipTexts(), QStringList({"1. e4", "e5", "2. Nf3"}));
    QCOMPARE(strip.chipCount(), 3);
}

void PlayPanelsTest::moveStripMarks() {
    const Game game = markedGame();
    MoveStrip strip;
    strip.setMoves(game.history, markedQualities());
    // Good moves and unrated moves carry no mark.
    QCOMPARE(strip.chipTexts(),
             QStringList({"1. e4 ★", "e5", "2. Nf3", "Nc6", "3. Bc4 ?!", "Nf6", "4. Ng5 ??"}));
    // The mark is set like the rest of the chip, in the regular footnote
    // weight: the chip is as wide as its three parts, 3 apart, padded 8.
    const QFontMetrics text(TextLook(TextStyle::footnote).monospaced().font());
    const QFontMetrics mark(TextLook(TextStyle::footnote).font());
    const QWidget* blunder = strip.row()->itemAt(6)->widget();
    QCOMPARE(blunder->sizeHint().width(), 8 + text.horizontalAdvance("4.") + 3 +
                                              text.horizontalAdvance("Ng5") + 3 +
                                              mark.horizontalAdvance("??") + 8);
    // A take-back shortens the strip and keeps the earlier chips.
    std::vector<PlayedMove> shorter(game.history.begin(), game.history.begin() + 3);
    strip.setMoves(shorter, {{0, MoveQuality::mistake}});
    QCOMPARE(strip.chipTexts(), QStringList({"1. e4 ?", "e5", "2. Nf3"}));
}

void PlayPanelsTest::moveStripReadsAsMoves() {
    const Game game = markedGame();
    MoveStrip strip;
    strip.setMoves(game.history, markedQualities());
    strip.show();
    // Each chip is a text to a screen reader: its move and what its mark means.
    const QStringList spoken{"1. e4, best",        "e5",  "2. Nf3",         "Nc6",
                             "3. Bc4, inaccuracy", "Nf6", "4. Ng5, blunder"};
    for (int i = 0; i < strip.chipCount(); ++i) {
        QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(strip.chipAt(i));
        QVERIFY(chip != nullptr);
        QCOMPARE(chip->role(), QAccessible::StaticText);
        QCOMPARE(chip->text(QAccessible::Name), spoken[i]);
    }
    // What is drawn stays as it was.
    QCOMPARE(strip.chipTexts()[0], QString("1. e4 ★"));
}

void PlayPanelsTest::evalShares_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("dark");
    QTest::newRow("even") << 0 << false << 0.5 << 0.5;
    QTest::newRow("White far ahead") << 5000 << false << 1.0 << 0.0;
    QTest::newRow("White far ahead, flipped") << 5000 << true << 1.0 << 1.0;
    QTest::newRow("Black far ahead") << -5000 << false << 0.0 << 1.0;
    QTest::newRow("clamped at 800") << 800 << false << 1.0 << 0.0;
    QTest::newRow("a pawn and a half") << 160 << false << 0.6 << 0.4;
    QTest::newRow("a pawn and a half, flipped") << 160 << true << 0.6 << 0.6;
}

void PlayPanelsTest::evalShares() {
    QFETCH(int, score);
    QFETCH(bool, flipped);
    QFETCH(double, share);
    QFETCH(double, dark);
    QCOMPARE(EvalBar::share(score), share);
    QCOMPARE(EvalBar::darkFraction(score, flipped), dark);
    EvalBar bar;
    bar.resize(6, 400);
    bar.show();
    bar.setScore(score);
    bar.setFlipped(flipped);
    // It eases to the new share.
    QTRY_COMPARE(bar.shownDarkFraction(), dark);
}

void PlayPanelsTest::controlButtonDims() {
    ControlButton button("Hint", "lightbulb");
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    button.resize(80, button.sizeHint().height());
    button.show();
    QVERIFY(clickThrough(&button));
    QCOMPARE(clicked.count(), 1);
    const QImage enabled = button.grab().toImage();
    button.setEnabled(false);
    QVERIFY(clickThrough(&button));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(button.grab().toImage() != enabled);
}

void PlayPanelsTest::controlButtonWrapsItsTitle() {
    ControlButton button("Take back", "arrow.uturn.backward");
    const int oneLine = button.sizeHint().height();
    const int wide = QFontMetrics(button.font()).horizontalAdvance("Take back") + 4;
    QCOMPARE(button.heightForWidth(wide), oneLine);
    // Too narrow for both words: the title takes a second line, not a cut.
    const int narrow = button.sizeHint().width();
    QVERIFY(narrow < wide);
    const int line = QFontMetrics(button.font()).height();
    QVERIFY(button.heightForWidth(narrow) > oneLine + line / 2);
}

void PlayPanelsTest::breathOverlayPhases() {
    VirtualTime time;
    GameTiming timing;
    time.install(timing);
    time.hold();
    QWidget board;
    board.resize(480, 480);
    auto* overlay = new BreathOverlay(timing.sleep, &board);
    overlay->resize(board.size());
    QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    board.show();
    // Breathing out while the circle grows for two seconds…
    QVERIFY(overlay->isExpanded());
    QCOMPARE(overlay->text(), QString("breathe out"));
    QTRY_VERIFY(overlay->diameter() > BreathOverlay::smallDiameter + 20);
    QCOMPARE(overlay->text(), QString("breathe out"));
    // … then breathing in while it shrinks, once two seconds have passed.
    time.release();
    QTRY_COMPARE(overlay->text(), QString("breathe in"));
    QCOMPARE(time.elapsed(), std::chrono::milliseconds(BreathOverlay::phaseMilliseconds));
    const qreal turning = overlay->diameter();
    QTRY_VERIFY(overlay->diameter() < turning - 10);
}

void PlayPanelsTest::breathOverlayGoneBeforeItsWaitEnds() {
    VirtualTime time;
    GameTiming timing;
    time.install(timing);
    time.hold();
    QWidget board;
    board.resize(300, 300);
    auto* overlay = new BreathOverlay(timing.sleep, &board);
    board.show();
    QTRY_COMPARE(time.sleeping(), 1);
    delete overlay;
    time.release();
    // The wait ends on an overlay that is gone; it must touch nothing.
    QTRY_COMPARE(time.sleeping(), 0);
    settle();
}

QTEST_MAIN(PlayPanelsTest)
#include "play_panels_test.moc"

/*
 * Runs one table of events through Coach::line and compares the whole reply with the expected
 * sentence, spaces and order of parts included. That works only because each row also names a list
 * index, which a fixed random source hands back in place of a random one. A separate test calls
 * Coach::pick without a source, to see that its own randomness reaches a full list, and pins the
 * total size of the line lists.
 */
#include <QSet>
#include <QTest>

#include "masters/coach.h"

using namespace morvaint;
using namespace Qt::StringLiterals;

// QTest columns hold their values through Qt's metatype system. The macro has to stand at global
// scope, outside any namespace.
Q_DECLARE_METATYPE(morvaint::MasterEvent)

namespace {

// Always answers the same index, so a reply can be compared whole.
class FixedPick final : public RandomSource {
public:
    // A row has to name an index that exists in the list its event draws from, since the bound
    // passed to index() is ignored.
    explicit FixedPick(std::size_t index) : m_index(index) {}
    double unit() override { return 0.0; }
    std::size_t index(std::size_t) override { return m_index; }

private:
    std::size_t m_index;
};

// The played move is fixed as Nf3, so the expected replies for moves begin with it. Only quality
// and best move vary; the rest of the review keeps its defaults.
MasterEvent moveEvent(MoveQuality quality, std::optional<std::string> bestSAN) {
    MoveReview review;
    review.quality = quality;
    review.bestSAN = std::move(bestSAN);
    return MasterEvent::userMove(u"Nf3"_s, review, u"1. Nf3"_s, u"FEN"_s);
}

// Only the outcome differs between rows. The summary, stats and moves given here do not appear in
// the expected replies.
MasterEvent endEvent(const QString& outcome) {
    return MasterEvent::gameOver(u"Summary."_s, outcome, u"stats"_s, u"1. e4"_s);
}

} // namespace

class CoachTest : public QObject {
    Q_OBJECT

private slots:
    void line_data();
    void line();
    void pickCoversTheListAndToleratesEmpty();
};

void CoachTest::line_data() {
    QTest::addColumn<MasterEvent>("event");
    // Declared int to match the plain literals streamed into the rows; QTest rejects a value whose
    // type is not the column's.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("best") << moveEvent(MoveQuality::best, "Nf3") << 1
                          << u"Nf3. Exactly. Clear seeing makes simple moves."_s;
    // The review carries d4 as the best move, but a good move is not corrected, so the expected
    // text leaves d4 out.
    QTest::newRow("good") << moveEvent(MoveQuality::good, "d4") << 3
                          << u"Nf3. Well placed. Keep the pieces working together."_s;
    QTest::newRow("inaccuracy with a better move")
        << moveEvent(MoveQuality::inaccuracy, "d4") << 0
        << u"Nf3 is playable, but d4 was more precise. Small imprecisions add up quietly. Keep "
           u"looking for the most useful move."_s;
    // Without a best move the sentence stays and "another move" takes the place of the name.
    QTest::newRow("inaccuracy without one")
        << moveEvent(MoveQuality::inaccuracy, std::nullopt) << 1
        << u"Nf3 is playable, but another move was more precise. Ask what each of your pieces is "
           u"doing. The idle one may want the move."_s;
    QTest::newRow("mistake with a better move")
        << moveEvent(MoveQuality::mistake, "Bxf7+") << 2
        << u"Nf3 misses a chance. Look again at Bxf7+. Notice the urge to move quickly. Let it "
           u"pass, then look once more."_s;
    // Here the hint is dropped instead of reworded: with no best move, "Look again at ..." is gone
    // and the picked line follows at once. The blunder rows work the same way.
    QTest::newRow("mistake without one")
        << moveEvent(MoveQuality::mistake, std::nullopt) << 0
        << u"Nf3 misses a chance. Check the forcing moves for both sides first: checks, "
           u"captures, threats."_s;
    QTest::newRow("blunder with a better move")
        << moveEvent(MoveQuality::blunder, "Qh5") << 1
        << u"Nf3 leaves something behind. Qh5 was the stronger path. A hurried hand moves before "
           u"the mind has spoken. Let the next move be slower."_s;
    QTest::newRow("blunder without one")
        << moveEvent(MoveQuality::blunder, std::nullopt) << 2
        << u"Nf3 leaves something behind. It happened. It is past. The only move that matters "
           u"now is the next one."_s;

    QTest::newRow("win") << endEvent(u"win"_s) << 1
                         << u"Well played. Now let the result go, and keep what you learned."_s;
    QTest::newRow("loss") << endEvent(u"loss"_s) << 0
                          << u"A loss is a teacher that asks for nothing in return. Find the "
                             u"moment it slipped, and practise that."_s;
    // This is also the fallback text: whatever is neither "win" nor "loss" in exact lower case
    // gets a draw line, as the two rows after the real draw show.
    const QString draw = u"A draw is not nothing. It is two minds meeting evenly."_s;
    QTest::newRow("draw") << endEvent(u"draw"_s) << 1 << draw;
    QTest::newRow("Win is not a win") << endEvent(u"Win"_s) << 1 << draw;
    QTest::newRow("empty outcome") << endEvent(QString()) << 1 << draw;

    // The reply is built in a fixed order: the trial sentence, who moves first, then the picked
    // line. The free game below lacks only the first part.
    QTest::newRow("trial as Black")
        << MasterEvent::gameStart(u"Pebble"_s, Side::black, true) << 1
        << u"This is your trial. Nothing to prove, only to see clearly. Your opponent moves "
           u"first. Watch it the way you watch a breath. Breathe out fully once. Then begin."_s;
    QTest::newRow("trial as White")
        << MasterEvent::gameStart(u"Pebble"_s, Side::white, true) << 3
        << u"This is your trial. Nothing to prove, only to see clearly. You move first. Let the "
           u"first move be unhurried. Play the board, not the opponent's reputation."_s;
    QTest::newRow("free game as White")
        << MasterEvent::gameStart(u"Pebble"_s, Side::white, false) << 0
        << u"You move first. Let the first move be unhurried. Sit with the position before you "
           u"sit with your plans."_s;

    QTest::newRow("question")
        << MasterEvent::question(u"Why?"_s, u"Lesson"_s) << 0
        << u"Look first at forcing moves, checks, captures and threats, for both sides. Then "
           u"choose calmly. To hear my own words on this, start an on-device model or add a key "
           u"in Settings."_s;
    // The pointer to Settings differs between the two question rows as well, so both endings are
    // pinned.
    QTest::newRow("second question line")
        << MasterEvent::question(u"Why?"_s, u"Lesson"_s) << 1
        << u"The answer is usually on the board already. Sit with the position a little longer. "
           u"To ask me freely, start an on-device model or add an AI key in Settings."_s;
}

void CoachTest::line() {
    QFETCH(MasterEvent, event);
    QFETCH(int, index);
    QFETCH(QString, expected);
    FixedPick pick(static_cast<std::size_t>(index));
    QCOMPARE(Coach::line(event, pick), expected);
}

void CoachTest::pickCoversTheListAndToleratesEmpty() {
    // An empty list has no valid index, so pick must return an empty string instead of reading an
    // element.
    QCOMPARE(Coach::pick(QStringList()), QString());

    const QStringList& lines = Coach::goodLines();
    QSet<QString> seen;
    // Enough draws to make a chance failure negligible: for a list of four, an even pick misses
    // some line with odds of about 4 times 0.75 to the power 400.
    for (int i = 0; i < 400; ++i) {
        const QString line = Coach::pick(lines);
        QVERIFY2(lines.contains(line), qPrintable(line));
        seen.insert(line);
    }
    // Every drawn line was found in the list, so equal sizes mean full coverage. A duplicate in
    // the list would fail here too, because the set keeps it once.
    QCOMPARE(seen.size(), lines.size());

    // Adding or removing a line in one of these lists means changing the total below. Moving a
    // line between lists goes unnoticed.
    const qsizetype total = Coach::questionLines().size() + Coach::drawLines().size() +
                            Coach::lossLines().size() + Coach::winLines().size() +
                            Coach::bestLines().size() + Coach::goodLines().size() +
                            Coach::inaccuracyLines().size() + Coach::mistakeLines().size() +
                            Coach::blunderLines().size() + Coach::startLines().size();
    QCOMPARE(total, 27);
}

QTEST_APPLESS_MAIN(CoachTest)
#include "coach_test.moc"

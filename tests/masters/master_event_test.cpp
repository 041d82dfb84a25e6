/*
 * Checks the exact wording of MasterEvent::prompt() for game starts, student moves, finished games
 * and questions. Each row of prompt_data pairs a ready-made event with the whole text expected,
 * and prompt compares the two as strings, so even a changed space or comma fails a row. The move
 * rows share moveEvent for the input and movePrompt plus one closing sentence for the expected
 * text.
 */
#include <QTest>

#include "masters/master_event.h"

using namespace morvaint;
using namespace Qt::StringLiterals;

// Lets an event be stored in a QVariant, as the data table's columns are. The macro specialises a
// Qt template, so it has to stay outside every namespace.
Q_DECLARE_METATYPE(morvaint::MasterEvent)

namespace {

// Fixes the move as Nf3 and the position as the literal text FEN, which movePrompt repeats below;
// change them in both places or the move rows fail.
MasterEvent moveEvent(MoveQuality quality, std::optional<std::string> bestSAN, int loss,
                      QString moveText = u"1. e4 e5 2. Nf3"_s) {
    MoveReview review;
    review.quality = quality;
    review.bestSAN = std::move(bestSAN);
    review.loss = loss;
    return MasterEvent::userMove(u"Nf3"_s, review, std::move(moveText), u"FEN"_s);
}

} // namespace

class MasterEventTest : public QObject {
    Q_OBJECT

private slots:
    void prompt_data();
    void prompt();
};

void MasterEventTest::prompt_data() {
    QTest::addColumn<MasterEvent>("event");
    QTest::addColumn<QString>("expected");

    const QString start = u"The student is about to play "_s;
    const QString prepare =
        u". Give one short, calming word of preparation before the first move."_s;
    QTest::newRow("trial start as White")
        << MasterEvent::gameStart(u"Pebble"_s, Side::white, true)
        << start + u"White against Pebble as the trial game of a stage of their journey"_s +
               prepare;
    QTest::newRow("free start as Black") << MasterEvent::gameStart(u"Ember"_s, Side::black, false)
                                         << start + u"Black against Ember"_s + prepare;

    // Closing sentence by verdict: this one for best and good, precise for inaccuracy, missed for
    // mistake and blunder.
    const QString calm =
        u" Acknowledge it briefly and say what kind of idea it served, without overpraising."_s;
    const QString precise =
        u" Briefly note it was not the most precise and name the better move, without fuss."_s;
    const QString missed =
        u" Gently point out that something was missed, name the better move, and suggest one "
        u"habit (such as checking the opponent's captures and checks before moving) to prevent "
        u"it."_s;
    // The caller puts the preferred move into the verdict. "good; the engine preferred Nc3" with
    // 12 gives "Engine verdict: good; the engine preferred Nc3. Loss compared with the best move:
    // 12 centipawns."
    const auto movePrompt = [](const QString& verdict, int loss, const QString& moveText) {
        return u"The student just played Nf3. Engine verdict: "_s + verdict +
               u". Loss compared with the best move: "_s + QString::number(loss) +
               u" centipawns. Position now (FEN): FEN. Moves so far: "_s + moveText + u"."_s;
    };
    // The review does carry a preferred move here, yet the verdict must stay a plain "best".
    QTest::newRow("best never names the preferred move")
        << moveEvent(MoveQuality::best, "Nf3", 0)
        << movePrompt(u"best"_s, 0, u"1. e4 e5 2. Nf3"_s) + calm;
    QTest::newRow("good names the preferred move")
        << moveEvent(MoveQuality::good, "Nc3", 12)
        << movePrompt(u"good; the engine preferred Nc3"_s, 12, u"1. e4 e5 2. Nf3"_s) + calm;
    // An empty move text is not replaced by a placeholder: the prompt reads "Moves so far: ." with
    // the full stop straight after the space.
    QTest::newRow("inaccuracy with an empty move text")
        << moveEvent(MoveQuality::inaccuracy, "d4", 80, QString())
        << movePrompt(u"inaccuracy; the engine preferred d4"_s, 80, QString()) + precise;
    QTest::newRow("mistake without a preferred move")
        << moveEvent(MoveQuality::mistake, std::nullopt, 200)
        << movePrompt(u"mistake"_s, 200, u"1. e4 e5 2. Nf3"_s) + missed;
    // A very large loss is printed as the plain number, 31000, with no cap.
    QTest::newRow("blunder") << moveEvent(MoveQuality::blunder, "Qxd8+", 31000)
                             << movePrompt(u"blunder; the engine preferred Qxd8+"_s, 31000,
                                           u"1. e4 e5 2. Nf3"_s) +
                                    missed;

    // The result text brings its own full stop, while the tally and the moves get theirs from the
    // prompt.
    QTest::newRow("game over")
        << MasterEvent::gameOver(u"White won by checkmate."_s, u"win"_s, u"best 3, good 10"_s,
                                 u"1. e4 e5"_s)
        << u"The game is over. White won by checkmate. For the student it was a win. Their moves "
           u"by engine verdict: best 3, good 10. Moves: 1. e4 e5. Offer a short reflection: one "
           u"thing to keep and one thing to practise, in the spirit of a teacher after a game."_s;
    // The context comes first in the prompt although it is the second argument.
    QTest::newRow("question")
        << MasterEvent::question(u"Why castle?"_s, u"Lesson: king safety"_s)
        << u"Context: Lesson: king safety\nThe student asks: Why castle?\nAnswer as their "
           u"teacher, in up to five sentences, concretely and kindly."_s;
}

void MasterEventTest::prompt() {
    QFETCH(MasterEvent, event);
    QFETCH(QString, expected);
    QCOMPARE(event.prompt(), expected);
}

QTEST_APPLESS_MAIN(MasterEventTest)
#include "master_event_test.moc"

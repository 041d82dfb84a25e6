/*
 * Composes the master's built-in reply to a game event from constant lists of lines. line()
 * dispatches on the event's type to a helper that puts any fitting lead sentence first and ends
 * with a line from pick(). Each event draws from the random source exactly once, so a scripted
 * source with a single answer fixes the whole reply. The overloads without a source supply the
 * system generator and forward to the others.
 */
#include "masters/coach.h"

#include <QRandomGenerator>

#include "engine/move_quality.h"
#include "masters/qt_helpers.h"

namespace morvaint {

using namespace Qt::StringLiterals;

namespace {

// The platform's system source, drawn afresh for each pick.
class SystemPick final : public RandomSource {
public:
    double unit() override { return QRandomGenerator::system()->generateDouble(); }
    // The upper bound of bounded() is exclusive, so results run from 0 to count - 1. Counts of 0
    // and 1 leave no choice and return 0 without drawing a number.
    std::size_t index(std::size_t count) override {
        return count <= 1 ? 0 : QRandomGenerator::system()->bounded(quint64(count));
    }
};


// Opens with the move the user played, adds the better move where one is known, and closes with a
// line for the quality. For an inaccuracy with san "Nf3" and bestSAN "d4" the reply starts "Nf3 is
// playable, but d4 was more precise." and a picked line follows.
QString moveLine(const MasterEvent::UserMove& event, RandomSource& random) {
    const MoveReview& review = event.review;
    // Stays empty when the review names no best move, so each branch that uses it needs wording
    // for both cases.
    const std::optional<QString> better =
        review.bestSAN ? std::optional(QString::fromStdString(*review.bestSAN)) : std::nullopt;
    switch (review.quality) {
    case MoveQuality::best:
        return event.san + u". "_s + Coach::pick(Coach::bestLines(), random);
    case MoveQuality::good:
        return event.san + u". "_s + Coach::pick(Coach::goodLines(), random);
    case MoveQuality::inaccuracy:
        // The sentence needs a subject here, so a missing best move becomes "another move"; the
        // mistake and blunder replies drop their sentence instead.
        return event.san + u" is playable, but "_s + better.value_or(u"another move"_s) +
               u" was more precise. "_s + Coach::pick(Coach::inaccuracyLines(), random);
    case MoveQuality::mistake:
        return event.san + u" misses a chance. "_s +
               (better ? u"Look again at "_s + *better + u". "_s : QString()) +
               Coach::pick(Coach::mistakeLines(), random);
    // Leaves the switch for the return below it, which also gives a quality outside the enum a
    // reply.
    case MoveQuality::blunder:
        break;
    }
    return event.san + u" leaves something behind. "_s +
           (better ? *better + u" was the stronger path. "_s : QString()) +
           Coach::pick(Coach::blunderLines(), random);
}

QString startLine(const MasterEvent::GameStart& event, RandomSource& random) {
    QString text;
    if (event.trial) {
        // The trailing space separates this sentence from the one appended next.
        text += u"This is your trial. Nothing to prove, only to see clearly. "_s;
    }
    // White moves first in chess, so a user playing black is told to wait for the opponent.
    text += event.userSide == Side::black
                ? u"Your opponent moves first. Watch it the way you watch a breath."_s
                : u"You move first. Let the first move be unhurried."_s;
    return text + u" "_s + Coach::pick(Coach::startLines(), random);
}

// The outcome is compared as exact, case-sensitive text. Whatever is neither "win" nor "loss" gets
// a draw line, so an unexpected value still produces a reply.
QString endLine(const MasterEvent::GameOver& event, RandomSource& random) {
    if (event.outcome == u"win") {
        return Coach::pick(Coach::winLines(), random);
    }
    if (event.outcome == u"loss") {
        return Coach::pick(Coach::lossLines(), random);
    }
    return Coach::pick(Coach::drawLines(), random);
}

} // namespace

namespace Coach {

// Like the other lists, this one is built on the first call and kept until the program ends, so
// the returned reference stays valid. C++ makes that first initialisation thread-safe.
const QStringList& questionLines() {
    static const QStringList lines{
        u"Look first at forcing moves, checks, captures and threats, for both sides. Then choose "
        u"calmly. To hear my own words on this, start an on-device model or add a key in "
        u"Settings."_s,
        u"The answer is usually on the board already. Sit with the position a little longer. To "
        u"ask me freely, start an on-device model or add an AI key in Settings."_s,
    };
    return lines;
}

// Spoken without a lead sentence, as are the loss, win and question lines, so each entry has to
// make sense alone.
const QStringList& drawLines() {
    static const QStringList lines{
        u"Balance. Neither side found the way through. Where could you have pressed?"_s,
        u"A draw is not nothing. It is two minds meeting evenly."_s,
    };
    return lines;
}

const QStringList& lossLines() {
    static const QStringList lines{
        u"A loss is a teacher that asks for nothing in return. Find the moment it slipped, and "
        u"practise that."_s,
        u"Breathe. Notice the feeling without becoming it. Then look at the game again with kind "
        u"eyes."_s,
    };
    return lines;
}

const QStringList& winLines() {
    static const QStringList lines{
        u"A win. Hold it lightly. Remember the moment the game turned, and what you saw there."_s,
        u"Well played. Now let the result go, and keep what you learned."_s,
    };
    return lines;
}

// Follows directly after the move and a full stop, as in "Nf3. That is what the position asked
// for."
const QStringList& bestLines() {
    static const QStringList lines{
        u"That is what the position asked for."_s,
        u"Exactly. Clear seeing makes simple moves."_s,
        u"The strongest move, and a quiet one."_s,
    };
    return lines;
}

const QStringList& goodLines() {
    static const QStringList lines{
        u"A sound move. Keep your attention on the whole board."_s,
        u"Good. Now, what does your opponent want?"_s,
        u"Steady. Each good move is a calm breath."_s,
        u"Well placed. Keep the pieces working together."_s,
    };
    return lines;
}

// Entries here, and in the mistake and blunder lists, come after sentences that already name the
// move, so they give general advice and fit any position.
const QStringList& inaccuracyLines() {
    static const QStringList lines{
        u"Small imprecisions add up quietly. Keep looking for the most useful move."_s,
        u"Ask what each of your pieces is doing. The idle one may want the move."_s,
    };
    return lines;
}

const QStringList& mistakeLines() {
    static const QStringList lines{
        u"Check the forcing moves for both sides first: checks, captures, threats."_s,
        u"When the position grows sharp, slow down. Sharp positions punish haste."_s,
        u"Notice the urge to move quickly. Let it pass, then look once more."_s,
    };
    return lines;
}

const QStringList& blunderLines() {
    static const QStringList lines{
        u"Before each move, ask what your opponent can capture or check. One breath of looking "
        u"saves many moves of regret."_s,
        u"A hurried hand moves before the mind has spoken. Let the next move be slower."_s,
        u"It happened. It is past. The only move that matters now is the next one."_s,
    };
    return lines;
}

// Comes last in the greeting, after the sentence about who moves first, so an entry must suit
// either colour.
const QStringList& startLines() {
    static const QStringList lines{
        u"Sit with the position before you sit with your plans."_s,
        u"Breathe out fully once. Then begin."_s,
        u"Centre, develop, castle. Simple steps make a calm opening."_s,
        u"Play the board, not the opponent's reputation."_s,
    };
    return lines;
}

// SystemPick holds no state, so a new one for each call changes nothing about the choice.
QString pick(const QStringList& lines) {
    SystemPick random;
    return pick(lines, random);
}

QString pick(const QStringList& lines, RandomSource& random) {
    // Has to precede the draw: the remainder below would otherwise divide by zero.
    if (lines.isEmpty()) {
        return {};
    }
    // With 4 lines, an answer of 2 selects the third, while an answer of 5 wraps to 5 % 4 = 1, the
    // second. Reordering a list therefore changes what a scripted source selects.
    const std::size_t index = random.index(static_cast<std::size_t>(lines.size()));
    // A scripted source may answer out of range; stay inside the list.
    return lines.at(static_cast<qsizetype>(index % static_cast<std::size_t>(lines.size())));
}

QString line(const MasterEvent& event) {
    SystemPick random;
    return line(event, random);
}

QString line(const MasterEvent& event, RandomSource& random) {
    // std::visit requires a handler for every alternative of the event's variant, so a new event
    // type does not compile until it has a branch here.
    return std::visit(
        Overloaded{
            [&](const MasterEvent::GameStart& e) { return startLine(e, random); },
            [&](const MasterEvent::UserMove& e) { return moveLine(e, random); },
            [&](const MasterEvent::GameOver& e) { return endLine(e, random); },
            [&](const MasterEvent::Question&) { return pick(questionLines(), random); },
        },
        event.value());
}

} // namespace Coach
} // namespace morvaint

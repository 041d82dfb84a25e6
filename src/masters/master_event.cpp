/*
 * Builds the user message that tells a model what just happened in a game. The factories store
 * their facts as one case of a variant, and prompt() visits it and hands the case to the function
 * that words it. The texts are joined from fragments, so spaces and full stops at their edges
 * matter.
 */
#include "masters/master_event.h"

#include <utility>

#include "engine/move_quality.h"
#include "masters/qt_helpers.h"

namespace morvaint {

using namespace Qt::StringLiterals;

namespace {


// Picks the closing instruction by how good the move was. It starts with a space because it is
// appended straight after a full stop. Mistakes and blunders leave the switch for the text at the
// end.
QString guidance(MoveQuality quality) {
    switch (quality) {
    case MoveQuality::best:
    case MoveQuality::good:
        return u" Acknowledge it briefly and say what kind of idea it served, without overpraising."_s;
    case MoveQuality::inaccuracy:
        return u" Briefly note it was not the most precise and name the better move, without fuss."_s;
    case MoveQuality::mistake:
    case MoveQuality::blunder:
        break;
    }
    return u" Gently point out that something was missed, name the better move, and suggest one "
           u"habit (such as checking the opponent's captures and checks before moving) to prevent "
           u"it."_s;
}

QString prompt(const MasterEvent::GameStart& event) {
    QString text = u"The student is about to play "_s;
    text += event.userSide == Side::white ? u"White"_s : u"Black"_s;
    text += u" against "_s + event.opponent;
    if (event.trial) {
        text += u" as the trial game of a stage of their journey"_s;
    }
    text += u". Give one short, calming word of preparation before the first move."_s;
    return text;
}

QString prompt(const MasterEvent::UserMove& event) {
    const MoveReview& review = event.review;
    QString text = u"The student just played "_s + event.san + u". Engine verdict: "_s;
    text += QString::fromUtf8(label(review.quality)).toLower();
    // The engine's choice is named only if it can differ from the move played and is known. A good
    // move can therefore still be followed by the preferred one.
    if (review.quality != MoveQuality::best && review.bestSAN) {
        text += u"; the engine preferred "_s + QString::fromStdString(*review.bestSAN);
    }
    text += u". Loss compared with the best move: "_s + QString::number(review.loss);
    text += u" centipawns. Position now (FEN): "_s + event.fen;
    text += u". Moves so far: "_s + event.moveText + u"."_s;
    text += guidance(review.quality);
    return text;
}

// The summary must bring its own full stop, since the next sentence follows it directly, and the
// outcome has to fit after "it was a".
QString prompt(const MasterEvent::GameOver& event) {
    return u"The game is over. "_s + event.summary + u" For the student it was a "_s +
           event.outcome + u". Their moves by engine verdict: "_s + event.stats + u". Moves: "_s +
           event.moveText +
           u". Offer a short reflection: one thing to keep and one thing to practise, in the "
           u"spirit of a teacher after a game."_s;
}

} // namespace

// The factories return the plain case struct, which the matching converting constructor wraps into
// a MasterEvent.
MasterEvent MasterEvent::gameStart(QString opponent, Side userSide, bool trial) {
    return GameStart{std::move(opponent), userSide, trial};
}

MasterEvent MasterEvent::userMove(QString san, MoveReview review, QString moveText, QString fen) {
    return UserMove{std::move(san), std::move(review), std::move(moveText), std::move(fen)};
}

MasterEvent MasterEvent::gameOver(QString summary, QString outcome, QString stats,
                                  QString moveText) {
    return GameOver{std::move(summary), std::move(outcome), std::move(stats), std::move(moveText)};
}

MasterEvent MasterEvent::question(QString question, QString context) {
    return Question{std::move(question), std::move(context)};
}

QString MasterEvent::questionPrompt(const QString& question, const QString& context) {
    return u"Context: "_s + context + u"\nThe student asks: "_s + question +
           u"\nAnswer as their teacher, in up to five sentences, concretely and kindly."_s;
}

// The free functions are called with their namespace because this member hides their name. There
// is no catch-all lambda, so a new case in the variant also needs one here.
QString MasterEvent::prompt() const {
    return std::visit(
        Overloaded{
            [](const GameStart& event) { return morvaint::prompt(event); },
            [](const UserMove& event) { return morvaint::prompt(event); },
            [](const GameOver& event) { return morvaint::prompt(event); },
            [](const Question& event) { return questionPrompt(event.question, event.context); },
        },
        m_case);
}

} // namespace morvaint

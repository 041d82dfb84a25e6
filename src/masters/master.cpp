/*
 * Turns game events, questions and positions into words or a move from a language model. respond
 * and answer send a prompt with the persona to the on-device model or the cloud client, and fall
 * back to a Coach line when that fails. move uses the cloud client alone and reports trouble as a
 * Failed value; its answer must first get through readMove, which needs a move the position can
 * parse. Model text is tidied by clean() before it is returned.
 */
#include "masters/master.h"

#include <exception>
#include <string>
#include <utility>

#include <QStringList>

#include "masters/cloud_error.h"
#include "masters/coach.h"

namespace morvaint {

using namespace Qt::StringLiterals;

namespace {

// Upper limits on the answer length, passed to the cloud client; the on-device model is given
// none.
constexpr int respondTokens = 400;
constexpr int answerTokens = 600;
constexpr int moveTokens = 120;

bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// Spaces and tabs, not line breaks.
bool isBlank(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isBlank(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// The non-empty lines of an answer, each trimmed of spaces and tabs.
QStringList answerLines(const QString& answer) {
    QStringList lines;
    qsizetype start = 0;
    // The loop runs one step past the last character so that a final line without a break is kept,
    // and testing the size first keeps at() in range. A carriage return followed by a line feed
    // makes an empty piece between them, which is dropped.
    for (qsizetype i = 0; i <= answer.size(); ++i) {
        if (i == answer.size() || isLineBreak(answer.at(i))) {
            const QString line = trimmedBlanks(answer.mid(start, i - start));
            if (!line.isEmpty()) {
                lines.append(line);
            }
            start = i + 1;
        }
    }
    return lines;
}

// Fatal failures are those that asking again is not expected to cure: no key, or a status of 400,
// 401, 403 or 404. Others, such as a status of 500, may pass.
bool isFatal(const CloudError& error) {
    switch (error.kind()) {
    case CloudError::Kind::noKey:
        return true;
    case CloudError::Kind::http:
        switch (error.code()) {
        case 400:
        case 401:
        case 403:
        case 404:
            return true;
        default:
            return false;
        }
    case CloudError::Kind::empty:
    case CloudError::Kind::refused:
        break;
    }
    return false;
}

// What a failed request leaves behind once its exception has been caught;
// coroutines cannot suspend inside a handler, so the text is kept for later.
struct RequestFailure {
    QString description;
    bool fatal = false;
};

} // namespace

Master::Master() : Master(Cloud::Client(), LocalModel::fromEnvironment()) {}

Master::Master(Cloud::Client cloud, LocalModel local)
    : m_cloud(std::move(cloud)), m_local(std::move(local)) {}

// Built by the default constructor, so the environment is read once, at the first call; later
// changes to the variables do not reach this instance.
Master& Master::shared() {
    static Master master;
    return master;
}

const QString& Master::persona() {
    static const QString text =
        u"You are Master Kū, a Zen teacher and a strong chess coach inside the Morvaint app. You "
        u"teach chess as a path of calm attention. Speak to the student as \"you\", warmly and "
        u"plainly, in one to three short sentences. Base every remark only on the facts you are "
        u"given; never invent moves, pieces or variations that are not in them. You may tie the "
        u"chess point to breath, patience or seeing the whole board, without preaching. No "
        u"emojis, no markdown, no lists, no quotation marks."_s;
    return text;
}

// Asterisks go before the trimming so that quotes wrapped in them become the ends and are trimmed
// too. Quotes inside the text stay, and a text of only quotes and spaces ends up empty.
QString Master::clean(QString text) {
    text.remove(u"**"_s);
    text.remove(u'*');
    const auto trimmable = [](QChar c) {
        return c.isSpace() || c == u'"' || c == QChar(0x201C) || c == QChar(0x201D);
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && trimmable(text.at(begin))) {
        ++begin;
    }
    while (end > begin && trimmable(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QCoro::Task<std::optional<QString>> Master::localReply(QString prompt) const {
    const std::optional<QString> text = co_await m_local.reply(persona(), prompt);
    if (!text) {
        co_return std::nullopt;
    }
    co_return clean(*text);
}

// The arguments are taken by value because the coroutine still needs them after a suspension, when
// the caller's own objects may be gone.
QCoro::Task<Master::Reply> Master::respond(MasterEvent event, Provider provider,
                                           QString model) const {
    const QString prompt = event.prompt();
    if (provider == Provider::apple) {
        const std::optional<QString> text = co_await localReply(prompt);
        if (text && !text->isEmpty()) {
            co_return Reply{*text, true};
        }
    } else {
        QString text;
        try {
            text =
                clean(co_await m_cloud.complete(provider, model, persona(), prompt, respondTokens));
        } catch (...) {
            // A failure of any type becomes empty text, so it takes the same way to the built-in
            // line as an answer that cleans away to nothing.
            text.clear();
        }
        if (!text.isEmpty()) {
            co_return Reply{text, true};
        }
    }
    co_return Reply{Coach::line(event), false};
}

QCoro::Task<QString> Master::answer(QString question, QString context, Provider provider,
                                    QString model) const {
    const QString prompt = MasterEvent::questionPrompt(question, context);
    if (provider == Provider::apple) {
        const std::optional<QString> text = co_await localReply(prompt);
        // An on-device failure is not explained to the student, unlike a cloud failure, which is
        // named below ahead of the built-in line.
        co_return text ? *text : Coach::pick(Coach::questionLines());
    }
    QString description;
    try {
        co_return clean(
            co_await m_cloud.complete(provider, model, persona(), prompt, answerTokens));
    } catch (const std::exception& error) {
        description = errorDescription(error);
    } catch (...) {
        description = u"Unknown error."_s;
    }
    co_return u"The connection to "_s + name(provider) + u" failed: "_s + description + u" "_s +
        Coach::pick(Coach::questionLines());
}

std::optional<Master::CloudMove> Master::readMove(const QString& answer, const Position& position) {
    const QStringList lines = answerLines(answer);
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    const QString& first = lines.front();
    QString word = first;
    const QStringList pieces = QString(first).remove(u"Line 1:"_s).split(u' ', Qt::SkipEmptyParts);
    if (!pieces.isEmpty()) {
        word = pieces.front();
    }
    std::optional<Move> move = position.parseMove(word.toStdString());
    if (!move) {
        move = position.parseMove(first.toStdString());
    }
    if (!move) {
        return std::nullopt;
    }
    const QString comment = lines.mid(1).join(u' ').remove(u"Line 2:"_s);
    if (comment.isEmpty()) {
        return CloudMove{*move, std::nullopt};
    }
    // Present even when it cleans away to nothing; callers skip an empty remark.
    return CloudMove{*move, clean(comment)};
}

QCoro::Task<Master::MoveAnswer> Master::move(Provider provider, QString model, Game game,
                                             int elo) const {
    // The reference points into the coroutine's own copy of the game, so it stays valid across the
    // awaits below.
    const Position& position = game.position;
    QStringList sans;
    for (const Move& legal : position.legalMoves()) {
        sans.append(QString::fromStdString(position.san(legal)));
    }
    const QString system = persona() +
                           u" You are also playing this game against the student, as "_s +
                           (position.sideToMove == Side::white ? u"White"_s : u"Black"_s) + u"."_s;
    QString moves = QString::fromStdString(game.moveText());
    if (moves.isEmpty()) {
        moves = u"(none)"_s;
    }
    // The two-line format requested here is the one readMove() takes apart, labels included, so
    // the two must change together.
    QString prompt = u"Current position (FEN): "_s + QString::fromStdString(position.fen()) +
                     u"\nMoves so far: "_s + moves + u"\nYour legal moves: "_s + sans.join(u' ') +
                     u"\nPlay roughly at the strength of a "_s + QString::number(elo) +
                     u"-rated player, so the student is challenged but can learn.\n"_s
                     u"Answer in exactly two lines. Line 1: your move in SAN, chosen from the "_s
                     u"legal moves, and nothing else. Line 2: one short sentence of calm "_s
                     u"commentary for the student about your move."_s;

    // The second request is for an unreadable answer only; a failed request returns at once.
    for (int request = 0; request < 2; ++request) {
        QString answer;
        std::optional<RequestFailure> failure;
        try {
            answer = co_await m_cloud.complete(provider, model, system, prompt, moveTokens);
        } catch (const CloudError& error) {
            // A CloudError carries the kind and code that isFatal() needs, so this is the one
            // handler that can mark a failure fatal.
            failure = RequestFailure{error.errorDescription(), isFatal(error)};
        } catch (const std::exception& error) {
            failure = RequestFailure{errorDescription(error), false};
        } catch (...) {
            failure = RequestFailure{u"Unknown error."_s, false};
        }
        if (failure) {
            co_return Failed{name(provider) + u" couldn't be reached ("_s + failure->description +
                                 u")"_s,
                             failure->fatal};
        }
        if (std::optional<CloudMove> read = readMove(answer, position)) {
            co_return *read;
        }
        const QStringList lines = answerLines(answer);
        // The client is given a single prompt and no earlier turns, so the rejected line has to be
        // quoted in it. An answer without any non-blank line is quoted whole.
        prompt += u"\nYour previous answer \""_s + (lines.isEmpty() ? answer : lines.front()) +
                  u"\" was not one of the legal moves. Choose exactly one move from the list."_s;
    }
    co_return Failed{name(provider) + u" didn't answer with a legal move"_s, false};
}

} // namespace morvaint

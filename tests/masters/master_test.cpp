/*
 * Runs Master against a loopback HTTP server and checks both what it returns and what it sends.
 * Each network test sets the server's answers through Fixture, builds a Master from it, waits for
 * the coroutine with QCoro::waitFor, and then reads the result and the recorded requests. Spoken
 * replies, answers to questions and moves each have rows for success and for failure, since each
 * treats failure differently. Cleaning of text and reading of a move are also tested directly,
 * without a server.
 */
#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>

#include <QCoro/QCoroTask>

#include "support/test_http_server.h"
#include "masters/coach.h"
#include "masters/key_store.h"
#include "masters/master.h"

using namespace morvaint;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(morvaint::Provider)

namespace {

// The loopback server answers as both the on-device model and every cloud
// service: they share the chat-completions shape for openai and deepseek.
struct Fixture {
    TestHttpServer server;
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();

    // Only these two providers get a key. The gemini and anthropic rows count on theirs being
    // absent, so saving one here would break them.
    Fixture() {
        keys->save(u"sk-openai-test"_s, Provider::openai);
        keys->save(u"sk-deepseek-test"_s, Provider::deepseek);
    }

    // Every chat request answers `status` with `content` (the error message
    // when the status is not 200); the listing names one model.
    void answer(int status, const QString& content) { answerEach(status, {content}); }

    // The n-th chat request gets the n-th content (the last one repeats).
    void answerEach(int status, QStringList contents) {
        // The handler keeps a pointer to this fixture, so the fixture must not be copied or moved
        // once the answers are set.
        server.setHandler([this, status, contents](const TestHttpServer::Request& request) {
            if (request.method == "GET") {
                return TestHttpServer::modelAnswering(QString())(request);
            }
            // The current request is already recorded when the handler runs, so the first chat has
            // size 1 and index 0. With two contents, a third chat gives min(2, 1) = 1 and repeats
            // the last one. The list of contents must not be empty.
            const qsizetype n = std::min<qsizetype>(chats().size() - 1, contents.size() - 1);
            const QString& content = contents.at(n);
            // With a status other than 200 the content is pasted into the JSON unescaped, so it
            // must hold no quotes or backslashes.
            return TestHttpServer::Response{
                status, status == 200 ? TestHttpServer::chatBody(content)
                                      : R"({"error":{"message":")" + content.toUtf8() + R"("}})"};
        });
    }

    // The flag affects the on-device model only: the cloud client points at the running server
    // either way.
    [[nodiscard]] Master master(bool localReachable = true) const {
        return Master(Cloud::Client(keys, server.baseUrl()),
                      LocalModel(localReachable ? server.baseUrl() : closedPortUrl()));
    }

    // Leaves out the GET requests that list the models, so counts and positions refer to chats
    // alone. The handler above depends on this to choose its content.
    [[nodiscard]] QList<TestHttpServer::Request> chats() const {
        QList<TestHttpServer::Request> posts;
        for (const TestHttpServer::Request& request : server.requests()) {
            if (request.method == "POST") {
                posts.append(request);
            }
        }
        return posts;
    }
};

// In the bodies checked here, index 0 is the system text and index 1 the prompt. A missing entry
// gives an empty string rather than an error, so a comparison fails with a readable difference.
QString message(const QJsonObject& body, int index) {
    return body.value(u"messages").toArray().at(index).toObject().value(u"content").toString();
}

// Coach has several such lines, so the tests accept whichever one comes instead of expecting a
// fixed text.
bool isQuestionLine(const QString& text) {
    return Coach::questionLines().contains(text);
}

// Every entry must be a well-formed UCI move, as the parsed result is dereferenced without a
// check.
Game gameAfter(const QStringList& ucis) {
    Game game;
    for (const QString& uci : ucis) {
        game.apply(*Move::fromUci(uci.toStdString()));
    }
    return game;
}

} // namespace

class MasterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each data row. Objects released with deleteLater would otherwise wait for an
    // event loop that the test function never returns to, so their deletion is forced here.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void clean_data();
    void clean();
    void respond_data();
    void respond();
    void answer_data();
    void answer();
    void moveReadsTheAnswer_data();
    void moveReadsTheAnswer();
    void moveFailures_data();
    void moveFailures();
    void movePromptNamesSideAndMoves_data();
    void movePromptNamesSideAndMoves();
    void anyAnswerGivesALegalMoveOrNone_data();
    void anyAnswerGivesALegalMoveOrNone();
};

void MasterTest::clean_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Asterisks go wherever they stand, paired or not: the lone one after "words" disappears too.
    QTest::newRow("markdown") << u"**Bold** and *soft* words*"_s << u"Bold and soft words"_s;
    QTest::newRow("straight quotes") << u"  \"Breathe.\"\n"_s << u"Breathe."_s;
    // Blanks inside the outer quotes go as well, so trimming has to reach the text after the
    // quotes are taken off.
    QTest::newRow("curly quotes") << u"\u201C Calm \u201D"_s << u"Calm"_s;
    QTest::newRow("inner quotes stay")
        << u"Say \"yes\" to the centre."_s << u"Say \"yes\" to the centre."_s;
    // Once the asterisks are gone only blanks remain, and these trim to an empty string. Callers
    // therefore have to expect empty text from a non-empty answer.
    QTest::newRow("only asterisks") << u" * ** * "_s << QString();
    QTest::newRow("unicode line breaks") << u"\u2028\u00A0x\u2029\u0085"_s << u"x"_s;
}

void MasterTest::clean() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Master::clean(text), expected);
}

void MasterTest::respond_data() {
    QTest::addColumn<Provider>("provider");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected"); // empty: a built-in line

    QTest::newRow("on-device words")
        << Provider::apple << true << 200 << u"  **Calm** now.  "_s << u"Calm now."_s;
    // Text that cleans to nothing counts as no answer, so a built-in line takes its place.
    QTest::newRow("on-device asterisks only")
        << Provider::apple << true << 200 << u"* ** *"_s << QString();
    QTest::newRow("no on-device server") << Provider::apple << false << 200 << u"x"_s << QString();
    QTest::newRow("cloud words") << Provider::deepseek << true << 200 << u"\u201CBreathe.\u201D"_s
                                 << u"Breathe."_s;
    // The server would answer 200 here; the missing key alone causes the built-in line.
    QTest::newRow("cloud without a key") << Provider::gemini << true << 200 << u"x"_s << QString();
    QTest::newRow("cloud error") << Provider::deepseek << true << 500 << u"x"_s << QString();
    QTest::newRow("cloud text cleans to nothing")
        << Provider::deepseek << true << 200 << u"**"_s << QString();
}

void MasterTest::respond() {
    QFETCH(Provider, provider);
    QFETCH(bool, reachable);
    QFETCH(int, status);
    QFETCH(QString, content);
    QFETCH(QString, expected);

    Fixture fixture;
    fixture.answer(status, content);
    MoveReview review;
    review.quality = MoveQuality::best;
    const MasterEvent event = MasterEvent::userMove(u"Nf3"_s, review, u"1. Nf3"_s, u"FEN"_s);

    // The Master is a temporary that lives until the end of this full expression. Since waitFor
    // returns only when the task has finished, the coroutine never outlives it; keeping the task
    // and waiting in a later statement would break that.
    const Master::Reply reply =
        QCoro::waitFor(fixture.master(reachable).respond(event, provider, u"model-x"_s));

    // The built-in reply is the move, a full stop and a space, then one of the lines for a best
    // move. "Nf3. " is 5 characters long, so mid(5) leaves just the line.
    if (expected.isEmpty()) {
        QVERIFY(!reply.fromModel);
        QVERIFY2(reply.text.startsWith(u"Nf3. "_s) &&
                     Coach::bestLines().contains(reply.text.mid(5)),
                 qPrintable(reply.text));
    } else {
        QCOMPARE(reply, (Master::Reply{expected, true}));
    }
    // Without a key nothing may be sent at all, not even a request for the list of models.
    if (provider == Provider::gemini) {
        QVERIFY(fixture.server.requests().isEmpty());
    }
    // The error rows come through here too, so a 500 must lead to exactly one chat and no second
    // try.
    if (reachable && provider != Provider::gemini) {
        QCOMPARE(fixture.chats().size(), 1);
        const QJsonObject body = fixture.chats().front().json();
        QCOMPARE(message(body, 0), Master::persona());
        QCOMPARE(message(body, 1), event.prompt());
        if (provider == Provider::deepseek) {
            QCOMPARE(body.value(u"model").toString(), u"model-x"_s);
            QCOMPARE(body.value(u"max_tokens").toInt(), 400);
        }
    }
}

void MasterTest::answer_data() {
    QTest::addColumn<Provider>("provider");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    // When set, expected is only the beginning of the text and one of Coach's question lines must
    // follow. That is why those expected texts end in a space.
    QTest::addColumn<bool>("thenQuestionLine");

    QTest::newRow("on-device words")
        << Provider::apple << true << 200 << u"**Look** at the knight."_s
        << u"Look at the knight."_s << false;
    // Unlike respond, answer passes an empty on-device text on as it is and adds no built-in line.
    QTest::newRow("on-device empty words stay empty")
        << Provider::apple << true << 200 << QString() << QString() << false;
    // An on-device failure goes unmentioned: the question line stands alone. A cloud failure is
    // explained first, as in the rows below.
    QTest::newRow("on-device unavailable")
        << Provider::apple << false << 200 << u"x"_s << QString() << true;
    QTest::newRow("cloud words") << Provider::deepseek << true << 200 << u"  A calm answer. "_s
                                 << u"A calm answer."_s << false;
    QTest::newRow("cloud without a key")
        << Provider::anthropic << true << 200 << u"x"_s
        << u"The connection to Claude failed: No API key saved for this provider. "_s << true;
    QTest::newRow("cloud error")
        << Provider::deepseek << true << 429 << u"Slow down."_s
        << u"The connection to DeepSeek failed: The service answered 429. Slow down. "_s << true;
}

void MasterTest::answer() {
    QFETCH(Provider, provider);
    QFETCH(bool, reachable);
    QFETCH(int, status);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    QFETCH(bool, thenQuestionLine);

    Fixture fixture;
    fixture.answer(status, content);
    const QString text = QCoro::waitFor(fixture.master(reachable).answer(
        u"Why castle?"_s, u"Lesson: king safety"_s, provider, u"model-x"_s));

    if (thenQuestionLine) {
        QVERIFY2(text.startsWith(expected), qPrintable(text));
        QVERIFY2(isQuestionLine(text.mid(expected.size())), qPrintable(text));
    } else {
        QCOMPARE(text, expected);
    }
    // front() needs a recorded chat, so rows that never reach the server must stay out: the
    // unreachable on-device model and anthropic, which has no key.
    if (status == 200 && reachable && provider != Provider::anthropic) {
        const QJsonObject body = fixture.chats().front().json();
        QCOMPARE(message(body, 0), Master::persona());
        QCOMPARE(message(body, 1),
                 MasterEvent::question(u"Why castle?"_s, u"Lesson: king safety"_s).prompt());
        if (provider == Provider::deepseek) {
            QCOMPARE(body.value(u"max_tokens").toInt(), 600);
        }
    }
}

void MasterTest::moveReadsTheAnswer_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("uci"); // empty: no legal move
    QTest::addColumn<std::optional<QString>>("comment");
    // A count of 2 means the first answer held no legal move and the question was put again.
    QTest::addColumn<int>("requests");

    QTest::newRow("labelled lines") << QStringList{u"Line 1: Nf3\nLine 2: A quiet knight."_s}
                                    << u"g1f3"_s << std::optional(u"A quiet knight."_s) << 1;
    QTest::newRow("bare move") << QStringList{u"e4"_s} << u"e2e4"_s << std::optional<QString>()
                               << 1;
    QTest::newRow("line breaks of every kind")
        << QStringList{u"\r\n\u2028 \te4\t \r\n\u0085Line 2: **Open** lines.\u2029\v\fMore."_s}
        << u"e2e4"_s << std::optional(u"Open lines. More."_s) << 1;
    // The whole line is read after its first word; the reader finds no move
    // in a sentence, so the answer is asked for again.
    QTest::newRow("a sentence, then a move") << QStringList{u"I will play Nf3"_s, u"Nc3"_s}
                                             << u"b1c3"_s << std::optional<QString>() << 2;
    // The king cannot go to e2 because a pawn stands there. The remark "Bold." is dropped along
    // with the refused move, so the comment ends up missing, not carried over.
    QTest::newRow("illegal, then legal") << QStringList{u"Ke2\nLine 2: Bold."_s, u"d4"_s}
                                         << u"d2d4"_s << std::optional<QString>() << 2;
    // A remark that cleans away is kept, empty; only a missing one is none.
    QTest::newRow("comment that cleans away")
        << QStringList{u"Nf3\nLine 2: **"_s} << u"g1f3"_s << std::optional(QString()) << 1;
    QTest::newRow("only a label after the move")
        << QStringList{u"Nf3\nLine 2:"_s} << u"g1f3"_s << std::optional<QString>() << 1;
    // The second answer holds labels only, which also counts as no move. Two requests are the
    // limit: after that the result is a failure.
    QTest::newRow("twice illegal") << QStringList{u"Qxf7#"_s, u"Line 1:\nLine 2:"_s} << QString()
                                   << std::optional<QString>() << 2;
}

void MasterTest::moveReadsTheAnswer() {
    QFETCH(QStringList, answers);
    QFETCH(QString, uci);
    QFETCH(std::optional<QString>, comment);
    QFETCH(int, requests);

    Fixture fixture;
    fixture.answerEach(200, answers);
    const Master::MoveAnswer answer =
        QCoro::waitFor(fixture.master().move(Provider::openai, u"model-x"_s, Game(), 1200));

    // Running out of answers is a failure that is not fatal, unlike a rejected key in
    // moveFailures.
    if (uci.isEmpty()) {
        QCOMPARE(answer, Master::MoveAnswer(
                             Master::Failed{u"ChatGPT didn't answer with a legal move"_s, false}));
    } else {
        QCOMPARE(answer,
                 Master::MoveAnswer(Master::CloudMove{*Move::fromUci(uci.toStdString()), comment}));
    }
    const QList<TestHttpServer::Request> chats = fixture.chats();
    QCOMPARE(chats.size(), requests);
    // The second prompt is the whole first prompt plus a complaint. Only the first line of the
    // earlier answer is quoted: "Ke2\nLine 2: Bold." is quoted as "Ke2".
    if (requests == 2) {
        const QString first = message(chats.at(0).json(), 1);
        const QString quoted = answers.front().split(u'\n').front();
        QCOMPARE(
            message(chats.at(1).json(), 1),
            first + u"\nYour previous answer \""_s + quoted +
                u"\" was not one of the legal moves. Choose exactly one move from the list."_s);
    }
}

void MasterTest::moveFailures_data() {
    QTest::addColumn<Provider>("provider");
    QTest::addColumn<int>("status"); // 0: the connection drops
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<QByteArray>("body");
    // Only the beginning of the message, so that a row can leave out words it cannot predict. The
    // dropped connection row stops after the opening bracket for this reason.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fatal");

    const QByteArray bad = R"({"error":{"message":"Bad key."}})";
    const QString reach = u"ChatGPT couldn't be reached ("_s;
    // These statuses must come back as fatal; those in the next loop carry the same message but
    // must not.
    for (const int status : {400, 401, 403, 404}) {
        QTest::addRow("status %d", status)
            << Provider::openai << status << false << bad
            << reach + u"The service answered %1. Bad key.)"_s.arg(status) << true;
    }
    for (const int status : {402, 429, 500}) {
        QTest::addRow("status %d", status)
            << Provider::openai << status << false << bad
            << reach + u"The service answered %1. Bad key.)"_s.arg(status) << false;
    }
    // Cut short, a 403 still shows its status; a 401 is a transport failure
    // (its status may never arrive), so neither turns fatal at random.
    QTest::newRow("status 403 cut short")
        << Provider::openai << 403 << true << bad
        << reach + u"The service answered 403. Bad key.)"_s << true;
    QTest::newRow("status 401 cut short")
        << Provider::openai << 401 << true << bad << reach + u"Connection closed)"_s << false;
    QTest::newRow("no key") << Provider::gemini << 200 << false << QByteArray()
                            << u"Gemini couldn't be reached (No API key saved for this provider.)"_s
                            << true;
    // An answer of blanks alone fails at once. It is not asked for again as an illegal move is, so
    // the test expects one chat.
    QTest::newRow("empty answer") << Provider::openai << 200 << false
                                  << TestHttpServer::chatBody(u" \n "_s)
                                  << reach + u"The service sent an empty answer.)"_s << false;
    QTest::newRow("dropped connection")
        << Provider::openai << 0 << false << QByteArray() << reach << false;
}

void MasterTest::moveFailures() {
    QFETCH(Provider, provider);
    QFETCH(int, status);
    QFETCH(bool, cutShort);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(bool, fatal);

    Fixture fixture;
    // The handler refers to the fetched values by reference. They are declared before the fixture
    // and so outlive the server that holds the handler. It gives the same response to each kind of
    // request.
    fixture.server.setHandler([&](const TestHttpServer::Request&) {
        TestHttpServer::Response response{status, body};
        response.drop = status == 0;
        response.cutShort = cutShort;
        return response;
    });
    const Master::MoveAnswer answer =
        QCoro::waitFor(fixture.master().move(provider, u"model-x"_s, Game(), 1200));

    // get_if gives null when a move came back, so this check must come before the pointer is used.
    const auto* failed = std::get_if<Master::Failed>(&answer);
    QVERIFY(failed);
    QVERIFY2(failed->message.startsWith(text), qPrintable(failed->message));
    QVERIFY(failed->message.endsWith(u')'));
    QCOMPARE(failed->fatal, fatal);
    // For a dropped connection the number of requests is left open.
    if (status != 0) {
        QCOMPARE(fixture.chats().size(), provider == Provider::gemini ? 0 : 1);
    }
}

void MasterTest::movePromptNamesSideAndMoves_data() {
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("moves");
    // The side named is the one to move, which is the side the model plays.
    QTest::newRow("start") << QStringList() << u"White"_s << u"(none)"_s;
    QTest::newRow("after e4") << QStringList{u"e2e4"_s} << u"Black"_s << u"1. e4"_s;
}

void MasterTest::movePromptNamesSideAndMoves() {
    QFETCH(QStringList, played);
    QFETCH(QString, side);
    QFETCH(QString, moves);

    Fixture fixture;
    // Nc6 is legal for Black after e4 but not for White at the start, where it leads to a second
    // request. The checks below therefore read the first chat only.
    fixture.answer(200, u"Nc6"_s);
    const Game game = gameAfter(played);
    QCoro::waitFor(fixture.master().move(Provider::openai, u"model-x"_s, game, 1350));

    const QJsonObject body = fixture.chats().front().json();
    QCOMPARE(message(body, 0), Master::persona() +
                                   u" You are also playing this game against the student, as "_s +
                                   side + u"."_s);
    // The limit goes under a different field name for openai than the max_tokens checked for
    // deepseek.
    QCOMPARE(body.value(u"max_completion_tokens").toInt(), 4000);
    const QString prompt = message(body, 1);
    const QString head = u"Current position (FEN): "_s +
                         QString::fromStdString(game.position.fen()) + u"\nMoves so far: "_s +
                         moves + u"\nYour legal moves: "_s;
    const QString tail =
        u"\nPlay roughly at the strength of a 1350-rated player, so the student is challenged "
        u"but can learn.\nAnswer in exactly two lines. Line 1: your move in SAN, chosen from the "
        u"legal moves, and nothing else. Line 2: one short sentence of calm commentary for the "
        u"student about your move."_s;
    QVERIFY2(prompt.startsWith(head), qPrintable(prompt));
    QVERIFY2(prompt.endsWith(tail), qPrintable(prompt));
    // With the known head and tail cut off, what remains is the list of moves, separated by single
    // spaces.
    const QStringList sans =
        prompt.mid(head.size(), prompt.size() - head.size() - tail.size()).split(u' ');
    // Both positions have 20 legal moves: 16 by pawns and 4 by knights. The knight move checked
    // next is Nf3 for White and Nf6 for Black.
    QCOMPARE(sans.size(), 20);
    QVERIFY(sans.contains(u"Nf3"_s) || sans.contains(u"Nf6"_s));
}

void MasterTest::anyAnswerGivesALegalMoveOrNone_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("empty") << QString();
    QTest::newRow("only line breaks") << u"\n\r\n\r\v\f\u0085\u2028\u2029"_s;
    QTest::newRow("only labels") << u"Line 1:\nLine 2:\nLine 1: Line 2:"_s;
    QTest::newRow("only blanks") << u" \t \u00A0 "_s;
    QTest::newRow("coordinates") << u"g1f3"_s;
    QTest::newRow("long algebraic") << u"Ng1-f3"_s;
    QTest::newRow("move number") << u"1. e4 e5"_s;
    QTest::newRow("figurine") << u"\u2658f3"_s;
    QTest::newRow("castling not legal") << u"O-O-O"_s;
    QTest::newRow("promotion not legal") << u"e8=Q"_s;
    // The length is passed explicitly because the text contains a NUL, which would otherwise end
    // it after two characters.
    QTest::newRow("nul and controls") << QString::fromUtf16(u"e4\0\x01\x1b", 5);
    QTest::newRow("replacement characters") << QString(50, QChar::ReplacementCharacter);
    // This is 1,048,576 characters without a break; the next row has 65,536 lines of 6 characters
    // each.
    QTest::newRow("huge word") << QString(1 << 20, u'x');
    QTest::newRow("huge lines") << u"Nf3 x\n"_s.repeated(1 << 16);
}

// Whether a move is found is left open, since both outcomes are valid for odd input. The one rule
// is that a returned move is legal in the position given to readMove.
void MasterTest::anyAnswerGivesALegalMoveOrNone() {
    QFETCH(QString, answer);
    const Position position = Position::start();
    const std::optional<Master::CloudMove> read = Master::readMove(answer, position);
    if (read) {
        QVERIFY(position.isLegal(read->move));
    }
}

// The network code and waitFor need an application object with an event loop, but no window
// system.
QTEST_GUILESS_MAIN(MasterTest)
#include "master_test.moc"

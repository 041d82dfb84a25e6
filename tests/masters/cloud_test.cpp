// Cloud chat requests against a recording HTTP server on 127.0.0.1.

#include <exception>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <QCoro/QCoroTask>

#include "masters/cloud.h"
#include "masters/cloud_error.h"
#include "masters/key_store.h"
#include "support/test_http_server.h"

using namespace morvaint;

namespace {

using Headers = QMap<QByteArray, QByteArray>;

// init() stores this key for the providers, and tests search requests and descriptions for it, so
// it must not occur in other test data by chance. The "echoed key removed" row spells it out and
// has to change with it.
constexpr auto testKey = "sk-test-7Hq2-secret";

// What a request ended in: the answer, or which error and its text.
struct Outcome {
    QString text;
    QString error; // "", "http", "noKey", "empty", "refused", "network", "json"
    int code = 0;
    QString message;
    QString description;
};

// Rethrowing lets the catch clauses sort the stored exception by type.
void record(Outcome& outcome, const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const CloudError& error) {
        // Indexed by the numeric value of the error's kind, so the order here must follow that
        // enum.
        static const char* const kinds[] = {"http", "noKey", "empty", "refused"};
        outcome.error = QString::fromLatin1(kinds[static_cast<int>(error.kind())]);
        outcome.code = error.code();
        outcome.message = error.message();
        outcome.description = errorDescription(error);
    } catch (const NetworkError& error) {
        outcome.error = QStringLiteral("network");
        outcome.description = errorDescription(error);
    } catch (const JsonError& error) {
        outcome.error = QStringLiteral("json");
        outcome.description = errorDescription(error);
    }
}

// The task is taken by value so that the coroutine owns it while suspended. The other three are
// references into run(), which stays in its frame until the loop has ended.
QCoro::Task<> awaitInto(QCoro::Task<QString> task, Outcome& outcome, QEventLoop& loop, bool& done) {
    try {
        outcome.text = co_await task;
    } catch (...) {
        record(outcome, std::current_exception());
    }
    // Set before quit(): a task that ends without suspending gets here before run() has started
    // the loop, where quit() has no effect. run() then sees the flag and skips exec(), which
    // nothing would end.
    done = true;
    loop.quit();
}

// QCoro::waitFor never returns when the task throws, hence a loop of our own.
Outcome run(QCoro::Task<QString> task) {
    Outcome outcome;
    QEventLoop loop;
    bool done = false;
    // The coroutine starts at this call and runs to its first suspension, so done may already be
    // true on the next line.
    const QCoro::Task<> waiting = awaitInto(std::move(task), outcome, loop, done);
    if (!done)
        loop.exec();
    // The finished replies and their managers were only scheduled for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcome;
}

// Notes the thread of every read and answers only once the main thread's
// event loop has released it: a read on the main thread would block that loop
// and give up after the deadline.
class LoopWatchingKeyStore final : public KeyStore {
public:
    // Each tick is one timer timeout on the main thread, so three of them show a loop that keeps
    // turning, not one that ran once.
    static constexpr int ticksToWait = 3;

    std::optional<QString> load(Provider) const override {
        m_threads.append(QThread::currentThread());
        // Waits at most 10 seconds. The key is returned either way, so a loop that stands still
        // ends in a failed check and not in a hang.
        m_released = m_ticks.tryAcquire(ticksToWait, 10'000);
        return QString::fromLatin1(testKey);
    }
    bool save(const std::optional<QString>&, Provider) override { return false; }
    void remove(Provider) override {}

    void tick() { m_ticks.release(); }
    // Read after the request has ended, which orders them after the job's writes.
    [[nodiscard]] const QList<QThread*>& threads() const { return m_threads; }
    // False when the ticks did not arrive in time, which means that the main loop was blocked
    // during the read.
    [[nodiscard]] bool released() const { return m_released; }

private:
    // The fields are mutable because load() is const and still has to note what it saw.
    mutable QSemaphore m_ticks;
    mutable QList<QThread*> m_threads;
    mutable bool m_released = false;
};

// Text that does not parse gives an empty object, so a typo in an expected body shows up as a
// failed comparison.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The smallest successful answer in each provider's own shape, all with the text "Breathe.". The
// default branch serves the providers that answer with a list of choices.
QByteArray okBody(Provider provider) {
    switch (provider) {
    case Provider::anthropic:
        return R"({"content":[{"type":"text","text":"Breathe."}]})";
    case Provider::gemini:
        return R"({"candidates":[{"content":{"parts":[{"text":"Breathe."}]}}]})";
    default:
        return R"({"choices":[{"message":{"content":"Breathe."}}]})";
    }
}

} // namespace

// Most tests script the server, run one request through complete() and compare the Outcome with
// what the server recorded. The functions ending in _data supply the rows, and each row gets a new
// key store and server from init(), so counts of requests start at zero.
class CloudTest : public QObject {
    Q_OBJECT

private:
    // Shared with the clients built by client(), so a key a test removes here is gone for the next
    // request as well.
    std::shared_ptr<MemoryKeyStore> m_keys;
    std::unique_ptr<TestHttpServer> m_server;

    // Builds a temporary client that is gone at the end of the calling statement, while its
    // request may still be running. A task must therefore keep what it needs alive by itself.
    Cloud::Client client() const { return Cloud::Client(m_keys, m_server->baseUrl()); }

    // The two prompts are repeated in the expected bodies of requestShape_data() and must change
    // together with them.
    Outcome complete(Provider provider, const QString& model = "m-1", int maxTokens = 400) {
        return run(client().complete(provider, model, QStringLiteral("You are calm."),
                                     QStringLiteral("Say hello."), maxTokens));
    }

private slots:
    // Qt Test calls this before every test function and every data row.
    void init() {
        m_keys = std::make_shared<MemoryKeyStore>();
        for (const Provider provider : allProviders())
            m_keys->save(QString::fromLatin1(testKey), provider);
        m_server = std::make_unique<TestHttpServer>();
    }

    // Expected bodies are parsed objects, so the order of fields and the whitespace in the
    // literals do not matter.
    void requestShape_data() {
        QTest::addColumn<Provider>("provider");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("maxTokens");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QJsonObject>("body");

        const QByteArray bearer = QByteArray("Bearer ") + testKey;
        // 400 goes in and 4000 is expected in the body: the provider has a lower bound for the
        // limit.
        QTest::newRow("openai raises a small limit to 4000")
            << Provider::openai << "gpt-x" << 400 << QByteArray("/v1/chat/completions")
            << Headers{{"authorization", bearer}}
            << json(R"({"model":"gpt-x","max_completion_tokens":4000,"messages":[
                   {"role":"system","content":"You are calm."},
                   {"role":"user","content":"Say hello."}]})");
        // 5000 is above that bound and passes unchanged, which tells a minimum from a fixed value.
        QTest::newRow("openai keeps a larger limit")
            << Provider::openai << "gpt-x" << 5000 << QByteArray("/v1/chat/completions")
            << Headers{{"authorization", bearer}}
            << json(R"({"model":"gpt-x","max_completion_tokens":5000,"messages":[
                   {"role":"system","content":"You are calm."},
                   {"role":"user","content":"Say hello."}]})");
        // The same 400 is sent as it is, in max_tokens and not in max_completion_tokens, and the
        // path has no /v1.
        QTest::newRow("deepseek sends the limit")
            << Provider::deepseek << "deepseek-chat" << 400 << QByteArray("/chat/completions")
            << Headers{{"authorization", bearer}}
            << json(R"({"model":"deepseek-chat","max_tokens":400,"messages":[
                   {"role":"system","content":"You are calm."},
                   {"role":"user","content":"Say hello."}]})");
        // The caller's 120 has no influence on the 16000 sent. The system prompt is a field of its
        // own here and not a message.
        QTest::newRow("anthropic always 16000")
            << Provider::anthropic << "claude-y" << 120 << QByteArray("/v1/messages")
            << Headers{{"x-api-key", testKey},
                       {"anthropic-version", "2023-06-01"},
                       {"anthropic-beta", "server-side-fallback-2026-07-01"}}
            << json(R"({"model":"claude-y","max_tokens":16000,"system":"You are calm.",
                   "messages":[{"role":"user","content":"Say hello."}],
                   "output_config":{"effort":"low"},"fallbacks":"default"})");
        // The space becomes %20, the slashes %2F, the question mark %3F and the hash %23. Left as
        // they are, they would split the path or begin a query or fragment. The 600 passed in
        // appears nowhere in the body.
        QTest::newRow("gemini encodes the model id, sends no limit")
            << Provider::gemini << "gemini 2.5/../pro?x#y" << 600
            << QByteArray("/v1beta/models/gemini%202.5%2F..%2Fpro%3Fx%23y:generateContent")
            << Headers{{"x-goog-api-key", testKey}}
            << json(R"({"systemInstruction":{"parts":[{"text":"You are calm."}]},
                   "contents":[{"role":"user","parts":[{"text":"Say hello."}]}]})");
    }

    void requestShape() {
        QFETCH(Provider, provider);
        QFETCH(QString, model);
        QFETCH(int, maxTokens);
        QFETCH(QByteArray, path);
        QFETCH(Headers, headers);
        QFETCH(QJsonObject, body);

        m_server->respond(200, okBody(provider));
        const Outcome outcome = complete(provider, model, maxTokens);
        // Checked first, so that a failed request shows its kind of error before the details of
        // the request are looked at.
        QCOMPARE(outcome.error, QString());
        QCOMPARE(outcome.text, QStringLiteral("Breathe."));

        // Exactly one request, so a repeated attempt fails too. The check also guards first()
        // below against an empty list.
        QCOMPARE(m_server->requests().size(), 1);
        const TestHttpServer::Request& request = m_server->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, path);
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        // Looks only at the headers a row names; others that the network layer adds are accepted.
        for (auto header = headers.cbegin(); header != headers.cend(); ++header)
            QCOMPARE(request.headers.value(header.key()), header.value());
        QJsonParseError parseError;
        const QJsonDocument sent = QJsonDocument::fromJson(request.body, &parseError);
        QCOMPARE(parseError.error, QJsonParseError::NoError);
        // Compares the whole object, so an extra field fails just as a missing one does.
        QCOMPARE(sent.object(), body);
        QVERIFY(!request.body.contains('\n')); // compact
        // The key goes out once, in its header, nowhere else.
        QCOMPARE(request.raw.count(testKey), 1);
    }

    // A row fills either text or error and leaves the other empty. The split to keep is that valid
    // JSON without usable text gives "empty", while a body that does not parse gives "json".
    void answers_data() {
        QTest::addColumn<Provider>("provider");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text"); // expected answer when no error
        QTest::addColumn<QString>("error");

        const auto openai = Provider::openai;
        const auto anthropic = Provider::anthropic;
        const auto gemini = Provider::gemini;
        // The \n and \t stand in a raw string, so they reach the client as JSON escapes and turn
        // into whitespace only after parsing.
        QTest::newRow("openai trimmed")
            << openai << QByteArray(R"({"choices":[{"message":{"content":"  Calm.\n\t "}}]})")
            << "Calm."
            << "";
        // Only the first choice counts; "B" must not be appended.
        QTest::newRow("deepseek first choice")
            << Provider::deepseek
            << QByteArray(
                   R"({"choices":[{"message":{"content":"A"}},{"message":{"content":"B"}}]})")
            << "A"
            << "";
        QTest::newRow("openai null content")
            << openai << QByteArray(R"({"choices":[{"message":{"content":null}}]})") << ""
            << "empty";
        // Trimming leaves nothing, and that is reported as an error, not returned as an empty
        // answer.
        QTest::newRow("openai whitespace only")
            << openai << QByteArray(R"({"choices":[{"message":{"content":" \n \r\n "}}]})") << ""
            << "empty";
        QTest::newRow("openai no choices") << openai << QByteArray(R"({"choices":[]})") << ""
                                           << "empty";
        // From here on a field has the wrong JSON type. The body still parses, so the result is
        // "empty" and not "json".
        QTest::newRow("openai choices not a list")
            << openai << QByteArray(R"({"choices":{"message":{"content":"x"}}})") << ""
            << "empty";
        QTest::newRow("openai choice not an object")
            << openai << QByteArray(R"({"choices":["x"]})") << ""
            << "empty";
        QTest::newRow("openai message a string")
            << openai << QByteArray(R"({"choices":[{"message":"x"}]})") << ""
            << "empty";
        QTest::newRow("openai content a number")
            << openai << QByteArray(R"({"choices":[{"message":{"content":7}}]})") << ""
            << "empty";
        // Only entries whose type is the string "text" and whose text is a string count: "Breathe
        // " and "out." are joined. Trimming has to follow the joining, or the space between the
        // words would be lost.
        QTest::newRow("anthropic texts joined, tool use skipped")
            << anthropic << QByteArray(R"({"content":[{"type":"text","text":"Breathe "},
                 {"type":"tool_use","text":"NO","id":"t"},{"type":"text","text":"out."},
                 {"type":"text","text":5},{"type":["text"],"text":"NO"},"text"]})")
            << "Breathe out."
            << "";
        // The stop reason outranks the content: "No" is a usable text, yet the outcome is a
        // refusal without text.
        QTest::newRow("anthropic refusal with text")
            << anthropic
            << QByteArray(R"({"stop_reason":"refusal","content":[{"type":"text","text":"No"}]})")
            << ""
            << "refused";
        QTest::newRow("anthropic other stop reason")
            << anthropic
            << QByteArray(R"({"stop_reason":"end_turn","content":[{"type":"text","text":"Yes"}]})")
            << "Yes"
            << "";
        QTest::newRow("anthropic content not a list")
            << anthropic << QByteArray(R"({"content":"text"})") << ""
            << "empty";
        // Parts without a string as text are skipped, which leaves "Slow " and "down.", and the
        // second candidate is ignored.
        QTest::newRow("gemini parts joined")
            << gemini << QByteArray(R"({"candidates":[{"content":{"parts":[{"text":"Slow "},{"x":1},
                 {"text":null},{"text":"down."}]}},{"content":{"parts":[{"text":"NO"}]}}]})")
            << "Slow down."
            << "";
        QTest::newRow("gemini no candidates") << gemini << QByteArray(R"({"candidates":[]})") << ""
                                              << "empty";
        QTest::newRow("gemini parts wrong type")
            << gemini << QByteArray(R"({"candidates":[{"content":{"parts":"text"}}]})") << ""
            << "empty";
        // This row and the next three are valid JSON whose top level is not an object, so they
        // count as "empty".
        QTest::newRow("top-level list") << openai << QByteArray(R"([{"choices":[]}])") << ""
                                        << "empty";
        QTest::newRow("top-level text") << openai << QByteArray(R"( "hello" )") << ""
                                        << "empty";
        QTest::newRow("top-level number") << anthropic << QByteArray("42") << ""
                                          << "empty";
        QTest::newRow("top-level null") << gemini << QByteArray("null\n") << ""
                                        << "empty";
        QTest::newRow("two values") << openai << QByteArray("1 2") << ""
                                    << "json";
        QTest::newRow("unterminated text") << openai << QByteArray("\"hello") << ""
                                           << "json";
        // Put between brackets this would read [1],[2], so a parser that wraps bare values in a
        // list must still reject it.
        QTest::newRow("closes a list it never opened") << openai << QByteArray(R"(1],[2)") << ""
                                                       << "json";
        QTest::newRow("not json") << openai << QByteArray("<html>hello</html>") << ""
                                  << "json";
        QTest::newRow("empty body") << gemini << QByteArray() << ""
                                    << "json";
        // The length is given because the data begins with a zero byte, where a length taken from
        // the literal would end.
        QTest::newRow("binary") << anthropic << QByteArray("\x00\xff\xfe\x01{", 5) << ""
                                << "json";
        // 100,000 opening brackets must end in a parse error and not exhaust the stack.
        QTest::newRow("deeply nested") << openai << QByteArray(100'000, '[') << ""
                                       << "json";
        // 8 << 20 is 8,388,608 characters. They are compared in full, so an answer that was cut or
        // capped would fail.
        QTest::newRow("huge string") << anthropic
                                     << QByteArray("{\"content\":[{\"type\":\"text\",\"text\":\"") +
                                            QByteArray(8 << 20, 'a') + QByteArray("\"}]}")
                                     << QString(8 << 20, QLatin1Char('a')) << "";
    }

    void answers() {
        QFETCH(Provider, provider);
        QFETCH(QByteArray, body);
        m_server->respond(200, body);
        const Outcome outcome = complete(provider);
        // The error comes before the text, so a mismatch names the kind of failure first.
        QTEST(outcome.error, "error");
        QTEST(outcome.text, "text");
        if (outcome.error == QLatin1String("json"))
            QVERIFY(!outcome.description.isEmpty());
    }

    // The rows fix the order in which a message is looked for: error.message, then the top-level
    // message, then the raw body. The last is limited to 300 bytes.
    void errorStatuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        QTest::newRow("nested message")
            << 401 << QByteArray(R"({"error":{"message":"Invalid key.","type":"auth"}})")
            << "Invalid key.";
        QTest::newRow("top-level message")
            << 401 << QByteArray(R"({"message":"Unauthorized."})") << "Unauthorized.";
        // 42 is not a string, so the search moves on to the next place and does not turn the
        // number into text.
        QTest::newRow("nested message not a text falls back to top-level")
            << 429 << QByteArray(R"({"error":{"message":42},"message":"Slow down."})")
            << "Slow down.";
        QTest::newRow("error a text, no message")
            << 500 << QByteArray(R"({"error":"boom"})") << R"({"error":"boom"})";
        // 12 bytes of opening tags, 400 of filler and 14 of closing tags make 426, so the cut at
        // 300 keeps the opening tags and 288 x.
        const QByteArray html = "<html><body>" + QByteArray(400, 'x') + "</body></html>";
        QTest::newRow("html page cut to 300 bytes")
            << 401 << html << QString::fromLatin1(html.left(300));
        QTest::newRow("invalid utf-8 replaced")
            << 502 << QByteArray("bad \xff gateway") << "bad \uFFFD gateway";
        QTest::newRow("empty body") << 503 << QByteArray() << "";
        // The service repeats the key in its own message; the client must put an ellipsis in its
        // place before the message is shown.
        QTest::newRow("echoed key removed")
            << 401
            << QByteArray(R"({"error":{"message":"Incorrect API key: sk-test-7Hq2-secret"}})")
            << "Incorrect API key: …";
        QTest::newRow("3xx is an error status") << 304 << QByteArray() << "";
    }

    void errorStatuses() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // The content type is text/html even for the JSON rows, so the message must be found from
        // the body and not from the header.
        m_server->respond(status, body, "text/html");
        // Two providers with different request and answer shapes have to read an error body in the
        // same way.
        for (const Provider provider : {Provider::openai, Provider::anthropic}) {
            const Outcome outcome = complete(provider);
            QCOMPARE(outcome.error, QStringLiteral("http"));
            QCOMPARE(outcome.code, status);
            QCOMPARE(outcome.message, message);
            QVERIFY(outcome.description.startsWith(
                QStringLiteral("The service answered %1. ").arg(status)));
            QVERIFY(!outcome.description.contains(QLatin1String(testKey)));
        }
    }

    // These rows call errorMessage() directly, without a server or a request.
    void errorMessageOfBody_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("top-level list")
            << QByteArray(R"([{"message":"x"}])") << R"([{"message":"x"}])";
        // 299 letters and the two bytes of é make 301, so the cut at 300 leaves half a character,
        // which decodes to one replacement character.
        QTest::newRow("cut inside a character")
            << QByteArray(299, 'a') + "é" << QString(299, QLatin1Char('a')) + "\uFFFD";
        QTest::newRow("nested wins")
            << QByteArray(R"({"message":"top","error":{"message":"in"}})") << "in";
    }

    void errorMessageOfBody() {
        QFETCH(QByteArray, body);
        QTEST(Cloud::errorMessage(body), "message");
    }

    void noRequestWithoutKey_data() {
        QTest::addColumn<Provider>("provider");
        QTest::newRow("openai") << Provider::openai;
        QTest::newRow("gemini") << Provider::gemini;
        QTest::newRow("apple") << Provider::apple;
    }

    void noRequestWithoutKey() {
        QFETCH(Provider, provider);
        if (provider != Provider::apple)
            m_keys->remove(provider); // apple keeps a stored key and still has none to use
        // A good answer stands ready, so a request sent without a key would succeed and be noticed
        // by the checks below.
        m_server->respond(200, okBody(provider));
        const Outcome outcome = complete(provider);
        QCOMPARE(outcome.error, QStringLiteral("noKey"));
        QCOMPARE(outcome.description, QStringLiteral("No API key saved for this provider."));
        QVERIFY(m_server->requests().isEmpty());
    }

    void transportFailure() {
        // A port that was just free: nothing listens there any more.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // The port has to be read before close(), after which the server reports 0.
        const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close();

        const Outcome outcome =
            run(Cloud::Client(m_keys, url).complete(Provider::deepseek, "m", "s", "p", 60));
        QCOMPARE(outcome.error, QStringLiteral("network"));
        QVERIFY(!outcome.description.isEmpty());
        QVERIFY(!outcome.description.contains(QLatin1String(testKey)));
    }

    // The status decides what a broken connection means. A cut 200 or 401 is a network error,
    // while for 429, 500 and 502 the status and the part of the body that arrived are still
    // reported.
    void answerCutShort_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // the part that arrives
        QTest::addColumn<int>("closeDelayMs");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");

        const QByteArray slowDown = R"({"error":{"message":"Slow down."}})";
        // Complete JSON with its end missing: it must not count as the answer.
        QTest::newRow("200") << 200 << okBody(Provider::openai) << 0 << "network" << QString();
        // Closed a moment later, the network layer mostly takes the close for
        // the end of the answer and reports no error at all.
        QTest::newRow("200, closed late")
            << 200 << okBody(Provider::openai) << 20 << "network" << QString();
        // The network layer holds a 401 back until it is whole, so cut short
        // it often comes with no status at all; it is always a transport failure.
        QTest::newRow("401") << 401 << slowDown << 0 << "network" << QString();
        QTest::newRow("401, closed late") << 401 << slowDown << 20 << "network" << QString();
        QTest::newRow("429") << 429 << slowDown << 0 << "http"
                             << "Slow down.";
        QTest::newRow("500") << 500 << slowDown << 0 << "http"
                             << "Slow down.";
        QTest::newRow("500, closed late") << 500 << slowDown << 20 << "http"
                                          << "Slow down.";
        // The fragment is not JSON, so it becomes the message as it stands.
        QTest::newRow("502, a page cut mid-tag")
            << 502 << QByteArray("<html><b>Bad gate") << 0 << "http"
            << "<html><b>Bad gate";
    }

    void answerCutShort() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, closeDelayMs);
        TestHttpServer::Response cut(status, body);
        cut.cutShort = true;
        cut.closeDelayMs = closeDelayMs;
        // The lambda refers to the local cut, which is valid because complete() returns only after
        // the request has ended.
        m_server->setHandler([&](const TestHttpServer::Request&) { return cut; });

        const Outcome outcome = complete(Provider::openai);
        QTEST(outcome.error, "error");
        if (outcome.error == QLatin1String("http")) {
            QCOMPARE(outcome.code, status);
            QTEST(outcome.message, "message");
        } else {
            // Only the description is compared here; a network error carries neither a status nor
            // a service message in the Outcome.
            QCOMPARE(outcome.description, QStringLiteral("Connection closed"));
        }
    }

    void keyIsReadOffTheMainThreadWhileItsLoopRuns() {
        const auto keys = std::make_shared<LoopWatchingKeyStore>();
        QTimer ticker;
        ticker.setInterval(1);
        // Captures keys by reference. The timer is declared later and so destroyed first, which
        // means no tick can reach a store that is gone.
        connect(&ticker, &QTimer::timeout, &ticker, [&] { keys->tick(); });
        ticker.start();
        m_server->respond(200, okBody(Provider::openai));

        const Outcome outcome = run(
            Cloud::Client(keys, m_server->baseUrl()).complete(Provider::openai, "m", "s", "p", 60));
        QCOMPARE(outcome.text, QStringLiteral("Breathe."));
        QCOMPARE(keys->threads().size(), 1);
        // This check alone is not enough: a main thread that blocks while a worker reads the key
        // would pass it. Only released() below shows that the loop kept running.
        QVERIFY(keys->threads().first() != QThread::currentThread());
        QVERIFY2(keys->released(), "the main event loop stood still while the key was read");
        QCOMPARE(m_server->requests().first().headers.value("authorization"),
                 QByteArray("Bearer ") + testKey);
    }

    void keyNeverFollowsARedirectElsewhere() {
        // localhost and 127.0.0.1 are different origins.
        TestHttpServer elsewhere;
        elsewhere.respond(200, okBody(Provider::openai));
        QUrl target = elsewhere.baseUrl();
        // Only the host name changes and the port stays, so a client that followed the redirect
        // would reach the second server and be recorded there.
        target.setHost(QStringLiteral("localhost"));
        // 307 asks for the same method and body again, so a client that followed it would repeat
        // the whole POST.
        m_server->respond(307, QByteArray());
        m_server->addHeader("Location: " + target.toEncoded() + "/v1/chat/completions");

        const Outcome outcome = complete(Provider::openai);
        // The redirect itself is the result: it is reported as an error status like any other
        // outside the 2xx range.
        QCOMPARE(outcome.error, QStringLiteral("http"));
        QCOMPARE(outcome.code, 307);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void requestsRunSideBySide() {
        m_server->respond(200, okBody(Provider::openai));
        // Both tasks are started before either is awaited, and the second is awaited first. The
        // first moves on in that same event loop and may be finished when its own run() begins,
        // which the done flag allows for.
        auto first = client().complete(Provider::openai, "m", "s", "p", 60);
        auto second = client().complete(Provider::deepseek, "m", "s", "p", 60);
        QCOMPARE(run(std::move(second)).text, QStringLiteral("Breathe."));
        QCOMPARE(run(std::move(first)).text, QStringLiteral("Breathe."));
        QCOMPARE(m_server->requests().size(), 2);
    }
};

// Creates a QCoreApplication without a GUI, which supplies the event handling that the server, the
// timers and the replies depend on.
QTEST_GUILESS_MAIN(CloudTest)
#include "cloud_test.moc"

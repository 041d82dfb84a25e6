/*
 * Points LocalModel at an HTTP server run by the test and checks both the result and the requests
 * that the server recorded. The answer to GET /v1/models decides the availability, and reply makes
 * that request before it posts a chat. Failed replies come back as an empty optional, without a
 * reason. A test sets the handler first, then lets QCoro::waitFor run the event loop until the
 * call has finished.
 */
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <QCoro/QCoroTask>

#include "support/test_http_server.h"
#include "masters/local_model.h"

using namespace morvaint;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(morvaint::LocalModel::Availability)

namespace {

// The handler is called long after this function has returned, so it captures body and status by
// value.
TestHttpServer::Handler listing(QByteArray status200Body, int status = 200) {
    return [status200Body, status](const TestHttpServer::Request&) {
        return TestHttpServer::Response{status, status200Body};
    };
}

} // namespace

class LocalModelTest : public QObject {
    Q_OBJECT

private slots:
    // Objects passed to deleteLater wait for an event loop, and none runs between tests.
    // Delivering the deferred deletes here, for all objects, keeps one test's leftovers out of the
    // next.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void availability_data();
    void availability();
    void silentServerIsNoServer();
    void replySendsOneChatRequest_data();
    void replySendsOneChatRequest();
    void replyFailuresGiveNoText_data();
    void replyFailuresGiveNoText();
    void redirectIsNotFollowed();
    void environment();
};

void LocalModelTest::availability_data() {
    QTest::addColumn<TestHttpServer::Handler>("handler");
    QTest::addColumn<LocalModel::Availability>("expected");
    using A = LocalModel::Availability;
    QTest::newRow("a model") << listing(R"({"object":"list","data":[{"id":"tiny"}]})")
                             << A::available;
    QTest::newRow("no model") << listing(R"({"object":"list","data":[]})") << A::noModel;
    // The list has two entries, but one id is empty and the other is missing, so neither counts as
    // a model.
    QTest::newRow("entries without ids")
        << listing(R"({"data":[{"id":""},{"name":"x"}]})") << A::noModel;
    // The body would pass as a model list; the status alone makes it unavailable.
    QTest::newRow("server error") << listing(R"({"data":[{"id":"tiny"}]})", 500) << A::unavailable;
    QTest::newRow("not found") << listing("Not Found", 404) << A::unavailable;
    QTest::newRow("not JSON") << listing("<html></html>") << A::unavailable;
    // Valid JSON without a "data" list is not taken for a model server, whereas an empty "data"
    // list above means a server with no model.
    QTest::newRow("no data list") << listing(R"({"models":[]})") << A::unavailable;
    // A connection that closes without an HTTP answer counts as no server at all. A wrong answer,
    // as in the rows before, counts as unavailable.
    QTest::newRow("connection dropped")
        << TestHttpServer::Handler([](const TestHttpServer::Request&) {
               TestHttpServer::Response response;
               response.drop = true;
               return response;
           })
        << A::noServer;
}

void LocalModelTest::availability() {
    QFETCH(TestHttpServer::Handler, handler);
    QFETCH(LocalModel::Availability, expected);
    TestHttpServer server;
    server.setHandler(handler);
    const LocalModel model(server.baseUrl());
    QCOMPARE(QCoro::waitFor(model.availability()), expected);
    // Qt resends a request once when the connection closes before an answer.
    QVERIFY(!server.requests().isEmpty());
    for (const TestHttpServer::Request& request : server.requests()) {
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.target, "/v1/models");
    }

    // Addresses that cannot be a model server are not asked at all.
    QCOMPARE(QCoro::waitFor(LocalModel(closedPortUrl()).availability()),
             LocalModel::Availability::noServer);
    // Unlike the closed port above, an address that is not HTTP or not a URL at all is reported as
    // unavailable.
    QCOMPARE(QCoro::waitFor(LocalModel(QUrl(u"ftp://127.0.0.1/"_s)).availability()),
             LocalModel::Availability::unavailable);
    QCOMPARE(QCoro::waitFor(LocalModel(QUrl(u"not a url"_s)).availability()),
             LocalModel::Availability::unavailable);
}

// The server takes the request and never answers, so each call ends only when the client gives up
// by itself. The test lasts at least that long.
void LocalModelTest::silentServerIsNoServer() {
    TestHttpServer server;
    server.setHandler([](const TestHttpServer::Request&) {
        TestHttpServer::Response response;
        response.silent = true;
        return response;
    });
    const LocalModel model(server.baseUrl());
    QCOMPARE(QCoro::waitFor(model.availability()), LocalModel::Availability::noServer);
    QCOMPARE(QCoro::waitFor(model.reply(u"system"_s, u"prompt"_s)), std::nullopt);
    // The chat request is never sent to a server that did not list a model.
    for (const TestHttpServer::Request& request : server.requests()) {
        QCOMPARE(request.target, "/v1/models");
    }
}

void LocalModelTest::replySendsOneChatRequest_data() {
    QTest::addColumn<QString>("pathPrefix");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("sentModel");
    QTest::newRow("first listed model") << QString() << QString() << u"tiny"_s;
    // The configured name is sent as it is, although the server lists "tiny".
    QTest::newRow("configured model") << QString() << u"big:7b"_s << u"big:7b"_s;
    // The path ends in a slash, which must not turn into a double slash before v1.
    QTest::newRow("address with a path") << u"/api/"_s << QString() << u"tiny"_s;
}

void LocalModelTest::replySendsOneChatRequest() {
    QFETCH(QString, pathPrefix);
    QFETCH(QString, configured);
    QFETCH(QString, sentModel);
    TestHttpServer server;
    server.setHandler(TestHttpServer::modelAnswering(u"  Breathe.\n"_s));
    QUrl base = server.baseUrl();
    base.setPath(pathPrefix);
    const LocalModel model(base, configured);

    // The text comes back untrimmed, with its leading spaces and final newline; tidying it is left
    // to the caller.
    QCOMPARE(QCoro::waitFor(model.reply(u"persona"_s, u"prompt"_s)), u"  Breathe.\n"_s);

    // One request for the model list and one for the chat, in that order.
    QCOMPARE(server.requests().size(), 2);
    // Drops one trailing slash: "/api/" becomes "/api", giving "/api/v1/models". An empty prefix
    // is chopped by 0 and stays empty.
    const QByteArray prefix = pathPrefix.chopped(pathPrefix.endsWith(u'/') ? 1 : 0).toUtf8();
    QCOMPARE(server.requests().at(0).target, prefix + "/v1/models");
    const TestHttpServer::Request& chat = server.requests().at(1);
    QCOMPARE(chat.method, "POST");
    QCOMPARE(chat.target, prefix + "/v1/chat/completions");
    const QJsonObject body = chat.json();
    QCOMPARE(body.value(u"model").toString(), sentModel);
    QCOMPARE(body.value(u"temperature").toDouble(), 0.7);
    // No limit on the answer's length may be sent, under either of the two names that chat APIs
    // use for it.
    QVERIFY(!body.contains(u"max_tokens"));
    QVERIFY(!body.contains(u"max_completion_tokens"));
    const QJsonArray messages = body.value(u"messages").toArray();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).toObject().value(u"role").toString(), u"system"_s);
    QCOMPARE(messages.at(0).toObject().value(u"content").toString(), u"persona"_s);
    QCOMPARE(messages.at(1).toObject().value(u"role").toString(), u"user"_s);
    QCOMPARE(messages.at(1).toObject().value(u"content").toString(), u"prompt"_s);
}

void LocalModelTest::replyFailuresGiveNoText_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The body is a valid chat answer, so only the status can be the reason for giving no text.
    QTest::newRow("server error") << 500 << TestHttpServer::chatBody(u"text"_s);
    QTest::newRow("not JSON") << 200 << QByteArray("text");
    QTest::newRow("null content") << 200
                                  << QByteArray(R"({"choices":[{"message":{"content":null}}]})");
    QTest::newRow("no choices") << 200 << QByteArray(R"({"choices":[]})");
    // Status 0 is a marker of this table: the handler below turns it into a dropped connection.
    QTest::newRow("dropped") << 0 << QByteArray();
}

void LocalModelTest::replyFailuresGiveNoText() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    TestHttpServer server;
    const TestHttpServer::Handler models = TestHttpServer::modelAnswering(QString());
    // The model list must succeed, or reply would stop before the chat request that is to fail.
    // Capturing by reference works because server and calls end within this function.
    server.setHandler([&](const TestHttpServer::Request& request) {
        if (request.method == "GET") {
            return models(request);
        }
        TestHttpServer::Response response{status, body};
        response.drop = status == 0;
        return response;
    });
    QCOMPARE(QCoro::waitFor(LocalModel(server.baseUrl()).reply(u"s"_s, u"p"_s)), std::nullopt);
    // Qt may resend a request once when the connection closes before an answer.
    QVERIFY(server.requests().size() >= 2);
}

void LocalModelTest::redirectIsNotFollowed() {
    TestHttpServer elsewhere;
    elsewhere.setHandler(TestHttpServer::modelAnswering(u"stolen"_s));
    TestHttpServer server;
    const TestHttpServer::Handler models = TestHttpServer::modelAnswering(QString());
    // Ends in its own line break because the server is given it as a raw header line.
    const QByteArray location =
        "Location: " + elsewhere.baseUrl().toEncoded() + "/v1/chat/completions\r\n";
    server.setHandler([&](const TestHttpServer::Request& request) {
        if (request.method == "GET") {
            return models(request);
        }
        // Status 307 asks the client to repeat the POST with the same body, so following it would
        // hand the prompt to the second server and return "stolen".
        return TestHttpServer::Response{307, {}, location};
    });
    QCOMPARE(QCoro::waitFor(LocalModel(server.baseUrl()).reply(u"s"_s, u"p"_s)), std::nullopt);
    QCOMPARE(elsewhere.requests().size(), 0);
}

void LocalModelTest::environment() {
    // The shell that starts the test may have these set, so they are cleared before the defaults
    // are checked.
    qunsetenv(LocalModel::urlVariable);
    qunsetenv(LocalModel::modelVariable);
    LocalModel model = LocalModel::fromEnvironment();
    QCOMPARE(model.baseUrl(), QUrl(u"http://127.0.0.1:11434"_s));
    QCOMPARE(model.model(), QString());

    qputenv(LocalModel::urlVariable, "http://127.0.0.1:8080");
    qputenv(LocalModel::modelVariable, "tiny-q4");
    model = LocalModel::fromEnvironment();
    QCOMPARE(model.baseUrl(), QUrl(u"http://127.0.0.1:8080"_s));
    QCOMPARE(model.model(), u"tiny-q4"_s);
    // Cleared again so that the values do not reach code that runs later in this process.
    qunsetenv(LocalModel::urlVariable);
    qunsetenv(LocalModel::modelVariable);
}

QTEST_GUILESS_MAIN(LocalModelTest)
#include "local_model_test.moc"

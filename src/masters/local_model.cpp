/*
 * Asks an HTTP chat-completions server whether a model can answer and fetches one answer from it.
 * list() turns the state of the server into an Availability and the first model id, and reply()
 * posts its request only when that result is available. Both build their addresses with endpoint()
 * and check the status code before they parse the JSON. Failures come back as values, an
 * Availability or an empty optional.
 */
#include "masters/local_model.h"

#include <chrono>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoro/QCoroNetworkReply>

#include "masters/qt_helpers.h"

namespace morvaint {

using namespace Qt::StringLiterals;

namespace {

using namespace std::chrono_literals;

constexpr auto listTimeout = 1s;
// A model on the CPU may take long over a few sentences, but a server that
// hangs must not keep the master silent for good.
constexpr auto replyTimeout = 120s;

// The coroutine resumes inside the reply's finished signal, so the manager
// and its replies are deleted later, not on the way out.
using Manager = LaterPtr<QNetworkAccessManager>;

// One manager per call, so calls share nothing. It never uses a proxy and
// never follows a redirect: the prompt goes to the configured address only.
Manager makeManager() {
    Manager manager(new QNetworkAccessManager);
    manager->setProxy(QNetworkProxy::NoProxy);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager->setStrictTransportSecurityEnabled(false);
    return manager;
}

// The attribute is missing when no HTTP response came in. A redirect, which is not followed,
// arrives without a network error but with a status such as 302, and fails here.
bool isSuccess(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        return false;
    }
    const int code = status.toInt();
    return code >= 200 && code <= 299;
}

// Separates an unreachable server from one that answered badly: a refused connection makes list()
// report noServer, while an HTTP error such as 404 takes the default branch and ends as
// unavailable.
bool isNoServer(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return true;
    default:
        return false;
    }
}

bool isUsableUrl(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace

LocalModel::LocalModel(QUrl baseUrl, QString model)
    : m_baseUrl(std::move(baseUrl)), m_model(std::move(model)) {}

// A variable that is blank counts as unset. StrictMode turns a malformed address into an invalid
// QUrl, for which list() reports unavailable without sending a request.
LocalModel LocalModel::fromEnvironment() {
    const QString url = qEnvironmentVariable(urlVariable).trimmed();
    const QString model = qEnvironmentVariable(modelVariable).trimmed();
    return LocalModel(QUrl(url.isEmpty() ? QString::fromLatin1(defaultUrl) : url, QUrl::StrictMode),
                      model);
}

// Trailing slashes go first so that the join has exactly one: a base path of /api/ with /v1/models
// gives /api/v1/models.
QUrl LocalModel::endpoint(const QString& path) const {
    QUrl url = m_baseUrl;
    QString base = url.path();
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    url.setPath(base + path);
    return url;
}

QCoro::Task<LocalModel::Listing> LocalModel::list() const {
    if (!isUsableUrl(m_baseUrl)) {
        co_return Listing{};
    }
    const auto manager = makeManager();
    QNetworkRequest request(endpoint(QStringLiteral("/v1/models")));
    QNetworkReply* reply = manager->get(request);
    const bool finished = co_await qCoro(reply).waitForFinished(listTimeout);
    if (!finished) {
        reply->abort();
        co_return Listing{Availability::noServer, {}};
    }
    if (isNoServer(reply->error())) {
        co_return Listing{Availability::noServer, {}};
    }
    if (!isSuccess(*reply)) {
        co_return Listing{};
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (!document.isObject() || !document.object().value(u"data").isArray()) {
        co_return Listing{};
    }
    // Entries that are not objects, or whose id is missing or not a string, read as an empty id
    // and are skipped.
    for (const QJsonValue entry : document.object().value(u"data").toArray()) {
        const QString id = entry.toObject().value(u"id").toString();
        if (!id.isEmpty()) {
            co_return Listing{Availability::available, id};
        }
    }
    co_return Listing{Availability::noModel, {}};
}

QCoro::Task<LocalModel::Availability> LocalModel::availability() const {
    const Listing listing = co_await list();
    co_return listing.availability;
}

QCoro::Task<std::optional<QString>> LocalModel::reply(QString system, QString prompt) const {
    // Listing first lets a missing server fail after about a second instead of the long reply
    // timeout, and supplies the id to use when m_model is empty.
    const Listing listing = co_await list();
    if (listing.availability != Availability::available) {
        co_return std::nullopt;
    }
    // A configured m_model is sent as it is, without a check against the listing. Streaming is off
    // because the body is parsed below as one JSON document.
    const QJsonObject body{
        {u"model"_s, m_model.isEmpty() ? listing.firstModel : m_model},
        {u"messages"_s, QJsonArray{QJsonObject{{u"role"_s, u"system"_s}, {u"content"_s, system}},
                                   QJsonObject{{u"role"_s, u"user"_s}, {u"content"_s, prompt}}}},
        {u"temperature"_s, 0.7},
        {u"stream"_s, false},
    };
    const auto manager = makeManager();
    QNetworkRequest request(endpoint(QStringLiteral("/v1/chat/completions")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(std::chrono::milliseconds(replyTimeout).count());
    QNetworkReply* reply =
        manager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    co_await reply;
    if (reply->error() != QNetworkReply::NoError || !isSuccess(*reply)) {
        co_return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    // A missing key, a wrong type or an empty choices array gives an empty or undefined value at
    // each step, so the one isString() check at the end covers them all. An empty string still
    // counts as an answer.
    const QJsonValue content = document.object()
                                   .value(u"choices")
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(u"message")
                                   .toObject()
                                   .value(u"content");
    if (!content.isString()) {
        co_return std::nullopt;
    }
    co_return content.toString();
}

} // namespace morvaint

#include "masters/cloud.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoro/QCoroNetworkReply>

#include "masters/cloud_error.h"
#include "masters/qt_helpers.h"

namespace morvaint::Cloud {

namespace {

constexpr int requestTimeoutMs = 60'000;
constexpr int openAiMinimumTokens = 4000;
constexpr int anthropicTokens = 16000;
constexpr qsizetype errorBodyPrefixBytes = 300;

// The real services; nothing else in the application names a host.
QString productionBase(Provider provider) {
    switch (provider) {
    case Provider::openai:
        return QStringLiteral("https://api.openai.com");
    case Provider::anthropic:
        return QStringLiteral("https://api.anthropic.com");
    case Provider::gemini:
        return QStringLiteral("https://generativelanguage.googleapis.com");
    case Provider::deepseek:
        return QStringLiteral("https://api.deepseek.com");
    case Provider::apple:
        break;
    }
    return {};
}

// Already percent-encoded. Every byte of the model id outside the unreserved
// set is encoded, "/" included, so the id can never change the path.
QByteArray pathFor(Provider provider, const QString& model) {
    switch (provider) {
    case Provider::openai:
        return QByteArrayLiteral("/v1/chat/completions");
    case Provider::deepseek:
        return QByteArrayLiteral("/chat/completions");
    case Provider::anthropic:
        return QByteArrayLiteral("/v1/messages");
    case Provider::gemini:
        return QByteArrayLiteral("/v1beta/models/") + QUrl::toPercentEncoding(model) +
               QByteArrayLiteral(":generateContent");
    case Provider::apple:
        break;
    }
    return {};
}

QJsonObject textPart(const QString& text) {
    return QJsonObject{{QStringLiteral("text"), text}};
}

QJsonArray chatMessages(const QString& system, const QString& prompt) {
    return QJsonArray{
        QJsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                    {QStringLiteral("content"), system}},
        QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                    {QStringLiteral("content"), prompt}},
    };
}

QJsonObject bodyFor(Provider provider, const QString& model, const QString& system,
                    const QString& prompt, int maxTokens) {
    switch (provider) {
    case Provider::openai:
        return {
            {QStringLiteral("model"), model},
            {QStringLiteral("messages"), chatMessages(system, prompt)},
            {QStringLiteral("max_completion_tokens"), std::max(maxTokens, openAiMinimumTokens)}};
    case Provider::deepseek:
        return {{QStringLiteral("model"), model},
                {QStringLiteral("messages"), chatMessages(system, prompt)},
                {QStringLiteral("max_tokens"), maxTokens}};
    case Provider::anthropic:
        return {{QStringLiteral("model"), model},
                {QStringLiteral("max_tokens"), anthropicTokens},
                {QStringLiteral("system"), system},
                {QStringLiteral("messages"),
                 QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                        {QStringLiteral("content"), prompt}}}},
                {QStringLiteral("output_config"),
                 QJsonObject{{QStringLiteral("effort"), QStringLiteral("low")}}},
                {QStringLiteral("fallbacks"), QStringLiteral("default")}};
    case Provider::gemini:
        return {{QStringLiteral("systemInstruction"),
                 QJsonObject{{QStringLiteral("parts"), QJsonArray{textPart(system)}}}},
                {QStringLiteral("contents"),
                 QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                        {QStringLiteral("parts"), QJsonArray{textPart(prompt)}}}}}};
    case Provider::apple:
        break;
    }
    return {};
}

QNetworkRequest requestFor(Provider provider, const QUrl& baseUrl, const QString& model,
                           const QString& key) {
    QString base =
        baseUrl.isEmpty() ? productionBase(provider) : baseUrl.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QNetworkRequest request(
        QUrl(base + QString::fromLatin1(pathFor(provider, model)), QUrl::StrictMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(requestTimeoutMs);
    // The key travels in a header; a redirect must not carry it to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);

    const QByteArray keyBytes = key.toUtf8();
    switch (provider) {
    case Provider::openai:
    case Provider::deepseek:
        request.setRawHeader(QByteArrayLiteral("Authorization"),
                             QByteArrayLiteral("Bearer ") + keyBytes);
        break;
    case Provider::anthropic:
        request.setRawHeader(QByteArrayLiteral("x-api-key"), keyBytes);
        request.setRawHeader(QByteArrayLiteral("anthropic-version"),
                             QByteArrayLiteral("2023-06-01"));
        request.setRawHeader(QByteArrayLiteral("anthropic-beta"),
                             QByteArrayLiteral("server-side-fallback-2026-07-01"));
        break;
    case Provider::gemini:
        request.setRawHeader(QByteArrayLiteral("x-goog-api-key"), keyBytes);
        break;
    case Provider::apple:
        break;
    }
    return request;
}

// The texts of the objects in `list` whose "text" is a string, joined.
QString joinedTexts(const QJsonArray& list, bool onlyTextType) {
    QString joined;
    for (const QJsonValue& element : list) {
        const QJsonObject part = element.toObject();
        if (onlyTextType && part.value(QLatin1String("type")) != QLatin1String("text"))
            continue;
        const QJsonValue text = part.value(QLatin1String("text"));
        if (text.isString())
            joined += text.toString();
    }
    return joined;
}

// Members that are missing or of another type count as missing.
std::optional<QString> answerText(Provider provider, const QJsonObject& root) {
    switch (provider) {
    case Provider::openai:
    case Provider::deepseek: {
        const QJsonArray choices = root.value(QLatin1String("choices")).toArray();
        if (choices.isEmpty())
            return std::nullopt;
        const QJsonValue content = choices.first()
                                       .toObject()
                                       .value(QLatin1String("message"))
                                       .toObject()
                                       .value(QLatin1String("content"));
        if (!content.isString())
            return std::nullopt;
        return content.toString();
    }
    case Provider::anthropic:
        return joinedTexts(root.value(QLatin1String("content")).toArray(), true);
    case Provider::gemini: {
        const QJsonArray candidates = root.value(QLatin1String("candidates")).toArray();
        if (candidates.isEmpty())
            return QString();
        return joinedTexts(candidates.first()
                               .toObject()
                               .value(QLatin1String("content"))
                               .toObject()
                               .value(QLatin1String("parts"))
                               .toArray(),
                           false);
    }
    case Provider::apple:
        break;
    }
    return std::nullopt;
}

// A service may echo what it was sent; the key must never reach a user text.
QString withoutKey(QString message, const QString& key) {
    if (!key.isEmpty())
        message.replace(key, QStringLiteral("…"));
    return message;
}

// Connection, time-out, TLS and proxy failures: the codes below
// ContentAccessDenied; from there on they stand for HTTP statuses and
// protocol faults.
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Whether the whole body arrived. The network layer may take a connection
// that closes early for the end of the answer, so the body is also measured
// against its declared length (dropped when the layer decompresses it).
bool arrivedWhole(const QNetworkReply& reply, const QByteArray& body) {
    if (isTransportError(reply.error()))
        return false;
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return !length.isValid() || body.size() >= length.toLongLong();
}

// The transport failure of an answer that did not arrive whole: the network
// layer's own, or the one it reports for a connection closed early when it
// reported none.
NetworkError failedInTransit(const QNetworkReply& reply) {
    if (isTransportError(reply.error()))
        return NetworkError(reply.error(), reply.errorString());
    return NetworkError(QNetworkReply::RemoteHostClosedError,
                        QCoreApplication::translate("QHttp", "Connection closed"));
}

// The network layer holds back a 401 or 407 until the whole answer is in, to
// answer its challenge; cut short, it may report it with no status at all.
// Such an answer is therefore a transport failure whether its status came
// through or not, so the outcome never depends on timing.
bool statusHiddenWhenCutShort(int code) {
    return code == 401 || code == 407;
}

// What a successful answer's body holds. The JSON reader takes only an
// object or a list as a whole document; any other JSON value (a text, a
// number, null) is read as an empty object, found by reading it as the one
// element of a list.
QJsonObject answerObject(const QByteArray& body) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError)
        return document.isObject() ? document.object() : QJsonObject();
    QJsonParseError valueError;
    const QJsonDocument value = QJsonDocument::fromJson('[' + body + ']', &valueError);
    if (valueError.error == QJsonParseError::NoError && value.array().size() == 1)
        return {};
    throw JsonError(QStringLiteral("The service's answer is not valid JSON (") +
                    parseError.errorString() + QStringLiteral(")."));
}

// The key is read by a background job: a locked keyring may ask for its
// password, and the caller's thread (the main one) must not wait for that.
QCoro::Task<QString> send(Provider provider, QUrl baseUrl, std::shared_ptr<const KeyStore> keys,
                          QString model, QString system, QString prompt, int maxTokens) {
    if (!isCloud(provider))
        throw CloudError::noKey();
    const std::optional<QString> key = co_await loadInBackground(std::move(keys), provider);
    if (!key)
        throw CloudError::noKey();

    const QNetworkRequest request = requestFor(provider, baseUrl, model, *key);
    const QByteArray body = QJsonDocument(bodyFor(provider, model, system, prompt, maxTokens))
                                .toJson(QJsonDocument::Compact);

    // The coroutine resumes inside the reply's finished signal, so the reply
    // and its manager (its parent) are deleted later, not on the way out.
    const LaterPtr<QNetworkAccessManager> manager(new QNetworkAccessManager);
    QNetworkReply* reply = manager->post(request, body);
    co_await reply;

    // Decided by what arrived, not by which error the network layer chose to
    // report: a status that came through decides, however the body ended.
    const QByteArray data = reply->readAll();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (reply->error() != QNetworkReply::NoError)
            throw NetworkError(reply->error(), reply->errorString());
        throw CloudError::http(0, withoutKey(errorMessage(data), *key));
    }
    const int code = status.toInt();
    const bool success = code >= 200 && code <= 299;
    if ((success || statusHiddenWhenCutShort(code)) && !arrivedWhole(*reply, data))
        throw failedInTransit(*reply);
    if (!success)
        throw CloudError::http(code, withoutKey(errorMessage(data), *key));
    if (reply->error() != QNetworkReply::NoError)
        throw NetworkError(reply->error(), reply->errorString());

    const QJsonObject root = answerObject(data);
    if (provider == Provider::anthropic &&
        root.value(QLatin1String("stop_reason")) == QLatin1String("refusal"))
        throw CloudError::refused();

    const QString text = answerText(provider, root).value_or(QString()).trimmed();
    if (text.isEmpty())
        throw CloudError::empty();
    co_return text;
}

} // namespace

QString errorMessage(const QByteArray& body) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError && document.isObject()) {
        const QJsonObject root = document.object();
        const QJsonValue nested =
            root.value(QLatin1String("error")).toObject().value(QLatin1String("message"));
        if (nested.isString())
            return nested.toString();
        const QJsonValue top = root.value(QLatin1String("message"));
        if (top.isString())
            return top.toString();
    }
    return QString::fromUtf8(body.left(errorBodyPrefixBytes));
}

Client::Client() : m_keys(std::make_shared<SecretKeyStore>()) {}

Client::Client(std::shared_ptr<const KeyStore> keys, QUrl baseUrl)
    : m_keys(std::move(keys)), m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<QString> Client::complete(Provider provider, QString model, QString system,
                                      QString prompt, int maxTokens) const {
    // Everything the request needs is copied into it, so the client may go
    // away while the answer is awaited.
    return send(provider, m_baseUrl, m_keys, std::move(model), std::move(system), std::move(prompt),
                maxTokens);
}

QCoro::Task<QString> complete(Provider provider, QString model, QString system, QString prompt,
                              int maxTokens) {
    return Client().complete(provider, std::move(model), std::move(system), std::move(prompt),
                             maxTokens);
}

} // namespace morvaint::Cloud

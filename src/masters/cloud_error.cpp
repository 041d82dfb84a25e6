/*
 * Builds the exceptions a cloud request can end with and turns them into user text. Each
 * constructor prepares the UTF-8 form of its description, which what() later returns as a plain
 * pointer. The free errorDescription() goes the other way, from a caught std::exception back to
 * the QString.
 */
#include "masters/cloud_error.h"

#include <utility>

#include <QTextBoundaryFinder>

namespace morvaint {

namespace {

constexpr int messageGraphemeLimit = 200;

// The first `limit` user-perceived characters, so a cut never splits an
// emoji or a letter from its accents.
QString firstGraphemes(const QString& text, int limit) {
    // The finder starts at position 0, so the first boundary it reports is the end of the first
    // character. With limit 2, "abc" gives boundaries 1 and 2 and returns "ab".
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        if (++count == limit)
            return text.left(finder.position());
    }
    // Reached when the text has fewer than `limit` characters, empty text included.
    return text;
}

} // namespace

CloudError::CloudError(Kind kind, int code, QString message)
    : m_kind(kind), m_code(code), m_message(std::move(message)) {
    // Must come after the members above are set, because errorDescription() reads them. Storing
    // the bytes keeps the pointer from what() valid as long as the object lives.
    m_what = errorDescription().toUtf8();
}

CloudError CloudError::http(int code, QString message) {
    return CloudError(Kind::http, code, std::move(message));
}

CloudError CloudError::noKey() {
    return CloudError(Kind::noKey, 0, {});
}

CloudError CloudError::empty() {
    return CloudError(Kind::empty, 0, {});
}

CloudError CloudError::refused() {
    return CloudError(Kind::refused, 0, {});
}

QString CloudError::errorDescription() const {
    switch (m_kind) {
    case Kind::http:
        return QStringLiteral("The service answered ") + QString::number(m_code) +
               QStringLiteral(". ") + firstGraphemes(m_message, messageGraphemeLimit);
    case Kind::noKey:
        return QStringLiteral("No API key saved for this provider.");
    case Kind::empty:
        return QStringLiteral("The service sent an empty answer.");
    case Kind::refused:
        return QStringLiteral("The model declined to answer.");
    }
    // No enumerator gets here; the return covers a value outside the enum.
    return {};
}

const char* CloudError::what() const noexcept {
    return m_what.constData();
}

NetworkError::NetworkError(int code, QString description)
    : m_code(code), m_description(std::move(description)), m_what(m_description.toUtf8()) {}

const char* NetworkError::what() const noexcept {
    return m_what.constData();
}

JsonError::JsonError(QString description)
    : m_description(std::move(description)), m_what(m_description.toUtf8()) {}

const char* JsonError::what() const noexcept {
    return m_what.constData();
}

QString errorDescription(const std::exception& error) {
    // The pointer form of dynamic_cast yields null on a mismatch instead of throwing, so each type
    // can be tried in turn.
    if (const auto* cloud = dynamic_cast<const CloudError*>(&error))
        return cloud->errorDescription();
    if (const auto* network = dynamic_cast<const NetworkError*>(&error))
        return network->description();
    if (const auto* json = dynamic_cast<const JsonError*>(&error))
        return json->description();
    return QString::fromUtf8(error.what());
}

} // namespace morvaint

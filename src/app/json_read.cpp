/*
 * Tests the type of a JSON value before converting it, because QJsonValue's own conversions answer
 * a mismatch with a default such as an empty string, false or 0. A missing key arrives as an
 * undefined value and fails the same test.
 */
#include "app/json_read.h"

#include <cmath>
#include <limits>

#include <QJsonDocument>

namespace morvaint::json {

std::optional<QJsonObject> parseObject(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QString> string(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> boolean(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<double> number(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

std::optional<int> integer(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // 3.0 passes as 3, and 3.5 is refused. The range is tested before the cast, since casting a
    // double that does not fit an int is undefined behaviour.
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<int> integer(const QJsonObject& object, QLatin1StringView key) {
    return integer(object.value(key));
}

} // namespace morvaint::json

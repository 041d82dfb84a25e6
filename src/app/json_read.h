#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace morvaint::json {

// Strict readers shared by the stored records: each gives nothing when the key
// is missing or holds another JSON type, so a record is either read whole or
// not at all.

// The object of a whole JSON document; nothing for malformed text or any
// other top-level value.
[[nodiscard]] std::optional<QJsonObject> parseObject(const QByteArray& bytes);

[[nodiscard]] std::optional<QString> string(const QJsonObject& object, QLatin1StringView key);
[[nodiscard]] std::optional<bool> boolean(const QJsonObject& object, QLatin1StringView key);
[[nodiscard]] std::optional<double> number(const QJsonObject& object, QLatin1StringView key);
// A JSON number with no fraction that fits an int.
[[nodiscard]] std::optional<int> integer(const QJsonValue& value);
[[nodiscard]] std::optional<int> integer(const QJsonObject& object, QLatin1StringView key);

} // namespace morvaint::json

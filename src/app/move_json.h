#pragma once

#include <optional>

#include <QJsonObject>
#include <QJsonValue>

#include "chess/move.h"

namespace morvaint {

// The JSON form of a move: {"from": 12, "to": 28} plus "promotion" (the
// kind's raw number) only when there is one. Reading ignores other keys.
[[nodiscard]] QJsonObject moveToJson(const Move& move);
// Nothing unless "from" and "to" are squares 0 to 63 and a present
// "promotion" is a piece kind; a null "promotion" counts as missing.
[[nodiscard]] std::optional<Move> moveFromJson(const QJsonValue& value);

} // namespace morvaint

/*
 * Writes a move as a small JSON object and reads one back, refusing the whole move when one part
 * is unusable. Reading checks the squares first, then a promotion if one is present.
 */
#include "app/move_json.h"

#include "app/json_read.h"

namespace morvaint {

QJsonObject moveToJson(const Move& move) {
    QJsonObject object{{QStringLiteral("from"), move.from}, {QStringLiteral("to"), move.to}};
    if (move.promotion)
        object.insert(QStringLiteral("promotion"), rawValue(*move.promotion));
    return object;
}

std::optional<Move> moveFromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto from = json::integer(object, QLatin1StringView("from"));
    const auto to = json::integer(object, QLatin1StringView("to"));
    // Squares index the board, so anything off it is refused here.
    const auto onBoard = [](const std::optional<int>& square) {
        return square && *square >= 0 && *square < 64;
    };
    // A move from 12 to 64 is refused, since 63 is the last square.
    if (!onBoard(from) || !onBoard(to))
        return std::nullopt;
    Move move{*from, *to, std::nullopt};
    const QJsonValue promotion = object.value(QLatin1StringView("promotion"));
    if (!promotion.isUndefined() && !promotion.isNull()) {
        const auto raw = json::integer(promotion);
        // Two things can fail here, a value that is no whole number and a number that names no
        // piece kind; both leave kind empty.
        const auto kind = raw ? pieceKindFromRawValue(*raw) : std::nullopt;
        if (!kind)
            return std::nullopt;
        move.promotion = *kind;
    }
    return move;
}

} // namespace morvaint

/*
 * Turns a game record into its JSON object and back, with readUuid and the shared strict readers
 * as gates. Reading gathers the required fields before it builds anything, so a damaged entry
 * yields nothing instead of a half-filled record. Both directions shift the date by the same
 * reference, so a date survives the round trip to the millisecond.
 */
#include "app/game_record.h"

#include <cmath>

#include "app/json_read.h"

namespace morvaint {

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since the Unix epoch.
constexpr qint64 referenceMSecs = 978'307'200'000;

// The canonical form is exactly 36 characters; QUuid would also take braces.
std::optional<QUuid> readUuid(const QString& text) {
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    // QUuid reports unreadable text as the null id, so only the text itself tells a failed parse
    // from a genuine null id.
    if (id.isNull() && text != QLatin1StringView("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

} // namespace

std::optional<QJsonObject> GameRecord::toJson() const {
    if (!date.isValid())
        return std::nullopt;
    // A game that ended 1.5 seconds after the reference is stored as 1.5; an earlier date becomes
    // a negative number.
    QJsonObject object{
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("date"),
         static_cast<double>(date.toMSecsSinceEpoch() - referenceMSecs) / 1000.0},
        {QStringLiteral("opponent"), opponent},
        {QStringLiteral("userWhite"), userWhite},
        {QStringLiteral("outcome"), outcome},
        {QStringLiteral("summary"), summary},
        {QStringLiteral("pgn"), pgn},
    };
    if (trialStage)
        object.insert(QStringLiteral("trialStage"), *trialStage);
    return object;
}

std::optional<GameRecord> GameRecord::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto idText = json::string(object, QLatin1StringView("id"));
    const auto seconds = json::number(object, QLatin1StringView("date"));
    const auto opponent = json::string(object, QLatin1StringView("opponent"));
    const auto userWhite = json::boolean(object, QLatin1StringView("userWhite"));
    const auto outcome = json::string(object, QLatin1StringView("outcome"));
    const auto summary = json::string(object, QLatin1StringView("summary"));
    const auto pgn = json::string(object, QLatin1StringView("pgn"));
    if (!idText || !seconds || !opponent || !userWhite || !outcome || !summary || !pgn)
        return std::nullopt;
    const auto id = readUuid(*idText);
    // Keep the milliseconds well inside what QDateTime can hold.
    if (!id || !std::isfinite(*seconds) || std::abs(*seconds) > 9.0e12)
        return std::nullopt;

    GameRecord record;
    record.id = *id;
    // Rounded, not cut: 1.005 * 1000 falls just below 1005 as a double and would lose a
    // millisecond. At the limit of 9.0e12 seconds the product is 9.0e15, well within qint64.
    record.date = QDateTime::fromMSecsSinceEpoch(
        referenceMSecs + static_cast<qint64>(std::llround(*seconds * 1000.0)), Qt::UTC);
    record.opponent = *opponent;
    record.userWhite = *userWhite;
    record.outcome = *outcome;
    record.summary = *summary;
    record.pgn = *pgn;
    // An explicit null reads as absent, like a missing key.
    const QJsonValue stage = object.value(QLatin1StringView("trialStage"));
    if (!stage.isUndefined() && !stage.isNull()) {
        // A stage that is present must be a whole number; 2.5 or a text refuses the entire record.
        const auto stageId = json::integer(stage);
        if (!stageId)
            return std::nullopt;
        record.trialStage = *stageId;
    }
    return record;
}

} // namespace morvaint

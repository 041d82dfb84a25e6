/*
 * Converts the whole progress to compact JSON bytes and back. Encoding goes through toJson,
 * decoding through parseObject and fromJson, with small helpers for lists and sets. Both
 * directions are all or nothing: one value without a stored form stops the writing, and one wrong
 * member stops the reading, so a caller never gets part of a progress.
 */
#include "app/progress.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>

#include "app/json_read.h"

namespace morvaint {

namespace {

QJsonArray toArray(const std::set<QString>& set) {
    QJsonArray array;
    // A std::set is walked in sorted order, so equal sets give equal arrays whatever the order of
    // insertion.
    for (const QString& member : set)
        array.append(member);
    return array;
}

std::optional<QJsonArray> array(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

std::optional<QStringList> stringList(const QJsonObject& object, QLatin1StringView key) {
    const auto values = array(object, key);
    if (!values)
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& value : *values) {
        // One member of another type refuses the list; skipping it would lose data unnoticed at
        // the next save.
        if (!value.isString())
            return std::nullopt;
        list.append(value.toString());
    }
    return list;
}

std::optional<std::set<QString>> stringSet(const QJsonObject& object, QLatin1StringView key) {
    const auto list = stringList(object, key);
    if (!list)
        return std::nullopt;
    // Repeated texts in the stored array collapse into one member.
    return std::set<QString>(list->begin(), list->end());
}

} // namespace

std::optional<QJsonObject> Progress::toJson() const {
    // JSON has no infinity or NaN; Qt would write null, which fromJson then refuses as a number.
    if (!std::isfinite(meditationSeconds))
        return std::nullopt;
    QJsonArray trials;
    for (int id : trialsWon)
        trials.append(id);
    QJsonArray records;
    for (const GameRecord& game : games) {
        const auto record = game.toJson();
        // Leaving the game out instead would drop it from the stored history with no sign of
        // failure.
        if (!record)
            return std::nullopt;
        records.append(*record);
    }
    return QJsonObject{
        {QStringLiteral("completedLessons"), toArray(completedLessons)},
        {QStringLiteral("solvedExercises"), toArray(solvedExercises)},
        {QStringLiteral("trialsWon"), trials},
        {QStringLiteral("games"), records},
        {QStringLiteral("meditationSeconds"), meditationSeconds},
        {QStringLiteral("meditationSessions"), meditationSessions},
        {QStringLiteral("puzzleStreakDays"), QJsonArray::fromStringList(puzzleStreakDays)},
    };
}

std::optional<Progress> Progress::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // Lessons, exercises and days are not const, because their contents are moved into the result
    // below.
    auto lessons = stringSet(object, QLatin1StringView("completedLessons"));
    auto exercises = stringSet(object, QLatin1StringView("solvedExercises"));
    const auto trials = array(object, QLatin1StringView("trialsWon"));
    const auto records = array(object, QLatin1StringView("games"));
    const auto seconds = json::number(object, QLatin1StringView("meditationSeconds"));
    const auto sessions = json::integer(object, QLatin1StringView("meditationSessions"));
    auto days = stringList(object, QLatin1StringView("puzzleStreakDays"));
    if (!lessons || !exercises || !trials || !records || !seconds || !sessions || !days)
        return std::nullopt;

    Progress progress;
    progress.completedLessons = std::move(*lessons);
    progress.solvedExercises = std::move(*exercises);
    for (const QJsonValue& member : *trials) {
        const auto id = json::integer(member);
        if (!id)
            return std::nullopt;
        progress.trialsWon.insert(*id);
    }
    // Appending keeps the stored order, so the newest game stays first.
    for (const QJsonValue& member : *records) {
        auto record = GameRecord::fromJson(member);
        if (!record)
            return std::nullopt;
        progress.games.append(std::move(*record));
    }
    progress.meditationSeconds = *seconds;
    progress.meditationSessions = *sessions;
    progress.puzzleStreakDays = std::move(*days);
    return progress;
}

std::optional<QByteArray> Progress::encode() const {
    const auto object = toJson();
    if (!object)
        return std::nullopt;
    return QJsonDocument(*object).toJson(QJsonDocument::Compact);
}

std::optional<Progress> Progress::decode(const QByteArray& bytes) {
    const auto object = json::parseObject(bytes);
    // Malformed bytes, a top-level value that is no object and a field that fails its check all
    // end in the same empty result.
    return object ? fromJson(*object) : std::nullopt;
}

} // namespace morvaint

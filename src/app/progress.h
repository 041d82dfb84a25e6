#pragma once

#include <optional>
#include <set>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/game_record.h"

namespace morvaint {

// What the learner has done, kept between runs. A plain value that the
// application model replaces as a whole or changes in place and then saves;
// every default is empty. Sets are ordered so the stored JSON is stable.
struct Progress {
    std::set<QString> completedLessons; // lesson ids, "3.1"
    std::set<QString> solvedExercises;  // exercise ids, "3.1a"
    std::set<int> trialsWon;            // stage ids
    QList<GameRecord> games;            // newest first, at most 100
    double meditationSeconds = 0.0;
    int meditationSessions = 0;
    QStringList puzzleStreakDays; // "yyyy-MM-dd", in the order first seen, each once

    bool operator==(const Progress&) const = default;

    // Nothing when a value has no JSON form (a game without a valid date, a
    // non-finite number of seconds).
    [[nodiscard]] std::optional<QJsonObject> toJson() const;
    // Strict: all seven keys with their JSON types, every game record readable.
    [[nodiscard]] static std::optional<Progress> fromJson(const QJsonValue& value);

    // The stored bytes: compact UTF-8 JSON.
    [[nodiscard]] std::optional<QByteArray> encode() const;
    [[nodiscard]] static std::optional<Progress> decode(const QByteArray& bytes);
};

} // namespace morvaint

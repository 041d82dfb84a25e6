#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace morvaint {

// One finished game as the history keeps it. A plain value: the PGN text is
// the game itself, the other fields are what the history list shows without
// reading it.
struct GameRecord {
    QUuid id = QUuid::createUuid();
    // When the game ended. Defaults to the moment the record is made, since an
    // invalid date has no stored form and would keep the progress from saving.
    QDateTime date = QDateTime::currentDateTimeUtc();
    QString opponent;
    bool userWhite = true;
    QString outcome; // "win", "loss" or "draw", from the user's side
    QString summary;
    QString pgn;
    std::optional<int> trialStage; // the stage id when this was its trial game

    bool operator==(const GameRecord&) const = default;

    // The stored form: keys are the field names, `date` is seconds since
    // 2001-01-01 00:00:00 UTC, `id` is upper-case UUID text, `trialStage` is
    // left out when absent. Nothing when the record cannot be written.
    [[nodiscard]] std::optional<QJsonObject> toJson() const;
    // Every key but `trialStage` must be present with its JSON type.
    [[nodiscard]] static std::optional<GameRecord> fromJson(const QJsonValue& value);
};

} // namespace morvaint

#pragma once

#include <map>
#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "masters/provider.h"

namespace morvaint {

// The user's choices, kept between runs. A plain value with the defaults of a
// first start; the application model replaces it or changes a field in place
// and saves.
struct Settings {
    QString boardTheme = QStringLiteral("forest");
    bool sound = true;
    bool haptics = true;
    bool coordinates = true;
    bool legalDots = true;
    bool autoQueen = false;
    bool mindfulPause = false;
    bool showEvaluation = false;
    Provider master = Provider::apple;
    bool masterPlaysMoves = true;
    bool chatty = true;
    std::map<QString, QString> models; // model id by provider raw value
    int lastLevel = 2;
    int lastColour = 0; // 0 White, 1 Random, 2 Black

    bool operator==(const Settings&) const = default;

    // The user's model id for the provider without surrounding tabs and
    // spaces, or the provider's built-in model when that leaves nothing.
    [[nodiscard]] QString model(Provider provider) const;
    [[nodiscard]] static QString defaultModel(Provider provider);

    [[nodiscard]] QJsonObject toJson() const;
    // Strict: all fourteen keys with their JSON types and a known master.
    [[nodiscard]] static std::optional<Settings> fromJson(const QJsonValue& value);

    // The stored bytes: compact UTF-8 JSON.
    [[nodiscard]] std::optional<QByteArray> encode() const;
    [[nodiscard]] static std::optional<Settings> decode(const QByteArray& bytes);
};

} // namespace morvaint

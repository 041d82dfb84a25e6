#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringView>

namespace morvaint {

// The voices the master can speak through: the on-device model or one of the
// four cloud chat services. The raw values are what stored settings hold, so
// the on-device case keeps "apple" even though its texts name this computer.
// Declaration order is the order of every list and picker.
enum class Provider { apple, openai, anthropic, gemini, deepseek };

// Every provider in list order.
[[nodiscard]] constexpr std::array<Provider, 5> allProviders() {
    return {Provider::apple, Provider::openai, Provider::anthropic, Provider::gemini,
            Provider::deepseek};
}

[[nodiscard]] QString rawValue(Provider provider);
// The display name that every message and row uses for the master's voice.
[[nodiscard]] QString name(Provider provider);
// The maker line of settings and picker rows.
[[nodiscard]] QString vendor(Provider provider);
// The symbol name shown beside the provider (mapped to an icon by the UI).
[[nodiscard]] QString symbol(Provider provider);
// Only cloud providers have a key, a model id and a request format.
[[nodiscard]] bool isCloud(Provider provider);

// The provider for one of the five raw values, matched exactly; else none.
[[nodiscard]] std::optional<Provider> providerFromRawValue(QStringView raw);

} // namespace morvaint

/*
 * Maps each provider to its fixed texts through one table, and finds a provider again from its raw
 * value by searching that same table.
 */
#include "masters/provider.h"

namespace morvaint {

namespace {

struct ProviderTexts {
    const char* raw;
    const char* name;
    const char* vendor;
    const char* symbol;
};

// Indexed by the enumeration's order.
constexpr std::array<ProviderTexts, 5> providerTexts{{
    {"apple", "On-device model", "On this computer", "apple.intelligence"},
    {"openai", "ChatGPT", "OpenAI", "bubble.left.and.text.bubble.right"},
    {"anthropic", "Claude", "Anthropic", "asterisk"},
    {"gemini", "Gemini", "Google", "sparkle"},
    {"deepseek", "DeepSeek", "DeepSeek", "water.waves"},
}};

// The enumerator's value is the index and is not range-checked, so the enumeration and the table
// must keep the same order and length.
const ProviderTexts& textsOf(Provider provider) {
    return providerTexts[static_cast<std::size_t>(provider)];
}

} // namespace

QString rawValue(Provider provider) {
    return QString::fromLatin1(textsOf(provider).raw);
}

QString name(Provider provider) {
    return QString::fromLatin1(textsOf(provider).name);
}

QString vendor(Provider provider) {
    return QString::fromLatin1(textsOf(provider).vendor);
}

QString symbol(Provider provider) {
    return QString::fromLatin1(textsOf(provider).symbol);
}

bool isCloud(Provider provider) {
    return provider != Provider::apple;
}

// The comparison is case-sensitive: "openai" is found, while "OpenAI" or an empty string gives
// none.
std::optional<Provider> providerFromRawValue(QStringView raw) {
    for (const Provider provider : allProviders()) {
        if (raw == QLatin1String(textsOf(provider).raw))
            return provider;
    }
    return std::nullopt;
}

} // namespace morvaint

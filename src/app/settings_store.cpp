#include "app/settings_store.h"

namespace morvaint {

QSettingsStore::QSettingsStore() = default;

QSettingsStore::QSettingsStore(const QString& iniPath)
    : m_settings(iniPath, QSettings::IniFormat) {}

std::optional<QByteArray> QSettingsStore::value(const QString& key) const {
    const QVariant stored = m_settings.value(key);
    if (!stored.isValid())
        return std::nullopt;
    return stored.toByteArray();
}

void QSettingsStore::setValue(const QString& key, const QByteArray& bytes) {
    m_settings.setValue(key, bytes);
    // Written through now: nothing is left to be saved at quit.
    m_settings.sync();
}

} // namespace morvaint

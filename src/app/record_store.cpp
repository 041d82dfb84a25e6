#include "app/record_store.h"

namespace morvaint {

RecordStore::RecordStore(std::unique_ptr<SettingsStore> backend, Clock clock)
    : m_backend(std::move(backend)), m_clock(std::move(clock)) {}

template <typename Record> Record RecordStore::load(const QString& key) {
    const auto bytes = m_backend->value(key);
    if (!bytes)
        return Record{};
    if (auto record = Record::decode(*bytes))
        return std::move(*record);
    m_unreadable[key] = *bytes;
    return Record{};
}

Progress RecordStore::loadProgress() {
    return load<Progress>(progressKey);
}

Settings RecordStore::loadSettings() {
    return load<Settings>(settingsKey);
}

void RecordStore::save(const Progress& progress, const Settings& settings) {
    write(progressKey, progress.encode());
    write(settingsKey, settings.encode());
}

QString RecordStore::backupKeyPrefix(const QString& key) {
    return key + QStringLiteral(".unreadable.");
}

void RecordStore::write(const QString& key, const std::optional<QByteArray>& bytes) {
    if (!bytes)
        return;
    if (const auto pending = m_unreadable.find(key); pending != m_unreadable.end()) {
        const QString stamp =
            m_clock().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss.zzz'Z'"));
        QString backupKey = backupKeyPrefix(key) + stamp;
        for (int n = 2; m_backend->value(backupKey); ++n)
            backupKey = backupKeyPrefix(key) + stamp + QLatin1Char('-') + QString::number(n);
        m_backend->setValue(backupKey, pending->second);
        m_unreadable.erase(pending);
    }
    m_backend->setValue(key, *bytes);
}

} // namespace morvaint

/*
 * Loads and saves the two records through a settings backend, and copies an entry aside before
 * replacing it when it could not be read or a backup was asked for. Until then the old bytes wait
 * in m_pendingAside; the next write to the same key makes the copy ahead of the new value. If the
 * copy fails, that write stops, the old entry stays and a later save tries again.
 */
#include "app/record_store.h"

#include <tuple>

#include <QRegularExpression>

namespace morvaint {

RecordStore::RecordStore(std::unique_ptr<SettingsStore> backend, Clock clock)
    : m_backend(std::move(backend)), m_clock(std::move(clock)) {}

template <typename Record> Record RecordStore::load(const QString& key) {
    const auto bytes = m_backend->value(key);
    if (!bytes)
        return Record{};
    if (auto record = Record::decode(*bytes))
        return std::move(*record);
    // The caller goes on with an empty record, which the next save would write over these bytes.
    m_pendingAside[key] = {unreadable, *bytes, QString()};
    return Record{};
}

Progress RecordStore::loadProgress() {
    return load<Progress>(progressKey);
}

Settings RecordStore::loadSettings() {
    return load<Settings>(settingsKey);
}

void RecordStore::backUpProgressBeforeNextSave(const QString& why) {
    // An unreadable entry is already waiting to be copied aside.
    if (m_pendingAside.contains(progressKey))
        return;
    if (const auto bytes = m_backend->value(progressKey))
        m_pendingAside[progressKey] = {why, *bytes, QString()};
}

WriteFailure RecordStore::save(const Progress& progress, const Settings& settings) {
    // Both writes are attempted even if the first fails, so a refused progress does not hold back
    // the settings.
    const WriteFailure progressFailure = write(progressKey, progress.encode());
    const WriteFailure settingsFailure = write(settingsKey, settings.encode());
    return progressFailure ? progressFailure : settingsFailure;
}

QString RecordStore::backupKeyPrefix(const QString& key, const QString& why) {
    return key + QLatin1Char('.') + why + QLatin1Char('.');
}

WriteFailure RecordStore::write(const QString& key, const std::optional<QByteArray>& bytes) {
    if (!bytes)
        return QStringLiteral("it holds a value that cannot be stored");
    if (const WriteFailure failure = setAside(key))
        return failure;
    return m_backend->setValue(key, *bytes);
}

WriteFailure RecordStore::setAside(const QString& key) {
    const auto pending = m_pendingAside.find(key);
    if (pending == m_pendingAside.end())
        return std::nullopt;
    Aside& aside = pending->second;
    if (aside.backupKey.isEmpty()) {
        // The latest backup may already hold these bytes, and a second copy would add nothing.
        if (newestBackup(key) == aside.bytes) {
            m_pendingAside.erase(pending);
            return std::nullopt;
        }
        // Chosen once and kept, so a retry after a failed copy writes to the same key.
        aside.backupKey = unusedBackupKey(key, aside.why);
    }
    // Kept pending on failure: the entry is not replaced before it is copied.
    if (const WriteFailure failure = m_backend->setValue(aside.backupKey, aside.bytes))
        return failure;
    m_pendingAside.erase(pending);
    return std::nullopt;
}

QString RecordStore::unusedBackupKey(const QString& key, const QString& why) const {
    // Fixed-width digits in UTC make text order equal time order, which newestBackup relies on.
    const QString stamp = m_clock().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss.zzz'Z'"));
    const QString prefix = backupKeyPrefix(key, why) + stamp;
    QString backupKey = prefix;
    // A taken name gets -2, then -3; newestBackup counts the bare name as number 1.
    for (int n = 2; m_backend->value(backupKey); ++n)
        backupKey = prefix + QLatin1Char('-') + QString::number(n);
    return backupKey;
}

std::optional<QByteArray> RecordStore::newestBackup(const QString& key) const {
    const QRegularExpression backupName(
        QLatin1Char('^') + QRegularExpression::escape(key) +
        QStringLiteral(R"(\.[a-z-]+\.(\d{8}T\d{6}\.\d{3}Z)(?:-(\d+))?$)"));
    std::optional<std::tuple<QString, int, QString>> newest; // stamp, number, key
    for (const QString& candidate : m_backend->keys()) {
        const auto match = backupName.match(candidate);
        if (!match.hasMatch())
            continue;
        const int number = match.hasCaptured(2) ? match.captured(2).toInt() : 1;
        // The number is compared as an int, so with equal stamps 10 ranks above 2.
        const std::tuple<QString, int, QString> entry{match.captured(1), number, candidate};
        if (!newest || entry > *newest)
            newest = entry;
    }
    if (!newest)
        return std::nullopt;
    return m_backend->value(std::get<2>(*newest));
}

} // namespace morvaint

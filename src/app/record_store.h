#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "app/clock.h"
#include "app/progress.h"
#include "app/settings.h"
#include "app/settings_store.h"

namespace morvaint {

// Reads and writes the two stored records in a SettingsStore. Each record
// falls back to its own defaults when its entry is missing or unreadable; an
// unreadable entry is copied aside under a backup key before the first save
// replaces it, so nothing the user had is lost without a trace.
class RecordStore {
public:
    static inline const QString progressKey = QStringLiteral("vell.progress.v1");
    static inline const QString settingsKey = QStringLiteral("vell.settings.v1");

    explicit RecordStore(std::unique_ptr<SettingsStore> backend, Clock clock = systemClock());

    // Reading writes nothing back.
    [[nodiscard]] Progress loadProgress();
    [[nodiscard]] Settings loadSettings();

    // Writes the progress, then the settings, each as a whole. A record that
    // cannot be encoded is skipped and its old entry stays.
    void save(const Progress& progress, const Settings& settings);

    // The name an unreadable entry is kept under: the key, ".unreadable." and
    // the UTC time of the save that set it aside.
    [[nodiscard]] static QString backupKeyPrefix(const QString& key);

private:
    template <typename Record> Record load(const QString& key);
    void write(const QString& key, const std::optional<QByteArray>& bytes);

    std::unique_ptr<SettingsStore> m_backend;
    Clock m_clock;
    std::map<QString, QByteArray> m_unreadable; // key -> bytes not yet set aside
};

} // namespace morvaint

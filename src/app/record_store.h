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
// falls back to its own defaults when its entry is missing or unreadable.
// An entry that is about to be lost (unreadable, or replaced by the demo
// progress) is first copied aside under a backup key, and is not replaced
// until that copy is stored, so nothing the user had is lost without a trace.
class RecordStore {
public:
    static inline const QString progressKey = QStringLiteral("vell.progress.v1");
    static inline const QString settingsKey = QStringLiteral("vell.settings.v1");
    // Why an entry was copied aside; part of its backup key.
    static inline const QString unreadable = QStringLiteral("unreadable");
    static inline const QString beforeDemo = QStringLiteral("before-demo");

    explicit RecordStore(std::unique_ptr<SettingsStore> backend, Clock clock = systemClock());

    // Reading writes nothing back.
    [[nodiscard]] Progress loadProgress();
    [[nodiscard]] Settings loadSettings();

    // Has the stored progress, as it is now, copied aside by the save that
    // next replaces it. Nothing is copied when there is no stored progress
    // or when it equals the newest backup already kept.
    void backUpProgressBeforeNextSave(const QString& why);

    // Writes the progress, then the settings, each as a whole; a record that
    // fails leaves its old entry and the other is still written. Returns the
    // first failure.
    [[nodiscard]] WriteFailure save(const Progress& progress, const Settings& settings);

    // The name an entry copied aside is kept under: the key, the reason, and
    // the UTC time of the save that set it aside ("yyyyMMddTHHmmss.zzzZ"),
    // with "-2", "-3", … when that name is taken.
    [[nodiscard]] static QString backupKeyPrefix(const QString& key, const QString& why);

private:
    template <typename Record> Record load(const QString& key);
    [[nodiscard]] WriteFailure write(const QString& key, const std::optional<QByteArray>& bytes);
    [[nodiscard]] WriteFailure setAside(const QString& key);
    [[nodiscard]] QString unusedBackupKey(const QString& key, const QString& why) const;
    [[nodiscard]] std::optional<QByteArray> newestBackup(const QString& key) const;

    struct Aside {
        QString why;
        QByteArray bytes;
        QString backupKey; // chosen at the first attempt and kept for retries
    };

    std::unique_ptr<SettingsStore> m_backend;
    Clock m_clock;
    std::map<QString, Aside> m_pendingAside; // key -> stored bytes to copy before replacing
};

} // namespace morvaint

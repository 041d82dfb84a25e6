#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace morvaint {

// Why a write did not reach the store, in words that finish the sentence
// "Your progress could not be saved: …"; nothing when it did.
using WriteFailure = std::optional<QString>;

// The per-user key-value store that holds the stored records as raw bytes.
// An interface so tests can point the application model at a temporary file
// or an in-memory double instead of the user's real settings.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The bytes under `key`; nothing when there is no such entry.
    [[nodiscard]] virtual std::optional<QByteArray> value(const QString& key) const = 0;
    // Every key that holds an entry.
    [[nodiscard]] virtual QStringList keys() const = 0;
    // Replaces the entry as a whole and writes it through at once. A failed
    // write leaves the stored entry as it was (a store may still keep the
    // value and write it with a later write that succeeds).
    [[nodiscard]] virtual WriteFailure setValue(const QString& key, const QByteArray& bytes) = 0;
};

// The real store: QSettings in the native format under the application's
// organisation and name (on Linux ~/.config/Morvaint/Morvaint.conf, or under
// $XDG_CONFIG_HOME), or an INI file at a given path.
class QSettingsStore final : public SettingsStore {
public:
    static inline const QString organisation = QStringLiteral("Morvaint");
    static inline const QString application = QStringLiteral("Morvaint");

    QSettingsStore();
    explicit QSettingsStore(const QString& iniPath);

    [[nodiscard]] std::optional<QByteArray> value(const QString& key) const override;
    [[nodiscard]] QStringList keys() const override;
    [[nodiscard]] WriteFailure setValue(const QString& key, const QByteArray& bytes) override;

private:
    [[nodiscard]] QString failureReason(qint64 bytesToWrite) const;

    std::function<std::unique_ptr<QSettings>()> m_open;
    // QSettings reads lazily and caches, hence mutable for const reads. Its
    // error status never clears, so it is opened afresh for the write after
    // a failed one.
    mutable std::unique_ptr<QSettings> m_settings;
    bool m_lastWriteFailed = false;
};

} // namespace morvaint

#pragma once

#include <optional>

#include <QByteArray>
#include <QSettings>
#include <QString>

namespace morvaint {

// The per-user key-value store that holds the stored records as raw bytes.
// An interface so tests can point the application model at a temporary file
// or an in-memory double instead of the user's real settings.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The bytes under `key`; nothing when there is no such entry.
    [[nodiscard]] virtual std::optional<QByteArray> value(const QString& key) const = 0;
    // Replaces the entry as a whole and writes it through at once.
    virtual void setValue(const QString& key, const QByteArray& bytes) = 0;
};

// The real store: QSettings in the native format under the application's
// organisation and name, or an INI file at a given path.
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore();
    explicit QSettingsStore(const QString& iniPath);

    [[nodiscard]] std::optional<QByteArray> value(const QString& key) const override;
    void setValue(const QString& key, const QByteArray& bytes) override;

private:
    // QSettings reads lazily and caches, hence mutable for const reads.
    mutable QSettings m_settings;
};

} // namespace morvaint

#pragma once

#include <memory>
#include <optional>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace morvaint {

// A settings file as it is on disk now. QSettings shares values that did not
// reach the file among every instance on one path in a process, so the file
// is read through a copy under another name.
class SettingsFile {
public:
    explicit SettingsFile(const QString& path) {
        const QString copy = m_dir.filePath(QStringLiteral("copy.ini"));
        if (QFile::copy(path, copy))
            m_settings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    }

    [[nodiscard]] std::optional<QByteArray> value(const QString& key) const {
        const QVariant stored = m_settings ? m_settings->value(key) : QVariant();
        if (!stored.isValid())
            return std::nullopt;
        return stored.toByteArray();
    }
    [[nodiscard]] QStringList keys() const {
        return m_settings ? m_settings->allKeys() : QStringList();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace morvaint

#pragma once

#include <map>

#include <QCoreApplication>
#include <QThread>

#include "app/settings_store.h"

namespace morvaint {

// A settings store in memory whose entries outlive it, so a test can look at
// what was written after the model is gone. Records every write and the
// thread it came from. While `refusal` holds a reason every write fails with
// it and changes nothing, like a store on a read-only disk.
struct MemoryEntries {
    std::map<QString, QByteArray> values;
    int writes = 0;
    int refusedWrites = 0;
    bool writtenOffMainThread = false;
    std::optional<QString> refusal;
};

class MemoryStore final : public SettingsStore {
public:
    explicit MemoryStore(MemoryEntries* entries) : m_entries(entries) {}

    std::optional<QByteArray> value(const QString& key) const override {
        const auto found = m_entries->values.find(key);
        if (found == m_entries->values.end())
            return std::nullopt;
        return found->second;
    }
    QStringList keys() const override {
        QStringList keys;
        for (const auto& entry : m_entries->values)
            keys.append(entry.first);
        return keys;
    }
    WriteFailure setValue(const QString& key, const QByteArray& bytes) override {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            m_entries->writtenOffMainThread = true;
        if (m_entries->refusal) {
            ++m_entries->refusedWrites;
            return m_entries->refusal;
        }
        m_entries->values[key] = bytes;
        ++m_entries->writes;
        return std::nullopt;
    }

private:
    MemoryEntries* m_entries;
};

} // namespace morvaint

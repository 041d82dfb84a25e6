#pragma once

#include <map>

#include <QCoreApplication>
#include <QThread>

#include "app/settings_store.h"

namespace morvaint {

// A settings store in memory whose entries outlive it, so a test can look at
// what was written after the model is gone. Records every write and the
// thread it came from.
struct MemoryEntries {
    std::map<QString, QByteArray> values;
    int writes = 0;
    bool writtenOffMainThread = false;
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
    void setValue(const QString& key, const QByteArray& bytes) override {
        m_entries->values[key] = bytes;
        ++m_entries->writes;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            m_entries->writtenOffMainThread = true;
    }

private:
    MemoryEntries* m_entries;
};

} // namespace morvaint

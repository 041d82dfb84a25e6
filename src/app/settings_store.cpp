/*
 * Stores raw byte records in a QSettings object and turns a failed write into a sentence the user
 * can read. Both constructors keep an opener function, so the same location can be opened again
 * later. A write goes to the QSettings object and is synced at once; the status after that sync
 * decides between success and a search for the likeliest cause.
 */
#include "app/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace morvaint {

QSettingsStore::QSettingsStore()
    : m_open([] {
          // The opener must be initialised before the settings object built from it, so the
          // declaration order of the two members matters.
          return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             organisation, application);
      }),
      m_settings(m_open()) {}

QSettingsStore::QSettingsStore(const QString& iniPath)
    : m_open([iniPath] { return std::make_unique<QSettings>(iniPath, QSettings::IniFormat); }),
      m_settings(m_open()) {}

std::optional<QByteArray> QSettingsStore::value(const QString& key) const {
    const QVariant stored = m_settings->value(key);
    // An invalid variant means there is no entry; an entry holding zero bytes still comes back as
    // an empty array.
    if (!stored.isValid())
        return std::nullopt;
    return stored.toByteArray();
}

QStringList QSettingsStore::keys() const {
    return m_settings->allKeys();
}

WriteFailure QSettingsStore::setValue(const QString& key, const QByteArray& bytes) {
    // Without this reopening, the error left by the earlier write would make a later good one look
    // failed.
    if (m_lastWriteFailed)
        m_settings = m_open();
    m_settings->setValue(key, bytes);
    // Written through now: nothing is left to be saved at quit.
    m_settings->sync();
    m_lastWriteFailed = m_settings->status() != QSettings::NoError;
    if (!m_lastWriteFailed)
        return std::nullopt;
    return failureReason(bytes.size());
}

QString QSettingsStore::failureReason(qint64 bytesToWrite) const {
    const QFileInfo file(m_settings->fileName());
    const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
    if (m_settings->status() == QSettings::FormatError)
        return QStringLiteral("the settings file %1 cannot be read").arg(path);
    if (file.exists() && !file.isWritable())
        return QStringLiteral("the settings file %1 is read-only").arg(path);
    // The file is replaced through a new file beside it, so its folder must
    // be writable too.
    const QFileInfo folder(file.absolutePath());
    if (folder.exists() && !folder.isWritable())
        return QStringLiteral("the folder %1 is read-only")
            .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    // QStorageInfo needs an existing path, so the home folder's volume is asked when the folder
    // has not been created yet.
    const QStorageInfo disk(folder.exists() ? folder.absoluteFilePath() : QDir::homePath());
    // The old file and its replacement exist side by side for a moment: a 3000-byte file and a
    // 500-byte value need about 3500 bytes free. A negative count means the space is unknown.
    if (disk.isValid() && disk.bytesAvailable() >= 0 &&
        disk.bytesAvailable() < file.size() + bytesToWrite)
        return QStringLiteral("the disk is full");
    return QStringLiteral("the settings file %1 could not be written").arg(path);
}

} // namespace morvaint

#pragma once

#include <memory>
#include <optional>

#include <set>

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "app/clock.h"
#include "app/game_record.h"
#include "app/progress.h"
#include "app/record_store.h"
#include "app/settings.h"
#include "curriculum/stage.h"
#include "masters/key_store.h"
#include "masters/provider.h"

namespace morvaint {

// The day texts of the puzzle streak: "yyyy-MM-dd" in the local time zone.
// Texts made by it are only ever compared with each other.
class DayFormatter {
public:
    [[nodiscard]] QString string(const QDateTime& time) const;
};

// The one observable model of the application: the user's settings and the
// learner's progress, saved after every change, and the questions the screens
// ask of them (open stages, stage progress, rank, streak). One instance lives
// on the main thread for the whole run and is shared by every window.
//
// `progress` and `settings` always notify and save when assigned, even with
// an equal value; `keysVersion` and `demoScreen` notify only on change. A
// progress that could not be stored is refused where it would come in, so
// one bad value never stops every later save. `saveFailure` tells the windows
// when the last save did not reach the store.
class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(morvaint::Progress progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(morvaint::Settings settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(int keysVersion READ keysVersion WRITE setKeysVersion NOTIFY keysVersionChanged)
    Q_PROPERTY(std::optional<QString> demoScreen READ demoScreen WRITE setDemoScreen NOTIFY
                   demoScreenChanged)
    Q_PROPERTY(QString saveFailure READ saveFailure NOTIFY saveFailureChanged)

public:
    // Loads the stored records and applies the launch arguments
    // ("-unlockAll", "-demoScreen <value>"); `arguments` is the whole command
    // line as QCoreApplication::arguments() gives it. `keys` must not be null.
    AppModel(std::unique_ptr<SettingsStore> store, std::shared_ptr<KeyStore> keys,
             const QStringList& arguments, Clock clock = systemClock(), QObject* parent = nullptr);

    [[nodiscard]] const Progress& progress() const { return m_progress; }
    // Refused, with nothing notified or saved, when it has no stored form
    // (a non-finite meditation total, a game without a valid date).
    void setProgress(const Progress& progress);
    [[nodiscard]] const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& settings);
    [[nodiscard]] int keysVersion() const { return m_keysVersion; }
    void setKeysVersion(int version);
    [[nodiscard]] const std::optional<QString>& demoScreen() const { return m_demoScreen; }
    void setDemoScreen(const std::optional<QString>& screen);

    // Writes both records. Called from another thread it is handed to the
    // model's own thread, the only one that writes the store.
    void save();
    // Why the last save did not reach the store, in words that finish
    // "Your progress could not be saved: …"; empty when it did. Cleared by
    // the next save that succeeds; never saved itself.
    [[nodiscard]] const QString& saveFailure() const { return m_saveFailure; }

    [[nodiscard]] bool isUnlocked(const Stage& stage) const;
    [[nodiscard]] double stageProgress(const Stage& stage) const;
    // The highest open stage.
    [[nodiscard]] const Stage& currentStage() const;
    [[nodiscard]] double overallProgress() const;
    [[nodiscard]] QString rankTitle() const;
    // Consecutive days with a solved exercise, ending today or yesterday.
    [[nodiscard]] int puzzleStreak() const;

    // An exercise was solved: counts it for the streak and completes every
    // lesson whose exercises are now all solved.
    void markSolved(const QString& exerciseId);
    // A game ended: kept first in the history (at most 100), and a won trial
    // game wins its stage's trial. A game without a valid date has no stored
    // form and is refused.
    void record(const GameRecord& game);
    // A practice sitting of `seconds` ended: adds its time and one sitting.
    // A time that is not a finite number, or that would make the total one,
    // is refused. Which sittings count is the practice screen's choice.
    void recordSitting(double seconds);

    // `apple` always, then each cloud provider with a stored key, in
    // provider order. The keyring is never asked on the main thread (it may
    // wait for a password prompt), so the list is what the model last learnt:
    // it reads the keyring in the background when it starts and each time
    // keysVersion is raised, and raises keysVersion once more when what it
    // found differs. Readers refresh when keysVersion changes.
    [[nodiscard]] QList<Provider> availableProviders() const;
    // Whether the first background reading of the keyring has ended.
    [[nodiscard]] bool providersLoaded() const { return m_providersLoaded; }
    // The keys page tells the model what it just stored or removed, so the
    // list follows at once; then keysVersion is raised.
    void noteKeyChange(Provider provider, bool hasKey);
    // The store behind availableProviders, for the page that saves keys.
    [[nodiscard]] KeyStore& keyStore() const { return *m_keys; }
    // The same store, for its background operations.
    [[nodiscard]] const std::shared_ptr<KeyStore>& sharedKeyStore() const { return m_keys; }

    [[nodiscard]] static const DayFormatter& dayFormatter();

    static constexpr int maxGames = 100;

signals:
    void progressChanged();
    void settingsChanged();
    void keysVersionChanged();
    void demoScreenChanged();
    void saveFailureChanged();

private:
    void applyLaunchArguments(const QStringList& arguments);
    [[nodiscard]] Progress demoProgress() const;
    void progressUpdated();
    QCoro::Task<> readProviders();
    void raiseKeysVersion();
    void setSaveFailure(const QString& reason);

    RecordStore m_store;
    std::shared_ptr<KeyStore> m_keys;
    Clock m_clock;
    Progress m_progress;
    Settings m_settings;
    int m_keysVersion = 0;
    std::set<Provider> m_keyed; // the cloud providers found with a key
    bool m_providersLoaded = false;
    int m_providerReadings = 0; // a reading answers only while it is the newest
    std::optional<QString> m_demoScreen;
    QString m_saveFailure;
};

} // namespace morvaint

/*
 * Keeps the learner's progress and settings in memory, answers questions about them against the
 * curriculum, and hands both to the record store after a change. Changes to progress end in
 * progressUpdated, which notifies first and then saves. Keyring readings run apart from this: a
 * coroutine gathers the cloud providers with a key and publishes the set only if no newer reading
 * has begun. Day texts from DayFormatter link solving an exercise to the streak.
 */
#include "app/app_model.h"

#include <algorithm>
#include <cmath>

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include "curriculum/curriculum.h"

namespace morvaint {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QString DayFormatter::string(const QDateTime& time) const {
    // The local calendar day decides, so 23:30 UTC already gives the next day's text in a zone two
    // hours ahead.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

const DayFormatter& AppModel::dayFormatter() {
    static const DayFormatter formatter;
    return formatter;
}

// Members are initialised in declaration order, so m_store copies the clock before m_clock moves
// it away. Declaring m_clock first would hand the store a moved-from clock.
AppModel::AppModel(std::unique_ptr<SettingsStore> store, std::shared_ptr<KeyStore> keys,
                   const QStringList& arguments, Clock clock, QObject* parent)
    : QObject(parent), m_store(std::move(store), clock), m_keys(std::move(keys)),
      m_clock(std::move(clock)) {
    Q_ASSERT(m_keys);
    m_progress = m_store.loadProgress();
    m_settings = m_store.loadSettings();
    // Both records must be loaded by now: an argument can trigger save(), which writes them
    // together and would otherwise replace the stored settings with defaults.
    applyLaunchArguments(arguments);
    readProviders();
}

void AppModel::applyLaunchArguments(const QStringList& arguments) {
    const qsizetype demo = arguments.indexOf(QStringLiteral("-demoScreen"));
    const bool isDemo = demo >= 0 && demo + 1 < arguments.size();
    // The demo progress replaces the stored one; the learner's own is kept
    // aside first, as it was stored before any argument changed it.
    if (isDemo)
        m_store.backUpProgressBeforeNextSave(RecordStore::beforeDemo);
    if (arguments.contains(QStringLiteral("-unlockAll"))) {
        m_progress.completedLessons.clear();
        for (const Stage& stage : Curriculum::stages())
            for (const Lesson& lesson : stage.lessons)
                m_progress.completedLessons.insert(qs(lesson.id));
        progressUpdated();
    }
    if (isDemo) {
        setDemoScreen(arguments.at(demo + 1));
        setProgress(demoProgress());
    }
}

Progress AppModel::demoProgress() const {
    Progress demo;
    const auto& stages = Curriculum::stages();
    for (std::size_t i = 0; i < std::min<std::size_t>(2, stages.size()); ++i) {
        for (const Lesson& lesson : stages[i].lessons) {
            demo.completedLessons.insert(qs(lesson.id));
            for (const Exercise& exercise : lesson.exercises)
                demo.solvedExercises.insert(qs(exercise.id));
        }
    }
    demo.completedLessons.insert(QStringLiteral("3.1"));
    demo.solvedExercises.insert(QStringLiteral("3.1a"));
    demo.solvedExercises.insert(QStringLiteral("3.1b"));
    demo.trialsWon = {1, 2};
    demo.meditationSeconds = 2820;
    demo.meditationSessions = 12;
    const QDateTime now = m_clock().toLocalTime();
    for (int days = 0; days <= 5; ++days)
        demo.puzzleStreakDays.append(dayFormatter().string(now.addDays(-days)));
    return demo;
}

void AppModel::setProgress(const Progress& progress) {
    if (!progress.toJson()) {
        qWarning("AppModel: refused a progress that has no stored form");
        return;
    }
    m_progress = progress;
    progressUpdated();
}

void AppModel::progressUpdated() {
    emit progressChanged();
    save();
}

void AppModel::setSettings(const Settings& settings) {
    m_settings = settings;
    emit settingsChanged();
    save();
}

void AppModel::setKeysVersion(int version) {
    if (version == m_keysVersion)
        return;
    m_keysVersion = version;
    emit keysVersionChanged();
    readProviders();
}

// Unlike setKeysVersion, this starts no reading: readProviders calls it with a fresh result, and
// reading the keyring again would be wasted.
void AppModel::raiseKeysVersion() {
    ++m_keysVersion;
    emit keysVersionChanged();
}

void AppModel::noteKeyChange(Provider provider, bool hasKey) {
    if (!isCloud(provider))
        return;
    // The set changes before the version, so a listener that asks availableProviders() on the
    // signal sees the new state. Raising the version also starts a reading that outdates one still
    // under way.
    if (hasKey)
        m_keyed.insert(provider);
    else
        m_keyed.erase(provider);
    setKeysVersion(m_keysVersion + 1);
}

QCoro::Task<> AppModel::readProviders() {
    // Each call takes the next number, and only the newest may publish. If reading 2 starts while
    // reading 1 waits, 1 ends without effect even when it finishes last.
    const int reading = ++m_providerReadings;
    // The model may be destroyed during an await, so self is checked before a member is touched
    // again. The local keys pointer keeps the store alive meanwhile.
    const QPointer<AppModel> self(this);
    const std::shared_ptr<const KeyStore> keys = m_keys;
    std::set<Provider> keyed;
    for (Provider provider : allProviders()) {
        if (!isCloud(provider))
            continue;
        const std::optional<QString> key = co_await loadInBackground(keys, provider);
        if (!self)
            co_return;
        if (key)
            keyed.insert(provider);
    }
    // A later reading, or a change the keys page reported meanwhile, knows better.
    if (reading != m_providerReadings)
        co_return;
    m_providersLoaded = true;
    if (keyed != m_keyed) {
        m_keyed = std::move(keyed);
        raiseKeysVersion();
    }
}

void AppModel::setDemoScreen(const std::optional<QString>& screen) {
    if (screen == m_demoScreen)
        return;
    m_demoScreen = screen;
    emit demoScreenChanged();
}

void AppModel::save() {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &AppModel::save, Qt::QueuedConnection);
        return;
    }
    setSaveFailure(m_store.save(m_progress, m_settings).value_or(QString()));
}

void AppModel::setSaveFailure(const QString& reason) {
    if (reason == m_saveFailure)
        return;
    m_saveFailure = reason;
    emit saveFailureChanged();
}

// Stage 3 opens once stage 2 is in trialsWon or each lesson of stage 2 is completed. A missing
// previous stage never blocks, and one without lessons counts as completed.
bool AppModel::isUnlocked(const Stage& stage) const {
    if (stage.id <= 1)
        return true;
    const auto previous = Curriculum::stage(stage.id - 1);
    if (!previous || m_progress.trialsWon.contains(previous->id))
        return true;
    return std::ranges::all_of(previous->lessons, [this](const Lesson& lesson) {
        return m_progress.completedLessons.contains(qs(lesson.id));
    });
}

// The trial counts as one more part: with 4 lessons, 3 done and the trial won, the result is 4 / 5
// = 0.8. The added 1 also keeps the divisor above zero.
double AppModel::stageProgress(const Stage& stage) const {
    const auto done = std::ranges::count_if(stage.lessons, [this](const Lesson& lesson) {
        return m_progress.completedLessons.contains(qs(lesson.id));
    });
    const int trial = m_progress.trialsWon.contains(stage.id) ? 1 : 0;
    return static_cast<double>(done + trial) / static_cast<double>(stage.lessons.size() + 1);
}

const Stage& AppModel::currentStage() const {
    const auto& stages = Curriculum::stages();
    // Searching from the end lets a later open stage win even when an earlier one is closed. The
    // fallback needs at least one stage.
    const auto open = std::find_if(stages.rbegin(), stages.rend(),
                                   [this](const Stage& stage) { return isUnlocked(stage); });
    return open != stages.rend() ? *open : stages.front();
}

double AppModel::overallProgress() const {
    const auto& stages = Curriculum::stages();
    if (stages.empty())
        return 0.0;
    double sum = 0.0;
    for (const Stage& stage : stages)
        sum += stageProgress(stage);
    return sum / static_cast<double>(stages.size());
}

QString AppModel::rankTitle() const {
    static const char* const titles[] = {
        "Beginner's mind",           "Novice of the empty board",    "Walker on the path",
        "Student of the sharp edge", "Keeper of quiet strength",     "Gardener of the whole board",
        "Still-minded calculator",   "Seeker of form and emptiness", "Morvaint master",
    };
    // The number of trials won picks the title, not which ones: none gives the first, 8 or more
    // the last of nine.
    const auto won = std::min<std::size_t>(m_progress.trialsWon.size(), std::size(titles) - 1);
    return QString::fromUtf8(titles[won]);
}

int AppModel::puzzleStreak() const {
    const auto& days = m_progress.puzzleStreakDays;
    // Steps are calendar days, not 86,400 seconds: around a daylight-saving
    // change a fixed step can skip a day or land on the same one.
    QDateTime day = m_clock().toLocalTime();
    // A streak that ended yesterday still counts until today ends.
    if (!days.contains(dayFormatter().string(day)))
        day = day.addDays(-1);
    // With the three days before today present but not today, counting starts at yesterday and
    // gives 3. Without yesterday as well, it gives 0.
    int count = 0;
    while (days.contains(dayFormatter().string(day))) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}

void AppModel::markSolved(const QString& exerciseId) {
    // Inserted before the lessons are checked, so that the last unsolved exercise can complete its
    // own lesson.
    m_progress.solvedExercises.insert(exerciseId);
    const QString today = dayFormatter().string(m_clock());
    if (!m_progress.puzzleStreakDays.contains(today))
        m_progress.puzzleStreakDays.append(today);
    for (const Stage& stage : Curriculum::stages()) {
        for (const Lesson& lesson : stage.lessons) {
            const auto solved = [this](const Exercise& e) {
                return m_progress.solvedExercises.contains(qs(e.id));
            };
            // Testing only lessons that hold this exercise keeps all_of from completing a lesson
            // without exercises.
            const bool contains = std::ranges::any_of(
                lesson.exercises, [&](const Exercise& e) { return qs(e.id) == exerciseId; });
            if (contains && std::ranges::all_of(lesson.exercises, solved))
                m_progress.completedLessons.insert(qs(lesson.id));
        }
    }
    progressUpdated();
}

void AppModel::record(const GameRecord& game) {
    if (!game.toJson()) {
        qWarning("AppModel: refused a game record that has no stored form");
        return;
    }
    // With the newest first, resize drops the oldest game. A trial won by a dropped game stays in
    // trialsWon.
    m_progress.games.prepend(game);
    if (m_progress.games.size() > maxGames)
        m_progress.games.resize(maxGames);
    if (game.outcome == QLatin1StringView("win") && game.trialStage)
        m_progress.trialsWon.insert(*game.trialStage);
    progressUpdated();
}

void AppModel::recordSitting(double seconds) {
    // Testing the total covers an infinite or NaN time as well as an overflow of two finite
    // values.
    const double total = m_progress.meditationSeconds + seconds;
    if (!std::isfinite(total)) {
        qWarning("AppModel: refused a sitting of %g seconds", seconds);
        return;
    }
    m_progress.meditationSeconds = total;
    ++m_progress.meditationSessions;
    progressUpdated();
}

QList<Provider> AppModel::availableProviders() const {
    QList<Provider> providers;
    for (Provider provider : allProviders()) {
        if (!isCloud(provider) || m_keyed.contains(provider))
            providers.append(provider);
    }
    return providers;
}

} // namespace morvaint

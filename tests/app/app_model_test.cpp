/*
 * Checks the model's rules for unlocking, streaks, history, provider keys, demo launches and
 * saving by building it on stores the test can read directly. Progress goes in through
 * setProgress, the recording calls or bytes put in the store beforehand; results are read from the
 * model, from signal spies and from the stored bytes. The clock is a callback, so dates and backup
 * names are predictable. A model works on entries, keys and a clock owned by the test, so those
 * are declared first and outlive it. Readings of the keyring and saves from another thread finish
 * through the event loop, so those tests wait with the QTRY macros.
 */
#include <atomic>
#include <limits>
#include <numeric>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "app/app_model.h"
#include "curriculum/curriculum.h"
#include "support/memory_store.h"
#include "support/settings_file.h"

using namespace morvaint;

// Lets the data tables carry a set of trial numbers as a column. The macro has to stand at global
// scope, ahead of the tables that use the type.
Q_DECLARE_METATYPE(std::set<int>)

namespace {

// Noon keeps a step of 86,400 seconds on the previous calendar day even
// across a daylight-saving change.
const QDateTime noon(QDate(2026, 12, 19), QTime(12, 0));

// Uses the model's own formatter, so the text equals what the model stores. A negative count goes
// forward: day(1) is 2026-12-18 and day(-1) is 2026-12-20.
QString day(int daysBefore) {
    return AppModel::dayFormatter().string(noon.addDays(-daysBefore));
}

// Several models can be built on one fixture, one after another, and share its entries; that is
// how the tests play a restart. The clock callback holds a pointer to the fixture, so it must stay
// where it is while a model lives.
struct Fixture {
    MemoryEntries entries;
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    // Read through the callback at the time of asking, so changing it moves the clock of a model
    // that already exists.
    QDateTime now = noon;

    // The first argument takes the place of the program name, as on a command line; options such
    // as -demoScreen come after it.
    std::unique_ptr<AppModel> model(const QStringList& arguments = {QStringLiteral("morvaint")}) {
        return std::make_unique<AppModel>(std::make_unique<MemoryStore>(&entries), keys, arguments,
                                          [this] { return now; });
    }
    // Decodes what reached the store, not what the model holds in memory. Without an entry the
    // result is empty, so comparing it with model->progress() also fails when nothing was saved.
    [[nodiscard]] std::optional<Progress> storedProgress() const {
        const auto found = entries.values.find(RecordStore::progressKey);
        if (found == entries.values.end())
            return std::nullopt;
        return Progress::decode(found->second);
    }
};

// The backups of the stored progress, oldest name first.
QStringList progressBackups(const MemoryEntries& entries) {
    // The dot after the key leaves out the progress entry itself, whose key is the bare prefix.
    QStringList keys;
    for (const auto& [key, bytes] : entries.values)
        if (key.startsWith(RecordStore::progressKey + QLatin1Char('.')))
            keys.append(key);
    return keys;
}

// Values that the demo progress does not have: it holds 95.5 seconds and 2 sittings against the
// demo's 2820 and 12, and an exercise of stage 8, which the demo does not solve. A test can
// therefore tell the two apart.
Progress someProgress() {
    Progress progress;
    progress.solvedExercises = {QStringLiteral("8.2a")};
    progress.meditationSeconds = 95.5;
    progress.meditationSessions = 2;
    return progress;
}

// A store that can be made to refuse writes and take them again: the
// in-memory double, or a real settings file whose folder is made read-only.
class LockableStore {
public:
    // The temporary folder is made for the double as well, but only the real file uses it.
    explicit LockableStore(bool realFile) : m_realFile(realFile) {}
    // Runs before the members are destroyed, so the folder is writable again when QTemporaryDir
    // comes to remove it, even if a test ended early while locked.
    ~LockableStore() { unlock(); }

    // Each call gives a new store over the same data, either m_memory or the one file, so a test
    // can put an entry in through one store and let the model load it through another. This object
    // must outlive them.
    [[nodiscard]] std::unique_ptr<SettingsStore> open() {
        if (m_realFile)
            return std::make_unique<QSettingsStore>(path());
        return std::make_unique<MemoryStore>(&m_memory);
    }
    // False when writes would succeed anyway (a user such as root).
    [[nodiscard]] bool lock() {
        if (!m_realFile) {
            m_memory.refusal = QStringLiteral("the test store refuses every write");
            return true;
        }
        // Remembered for unlock(). The owner keeps the right to read and enter the folder, so
        // stored() still works while locked, but no file can be created or replaced in it.
        m_permissions = QFile::permissions(m_dir.path());
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        return !QFileInfo(m_dir.path()).isWritable();
    }
    // Does no harm without a lock() before it or when called twice, which happens when a test
    // unlocks and the destructor follows. Permissions are put back only if lock() saved some.
    void unlock() {
        m_memory.refusal.reset();
        if (m_permissions)
            QFile::setPermissions(m_dir.path(), *m_permissions);
        m_permissions.reset();
    }
    // The exact text expected from saveFailure(). For the double it reads the refusal itself, so
    // it may be called only between lock() and unlock().
    [[nodiscard]] QString reason() const {
        return m_realFile ? QStringLiteral("the folder %1 is read-only").arg(m_dir.path())
                          : *m_memory.refusal;
    }
    // Goes round the model and the store it writes to, so it shows what is really kept. The file
    // is opened anew on each call.
    [[nodiscard]] std::optional<QByteArray> stored(const QString& key) const {
        if (m_realFile)
            return SettingsFile(path()).value(key);
        const auto found = m_memory.values.find(key);
        return found != m_memory.values.end() ? std::optional(found->second) : std::nullopt;
    }
    [[nodiscard]] QStringList backups() const {
        if (m_realFile)
            return SettingsFile(path()).keys().filter(RecordStore::progressKey + QLatin1Char('.'));
        return progressBackups(m_memory);
    }

private:
    [[nodiscard]] QString path() const { return m_dir.filePath(QStringLiteral("morvaint.conf")); }

    bool m_realFile;
    MemoryEntries m_memory;
    QTemporaryDir m_dir;
    // Holds a value only while the real folder is locked; for the double it stays empty and
    // unlock() leaves the folder alone.
    std::optional<QFileDevice::Permissions> m_permissions;
};

// Every test on a lockable store runs on both: the double in every run, the
// real file when the user cannot write to a read-only folder.
void lockableStoreRows() {
    // Called from the _data slot of each test that fetches realFile, so both tests get the same
    // two rows.
    QTest::addColumn<bool>("realFile");
    QTest::newRow("store double refusing writes") << false;
    QTest::newRow("settings file in a read-only folder") << true;
}

// The clock stands still at noon, which fixes the time in the name of a backup the model makes.
std::unique_ptr<AppModel> modelOn(LockableStore& store, const QStringList& arguments) {
    return std::make_unique<AppModel>(store.open(), std::make_shared<MemoryKeyStore>(), arguments,
                                      [] { return noon; });
}

// Stage ids start at 1 and the list at 0, so stage(1) is element 0. An id of 0 turns into a huge
// index, which at() refuses with an exception.
const Stage& stage(int id) {
    return Curriculum::stages().at(static_cast<std::size_t>(id - 1));
}

// The first lessons of the stage in curriculum order. A count beyond the stage's lessons throws
// from at() and does not give a shorter set.
std::set<QString> lessonIds(int stageId, std::size_t count) {
    std::set<QString> ids;
    for (std::size_t i = 0; i < count; ++i)
        ids.insert(QString::fromStdString(stage(stageId).lessons.at(i).id));
    return ids;
}

// The other fields keep their defaults. As setProgress replaces the whole progress, passing this
// also drops lessons and trials set earlier in the same test.
Progress withTrials(std::set<int> trials, std::set<QString> lessons = {}) {
    Progress progress;
    progress.trialsWon = std::move(trials);
    progress.completedLessons = std::move(lessons);
    return progress;
}

// The minute makes dates distinct and ordered: minute 90 is 13:30. A lone asterisk is PGN's mark
// for a game without a result; here the outcome is carried by its own field.
GameRecord game(const QString& outcome, std::optional<int> trialStage, int minute = 0) {
    GameRecord record;
    record.date = noon.addSecs(60 * minute);
    record.outcome = outcome;
    record.trialStage = trialStage;
    record.pgn = QStringLiteral("*");
    return record;
}

} // namespace

// Qt Test runs the private slots one by one; a slot ending in _data supplies the rows for the slot
// it is named after, which then runs once for each row. No slot relies on what another left
// behind.
class AppModelTest : public QObject {
    Q_OBJECT

private slots:
    void emptyProgress() {
        Fixture f;
        const auto model = f.model();
        QVERIFY(model->isUnlocked(stage(1)));
        QVERIFY(!model->isUnlocked(stage(2)));
        QCOMPARE(model->currentStage().id, 1);
        // QCOMPARE allows doubles a relative difference, which is nothing at zero, so this demands
        // exactly 0.
        QCOMPARE(model->overallProgress(), 0.0);
        QCOMPARE(model->rankTitle(), QStringLiteral("Beginner's mind"));
        QCOMPARE(model->puzzleStreak(), 0);
        QCOMPARE(model->keysVersion(), 0);
        QCOMPARE(model->demoScreen(), std::nullopt);
        QCOMPARE(f.entries.writes, 0); // loading writes nothing
    }

    // A stage opens when the one before it has all its lessons completed or its trial won; either
    // is enough. Four of the five lessons of stage 1 leave stage 2 closed, and the fifth opens it.
    void unlocking() {
        Fixture f;
        const auto model = f.model();
        const std::size_t lessons = stage(1).lessons.size();
        // Pins the number of lessons the rest of the test and the fractions in
        // stageAndOverallProgress count on.
        QCOMPARE(lessons, std::size_t{5});

        Progress progress;
        progress.completedLessons = lessonIds(1, lessons - 1);
        model->setProgress(progress);
        QVERIFY(!model->isUnlocked(stage(2)));

        progress.completedLessons = lessonIds(1, lessons);
        model->setProgress(progress);
        QVERIFY(model->isUnlocked(stage(2)));
        QVERIFY(!model->isUnlocked(stage(3)));
        QCOMPARE(model->currentStage().id, 2);

        // The lessons are gone with this assignment, so the trial alone must open stage 2.
        model->setProgress(withTrials({1}));
        QVERIFY(model->isUnlocked(stage(2)));

        // Later stages open on their own previous stage, not on a chain.
        model->setProgress(withTrials({1, 2, 5}));
        // Trials 1, 2 and 5 open stages 2, 3 and 6. The current stage is the furthest open one, 6,
        // although stage 5 stays closed because stage 4 is neither finished nor won.
        QCOMPARE(model->currentStage().id, 6);
        QVERIFY(!model->isUnlocked(stage(5)));
    }

    void stageAndOverallProgress() {
        Fixture f;
        const auto model = f.model();
        model->setProgress(withTrials({1}, lessonIds(1, 3)));
        // A stage counts its lessons and its trial as equal steps. Stage 1 has 5 + 1 = 6, of which
        // three lessons and the trial are done, so 4/6.
        QCOMPARE(model->stageProgress(stage(1)), 4.0 / 6.0);
        QCOMPARE(model->stageProgress(stage(2)), 0.0);
        // The overall value is the mean of the eight stages: 4/6 for the first and 0 for seven
        // others gives about 0.083.
        QCOMPARE(model->overallProgress(), 4.0 / 6.0 / 8.0);

        Progress everything;
        for (const Stage& s : Curriculum::stages()) {
            everything.trialsWon.insert(s.id);
            for (const Lesson& lesson : s.lessons)
                everything.completedLessons.insert(QString::fromStdString(lesson.id));
        }
        model->setProgress(everything);
        QCOMPARE(model->overallProgress(), 1.0);
        // Winning the last trial has no further stage to open, so the current stage stops at 8.
        QCOMPARE(model->currentStage().id, 8);
    }

    void rankTitle_data() {
        QTest::addColumn<std::set<int>>("trials");
        QTest::addColumn<QString>("title");
        QTest::newRow("none") << std::set<int>{} << "Beginner's mind";
        // The title goes by how many trials are won, not which: stage 3 alone gives the title for
        // one.
        QTest::newRow("one") << std::set<int>{3} << "Novice of the empty board";
        QTest::newRow("four") << std::set<int>{1, 2, 3, 4} << "Keeper of quiet strength";
        QTest::newRow("seven") << std::set<int>{1, 2, 3, 4, 5, 6, 7}
                               << "Seeker of form and emptiness";
        QTest::newRow("eight") << std::set<int>{1, 2, 3, 4, 5, 6, 7, 8} << "Morvaint master";
        // More wins than there are stages keep the highest title and do not run past the end of
        // the titles.
        QTest::newRow("ten") << std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << "Morvaint master";
    }
    void rankTitle() {
        QFETCH(std::set<int>, trials);
        QFETCH(QString, title);
        Fixture f;
        const auto model = f.model();
        model->setProgress(withTrials(trials));
        QCOMPARE(model->rankTitle(), title);
    }

    void solvingCompletesLessons() {
        Fixture f;
        const auto model = f.model();
        // The second exercise is solved first: the lesson completes when none of its exercises is
        // missing, whichever came last.
        model->markSolved(QStringLiteral("3.1b"));
        QVERIFY(!model->progress().completedLessons.contains(QStringLiteral("3.1")));
        model->markSolved(QStringLiteral("3.1a"));
        QVERIFY(model->progress().completedLessons.contains(QStringLiteral("3.1")));
        QCOMPARE(model->progress().solvedExercises,
                 (std::set<QString>{QStringLiteral("3.1a"), QStringLiteral("3.1b")}));
        // Both on one day: counted once.
        QCOMPARE(model->progress().puzzleStreakDays, QStringList{day(0)});
        // markSolved has saved by the time it returns, with no separate save() call.
        QCOMPARE(f.storedProgress(), model->progress());

        f.now = noon.addDays(1);
        model->markSolved(QStringLiteral("1.1a"));
        // The new day, 20 December, goes to the end of the list, while the demo progress lists its
        // newest day first. The streak must cope with both orders.
        QCOMPARE(model->progress().puzzleStreakDays, (QStringList{day(0), day(-1)}));
        QCOMPARE(model->puzzleStreak(), 2);
    }

    // The streak counts back day by day from today and stops at the first gap. If today has no
    // entry yet it starts from yesterday, so a learner keeps the streak until the day is over.
    void puzzleStreak_data() {
        QTest::addColumn<QList<int>>("daysBefore");
        QTest::addColumn<int>("streak");
        QTest::newRow("today, yesterday, 2 days ago") << QList<int>{0, 1, 2} << 3;
        QTest::newRow("yesterday and 2 days ago") << QList<int>{1, 2} << 2;
        // Neither today nor yesterday is there, so the run has ended and older days count for
        // nothing.
        QTest::newRow("2 days ago") << QList<int>{2} << 0;
        QTest::newRow("today only") << QList<int>{0} << 1;
        // Yesterday is missing, so the days behind the gap are not reached: 1, not 3.
        QTest::newRow("gap after today") << QList<int>{0, 2, 3} << 1;
        QTest::newRow("order of entries does not matter") << QList<int>{3, 1, 0, 2} << 4;
    }
    void puzzleStreak() {
        QFETCH(QList<int>, daysBefore);
        QFETCH(int, streak);
        Fixture f;
        const auto model = f.model();
        Progress progress;
        for (int d : daysBefore)
            progress.puzzleStreakDays.append(day(d));
        model->setProgress(progress);
        QCOMPARE(model->puzzleStreak(), streak);
    }

    // Europe/Berlin (set for this test) moves its clocks forward on
    // 2026-03-29, a day of 23 hours; 24 hours before 00:30 the next day is
    // still 28 March.
    void streakAcrossShortDay() {
        const QDateTime justAfterMidnight(QDate(2026, 3, 30), QTime(0, 30));
        // Compares 00:30 on 28 March with 00:30 on 30 March. In Berlin they are one and two hours
        // ahead of UTC; equal offsets mean the zone has no change between them and the test would
        // prove nothing.
        if (justAfterMidnight.offsetFromUtc() == justAfterMidnight.addDays(-2).offsetFromUtc())
            QSKIP("the local time zone has no daylight-saving change here");
        Fixture f;
        f.now = justAfterMidnight;
        const auto model = f.model();
        Progress progress;
        progress.puzzleStreakDays = {"2026-03-28", "2026-03-29", "2026-03-30"};
        model->setProgress(progress);
        // Steps of 86,400 seconds would go from 00:30 on the 30th to 23:30 on the 28th and miss
        // the 29th. Only calendar steps find all three days.
        QCOMPARE(model->puzzleStreak(), 3);

        // The demo makes up six streak days ending today and has to step by calendar days as well,
        // or 29 March would be missing from its list.
        const auto demo = f.model({"morvaint", "-demoScreen", "breath"});
        QCOMPARE(demo->progress().puzzleStreakDays,
                 (QStringList{"2026-03-30", "2026-03-29", "2026-03-28", "2026-03-27", "2026-03-26",
                              "2026-03-25"}));
    }

    void historyKeepsTheNewestHundred() {
        Fixture f;
        const auto model = f.model();
        // Runs to maxGames inclusive, so one game more than the limit is recorded. Game i is dated
        // i minutes after noon, which makes it possible to see which one was dropped.
        for (int i = 0; i <= AppModel::maxGames; ++i)
            model->record(game(QStringLiteral("draw"), std::nullopt, i));
        const auto& games = model->progress().games;
        QCOMPARE(games.size(), AppModel::maxGames);
        // The newest game stands first and the list is cut at its end.
        QCOMPARE(games.front().date, noon.addSecs(60 * AppModel::maxGames));
        QCOMPARE(games.back().date, noon.addSecs(60)); // the first game is gone
        QCOMPARE(f.storedProgress()->games, games);
    }

    // A trial counts as won only when the game has a trial stage and its outcome is a win; each
    // row after the first lacks one of the two.
    void trialsWonOnlyByWonTrialGames_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<std::optional<int>>("trialStage");
        QTest::addColumn<std::set<int>>("trialsWon");
        QTest::newRow("won trial") << "win" << std::optional<int>(4) << std::set<int>{4};
        QTest::newRow("lost trial") << "loss" << std::optional<int>(4) << std::set<int>{};
        QTest::newRow("drawn trial") << "draw" << std::optional<int>(4) << std::set<int>{};
        QTest::newRow("won casual game") << "win" << std::optional<int>() << std::set<int>{};
    }
    void trialsWonOnlyByWonTrialGames() {
        QFETCH(QString, outcome);
        QFETCH(std::optional<int>, trialStage);
        QFETCH(std::set<int>, trialsWon);
        Fixture f;
        const auto model = f.model();
        model->record(game(outcome, trialStage));
        QCOMPARE(model->progress().trialsWon, trialsWon);
        // The game goes into the history whatever its outcome and whether or not it was a trial.
        QCOMPARE(model->progress().games.size(), 1);
    }

    void availableProviders() {
        Fixture f;
        // Saved before the model exists, so the model's first reading has to find it.
        f.keys->save(QStringLiteral("an-key-123456"), Provider::anthropic);
        const auto model = f.model();
        // The keyring is read in the background; what it holds arrives as a
        // raised keysVersion.
        QTRY_VERIFY(model->providersLoaded());
        // Apple is listed although no key was saved for it; the other providers appear only with a
        // key.
        QCOMPARE(model->availableProviders(),
                 (QList<Provider>{Provider::apple, Provider::anthropic}));
        QCOMPARE(model->keysVersion(), 1);

        // The keys page reports what it stored: the list follows at once.
        f.keys->save(QStringLiteral("gm-key-123456"), Provider::gemini);
        // Takes effect without the event loop, so the list and the version are compared directly,
        // with no waiting.
        model->noteKeyChange(Provider::gemini, true);
        QCOMPARE(model->availableProviders(),
                 (QList<Provider>{Provider::apple, Provider::anthropic, Provider::gemini}));
        QCOMPARE(model->keysVersion(), 2);

        // Anyone else raises keysVersion and the model reads the keyring again.
        f.keys->save(QStringLiteral("ds-key-123456"), Provider::deepseek);
        f.keys->save(QStringLiteral("oa-key-123456"), Provider::openai);
        f.keys->remove(Provider::anthropic);
        model->setKeysVersion(model->keysVersion() + 1);
        // The list has a fixed order, not the order of saving: openai comes before deepseek
        // although its key was saved later.
        QTRY_COMPARE(model->availableProviders(),
                     (QList<Provider>{Provider::apple, Provider::openai, Provider::gemini,
                                      Provider::deepseek}));
        // The version was 2, the caller raised it to 3, and the reading that this started found
        // other keys and raised it to 4.
        QTRY_COMPARE(model->keysVersion(), 4);
        // Gives the event loop time for a further reading. If a reading raised the version even
        // without finding a change, it would set off the next one and the number would keep
        // climbing.
        QTest::qWait(50);
        QCOMPARE(model->keysVersion(), 4); // settled: a reading that finds nothing new is quiet
    }

    void keysStoredWhileTheModelReadsThem() {
        // The keys page stores on the main thread while the model's readings
        // run on the keyring threads; the store is read and written at once.
        Fixture f;
        const auto model = f.model();
        QTRY_VERIFY(model->providersLoaded());
        // Turns between two providers, and removes the key right after asking for a reading, so a
        // reading may meet the store before, during or after the removal.
        for (int round = 0; round < 300; ++round) {
            const Provider provider = round % 2 == 0 ? Provider::openai : Provider::gemini;
            // The round is padded to six digits, so round 7 saves sk-key-000007.
            f.keys->save(QStringLiteral("sk-key-%1").arg(round, 6, 10, QLatin1Char('0')), provider);
            model->setKeysVersion(model->keysVersion() + 1);
            f.keys->remove(provider);
            // Lets results that have come back be handled between rounds, so they mix with the new
            // requests.
            QCoreApplication::processEvents();
        }
        // The rounds removed their own keys, so this is the only one left. The list must settle on
        // it: a late result of an older reading must not bring openai or gemini back.
        f.keys->save(QStringLiteral("an-key-123456"), Provider::anthropic);
        model->setKeysVersion(model->keysVersion() + 1);
        QTRY_COMPARE(model->availableProviders(),
                     (QList<Provider>{Provider::apple, Provider::anthropic}));
    }

    void providersReadOffTheMainThread() {
        // A keyring that notes where it is asked, like one that may prompt.
        struct WatchedKeys final : KeyStore {
            // Atomic because load() may set it on a keyring thread while the test reads it on the
            // main one; mutable because load() is const.
            mutable std::atomic<bool> askedOnMainThread = false;
            std::optional<QString> load(Provider) const override {
                if (QThread::currentThread() == QCoreApplication::instance()->thread())
                    askedOnMainThread = true;
                return std::nullopt;
            }
            bool save(const std::optional<QString>&, Provider) override { return false; }
            void remove(Provider) override {}
        };
        auto keys = std::make_shared<WatchedKeys>();
        MemoryEntries entries;
        // An empty argument list, without even a program name, must be accepted too.
        AppModel model(std::make_unique<MemoryStore>(&entries), keys, {});
        (void)model.availableProviders();
        // The list was asked for straight after construction, when a model that read keys on
        // demand would have to ask the keyring on this thread.
        QTRY_VERIFY(model.providersLoaded());
        QVERIFY(!keys->askedOnMainThread);
    }

    void demoScreenLaunch() {
        Fixture f;
        Progress old;
        // Outside what the demo solves, so finding it later would mean the old progress was merged
        // and not replaced.
        old.solvedExercises = {QStringLiteral("8.2a")};
        f.entries.values[RecordStore::progressKey] = *old.encode();
        const auto model = f.model({"morvaint", "-demoScreen", "lesson"});
        QCOMPARE(model->demoScreen(), QStringLiteral("lesson"));
        const Progress& p = model->progress();
        for (int id : {1, 2})
            for (const Lesson& lesson : stage(id).lessons) {
                QVERIFY(p.completedLessons.contains(QString::fromStdString(lesson.id)));
                for (const Exercise& e : lesson.exercises)
                    QVERIFY(p.solvedExercises.contains(QString::fromStdString(e.id)));
            }
        // A full 1.0 needs the trial as well as the lessons, so stages 1 and 2 are complete in
        // both respects.
        QCOMPARE(model->stageProgress(stage(1)), 1.0);
        QCOMPARE(model->stageProgress(stage(2)), 1.0);
        QVERIFY(p.completedLessons.contains(QStringLiteral("3.1")));
        QVERIFY(p.solvedExercises.contains(QStringLiteral("3.1b")));
        QVERIFY(!p.solvedExercises.contains(QStringLiteral("8.2a")));
        QCOMPARE(p.trialsWon, (std::set<int>{1, 2}));
        QCOMPARE(p.meditationSeconds, 2820.0);
        QCOMPARE(p.meditationSessions, 12);
        QCOMPARE(p.puzzleStreakDays.front(), day(0));
        // Six days without a gap, ending on the clock's today.
        QCOMPARE(model->puzzleStreak(), 6);
        // The demo progress is saved during the launch, without a further change to the model.
        QCOMPARE(f.storedProgress(), p);
    }

    void demoScreenNeedsAValue() {
        Fixture f;
        Progress stored;
        // No stage has such a lesson, so its absence later shows that -unlockAll replaced the set
        // and did not add to it.
        stored.completedLessons = {QStringLiteral("9.9")};
        stored.trialsWon = {3};
        f.entries.values[RecordStore::progressKey] = *stored.encode();
        // Here -demoScreen is the last argument and has no value after it, so it is ignored and
        // the demo progress is not loaded.
        const auto model = f.model({"morvaint", "-unlockAll", "-demoScreen"});
        QCOMPARE(model->demoScreen(), std::nullopt);
        QCOMPARE(model->progress().trialsWon, std::set<int>{3});
        // -unlockAll still applies and is saved; it replaces the lessons and
        // leaves the rest of the progress alone.
        QVERIFY(!model->progress().completedLessons.contains(QStringLiteral("9.9")));
        // Equal to the lessons of all stages added up. The start value is a std::size_t because
        // accumulate keeps its sum in that type.
        QCOMPARE(model->progress().completedLessons.size(),
                 std::accumulate(
                     Curriculum::stages().begin(), Curriculum::stages().end(), std::size_t{0},
                     [](std::size_t n, const Stage& s) { return n + s.lessons.size(); }));
        QCOMPARE(f.storedProgress(), model->progress());
    }

    void unlockAllThenDemo() {
        Fixture f;
        // The first -unlockAll is used up as the screen's name, so a second one is needed to act
        // as the option.
        const auto model = f.model({"morvaint", "-demoScreen", "-unlockAll", "-unlockAll"});
        // The value after -demoScreen is taken whatever it is; the demo
        // progress replaces the unlocked one.
        QCOMPARE(model->demoScreen(), QStringLiteral("-unlockAll"));
        // The demo has won trials 1 and 2 and begun stage 3, which leaves stage 4 closed. Had the
        // unlocked lessons survived, it would be open.
        QVERIFY(!model->isUnlocked(stage(4)));
    }

    void notifications() {
        Fixture f;
        const auto model = f.model();
        QSignalSpy progress(model.get(), &AppModel::progressChanged);
        QSignalSpy settings(model.get(), &AppModel::settingsChanged);
        QSignalSpy keys(model.get(), &AppModel::keysVersionChanged);
        QSignalSpy demo(model.get(), &AppModel::demoScreenChanged);

        // Assigning an equal progress or equal settings still signals and saves, unlike the key
        // version and the demo screen below, which ignore an equal value.
        model->setProgress(model->progress());
        model->setSettings(model->settings());
        QCOMPARE(progress.size(), 1);
        QCOMPARE(settings.size(), 1);
        QCOMPARE(f.entries.writes, 4); // each assignment saves both records

        // Both values are the ones the model already has.
        model->setKeysVersion(0);
        model->setDemoScreen(std::nullopt);
        QCOMPARE(keys.size(), 0);
        QCOMPARE(demo.size(), 0);
        model->setKeysVersion(1);
        model->setDemoScreen(QStringLiteral("game"));
        model->setDemoScreen(QStringLiteral("game"));
        QCOMPARE(keys.size(), 1);
        QCOMPARE(demo.size(), 1);
        QCOMPARE(f.entries.writes, 4); // neither is ever saved

        model->markSolved(QStringLiteral("1.1a"));
        model->record(game(QStringLiteral("win"), 1));
        // One from the assignment at the top, one from markSolved and one from record: each change
        // signals once.
        QCOMPARE(progress.size(), 3);
    }

    void savesAtOnceAndNothingAtQuit() {
        Fixture f;
        auto model = f.model();
        Settings changed;
        changed.boardTheme = QStringLiteral("marble");
        // The stored bytes are looked at right after this call, so a save put off to the event
        // loop would be missed.
        model->setSettings(changed);
        QCOMPARE(Settings::decode(f.entries.values.at(RecordStore::settingsKey)), changed);
        // Taken just before the model is destroyed, which stands for quitting; the count must not
        // move.
        const int writes = f.entries.writes;
        model.reset();
        QCOMPARE(f.entries.writes, writes);

        // A new run reads back what was saved.
        QCOMPARE(f.model()->settings(), changed);
    }

    void saveFromAnotherThreadRunsOnTheModelThread() {
        Fixture f;
        const auto model = f.model();
        // The worker borrows the model by reference. It is declared after the model, so it is
        // destroyed first.
        std::unique_ptr<QThread> worker(QThread::create([&model] { model->save(); }));
        worker->start();
        // Waiting blocks this thread's event loop, so a save handed over to the model's thread
        // cannot have run yet and the count below is still 0.
        QVERIFY(worker->wait(5000));
        QCOMPARE(f.entries.writes, 0);
        // Waiting here runs the event loop; the save then writes its two records, progress and
        // settings.
        QTRY_COMPARE(f.entries.writes, 2);
        QVERIFY(!f.entries.writtenOffMainThread);
    }

    // The failure is held, with its reason, until a save succeeds; what was
    // stored before stays as it was.
    void failedSaveIsShownUntilASaveSucceeds_data() { lockableStoreRows(); }
    void failedSaveIsShownUntilASaveSucceeds() {
        QFETCH(bool, realFile);
        LockableStore store(realFile);
        // setValue returns the reason of a failure, so an empty result means the entry was stored.
        // The model made next loads it.
        QCOMPARE(store.open()->setValue(RecordStore::progressKey, *someProgress().encode()),
                 std::nullopt);
        const auto model = modelOn(store, {QStringLiteral("morvaint")});
        QCOMPARE(model->saveFailure(), QString());
        QSignalSpy failure(model.get(), &AppModel::saveFailureChanged);
        // Locked only after the model has loaded, so the first failure comes from markSolved.
        if (!store.lock())
            QSKIP("this user writes to a read-only folder anyway");

        model->markSolved(QStringLiteral("1.1a"));
        QCOMPARE(model->saveFailure(), store.reason());
        // Starting with no failure, the signal comes once when one appears.
        QCOMPARE(failure.size(), 1);
        QCOMPARE(model->progress().solvedExercises.size(), std::size_t{2}); // kept in memory
        model->record(game(QStringLiteral("win"), 1));
        QCOMPARE(failure.size(), 1); // the same failure again changes nothing
        QCOMPARE(Progress::decode(*store.stored(RecordStore::progressKey)), someProgress());
        // A save covers both records, but none has succeeded so far, so the settings have no entry
        // at all.
        QCOMPARE(store.stored(RecordStore::settingsKey), std::nullopt);

        store.unlock();
        Settings settings;
        settings.sound = false;
        // Changes only the settings, yet the progress that could not be written earlier is saved
        // with them.
        model->setSettings(settings);
        QCOMPARE(model->saveFailure(), QString());
        // The second signal tells that the failure is over.
        QCOMPARE(failure.size(), 2);
        // The save that succeeds writes everything held in memory.
        QCOMPARE(Progress::decode(*store.stored(RecordStore::progressKey)), model->progress());
        QCOMPARE(Settings::decode(*store.stored(RecordStore::settingsKey)), settings);
    }

    // The demo progress never replaces the stored one before a copy of it
    // is stored.
    void demoLaunchOnALockedStoreKeepsTheStoredProgress_data() { lockableStoreRows(); }
    void demoLaunchOnALockedStoreKeepsTheStoredProgress() {
        QFETCH(bool, realFile);
        LockableStore store(realFile);
        const QByteArray original = *someProgress().encode();
        QCOMPARE(store.open()->setValue(RecordStore::progressKey, original), std::nullopt);
        // Locked before the model is made, so the launch itself meets the refusal while it tries
        // to put the old progress aside.
        if (!store.lock())
            QSKIP("this user writes to a read-only folder anyway");
        const auto model = modelOn(store, {"morvaint", "-demoScreen", "stage"});
        QCOMPARE(model->saveFailure(), store.reason());
        // The demo still runs from memory although nothing could be written.
        QCOMPARE(model->progress().trialsWon, (std::set<int>{1, 2}));
        // Compared byte for byte, so even writing the same progress again in another form would
        // show.
        QCOMPARE(store.stored(RecordStore::progressKey), original);
        QCOMPARE(store.backups(), QStringList{});

        store.unlock();
        // Takes up what the launch could not do: the copy is stored first, then the demo progress
        // replaces the entry.
        model->save();
        QCOMPARE(model->saveFailure(), QString());
        const QStringList backups = store.backups();
        // The time in the name is the model's clock in UTC: noon in Berlin in December is 11:00.
        QCOMPARE(backups,
                 QStringList{RecordStore::progressKey + ".before-demo.20261219T110000.000Z"});
        QCOMPARE(store.stored(backups.front()), original);
        QCOMPARE(Progress::decode(*store.stored(RecordStore::progressKey)), model->progress());
    }

    void demoLaunchKeepsTheProgressAside() {
        Fixture f;
        const QByteArray original = *someProgress().encode();
        f.entries.values[RecordStore::progressKey] = original;
        const QStringList demo{"morvaint", "-unlockAll", "-demoScreen", "game"};
        const auto first = f.model(demo);
        // Copied as it was stored, before -unlockAll changed it.
        const QString backup = RecordStore::progressKey + ".before-demo.20261219T110000.000Z";
        // One copy for the launch, although -unlockAll and the demo both replaced progress.
        QCOMPARE(progressBackups(f.entries), QStringList{backup});
        QCOMPARE(f.entries.values.at(backup), original);
        QCOMPARE(f.storedProgress(), first->progress());

        // A second demo launch keeps the first demo progress too, under a
        // new name; the learner's own is still there.
        const auto second = f.model(demo);
        // The clock has not moved, so the second name would equal the first; the suffix -2 keeps
        // the earlier copy from being overwritten.
        QCOMPARE(progressBackups(f.entries), (QStringList{backup, backup + "-2"}));
        QCOMPARE(f.entries.values.at(backup), original);
        QCOMPARE(Progress::decode(f.entries.values.at(backup + "-2")), first->progress());

        // A third finds the stored entry equal to the newest backup.
        const auto third = f.model(demo);
        // The second launch left the same demo progress in the store as the first, and that is
        // what backup -2 holds, so another copy would add nothing.
        QCOMPARE(progressBackups(f.entries).size(), 2);

        // A later ordinary run saves without copying anything.
        f.model()->markSolved(QStringLiteral("1.1a"));
        QCOMPARE(progressBackups(f.entries).size(), 2);
    }

    void demoLaunchWithNothingToKeep() {
        Fixture f;
        const auto fresh = f.model({"morvaint", "-demoScreen", "lesson"});
        // With no stored progress there is nothing to copy, and no empty backup is made.
        QCOMPARE(progressBackups(f.entries), QStringList{});

        // An unreadable entry is set aside once, as unreadable.
        Fixture g;
        // JSON cut off after a colon, so it cannot be decoded.
        g.entries.values[RecordStore::progressKey] = "{\"completedLessons\":";
        const auto model = g.model({"morvaint", "-demoScreen", "lesson"});
        // A single copy, named as unreadable; the demo launch adds no before-demo copy of the same
        // bytes.
        QCOMPARE(progressBackups(g.entries),
                 QStringList{RecordStore::progressKey + ".unreadable.20261219T110000.000Z"});
    }

    // What has no stored form is refused where it comes in, so the next
    // saves still work.
    void sittings_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("added");
        const double inf = std::numeric_limits<double>::infinity();
        const double max = std::numeric_limits<double>::max();
        QTest::newRow("counted sitting") << 60.0 << 21.5 << true;
        QTest::newRow("not a number") << 60.0 << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("infinite") << 60.0 << inf << false;
        QTest::newRow("minus infinite") << 60.0 << -inf << false;
        // Both numbers are finite, but their sum overflows to infinity, so checking the seconds
        // alone would not be enough.
        QTest::newRow("total beyond any number") << max << max << false;
    }
    void sittings() {
        QFETCH(double, total);
        QFETCH(double, seconds);
        QFETCH(bool, added);
        Fixture f;
        const auto model = f.model();
        Progress progress;
        progress.meditationSeconds = total;
        progress.meditationSessions = 3;
        model->setProgress(progress);
        // Made after setProgress, so only a signal from recordSitting is counted.
        QSignalSpy changed(model.get(), &AppModel::progressChanged);

        // Expecting the warning also keeps it out of the log, and the test fails if it does not
        // come.
        if (!added)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused a sitting"));
        model->recordSitting(seconds);
        QCOMPARE(changed.size(), added ? 1 : 0);
        // A refused sitting leaves both the total and the count of sittings as they were.
        QCOMPARE(model->progress().meditationSeconds, added ? total + seconds : total);
        QCOMPARE(model->progress().meditationSessions, added ? 4 : 3);
        // An unrelated change saves the whole progress; a total that was not finite would make
        // this save fail.
        model->markSolved(QStringLiteral("1.1a"));
        QCOMPARE(model->saveFailure(), QString());
        QCOMPARE(f.storedProgress(), model->progress());
    }

    void unstorableProgressIsRefused() {
        Fixture f;
        const auto model = f.model();
        QSignalSpy changed(model.get(), &AppModel::progressChanged);
        GameRecord undated = game(QStringLiteral("win"), 2);
        // An invalid date has no stored form; the rest of the record is in order, so the date
        // alone causes the refusal.
        undated.date = QDateTime();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused a game record"));
        model->record(undated);
        Progress bad;
        bad.meditationSeconds = std::numeric_limits<double>::quiet_NaN();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused a progress"));
        model->setProgress(bad);
        // A refusal comes before any change: no signal, no altered progress and no write.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model->progress(), Progress{});
        QCOMPARE(f.entries.writes, 0);

        // The same game with a date is accepted, so the refusals left nothing behind that blocks a
        // later save.
        model->record(game(QStringLiteral("win"), 2));
        QCOMPARE(model->saveFailure(), QString());
        QCOMPARE(f.storedProgress(), model->progress());
        QCOMPARE(model->progress().trialsWon, std::set<int>{2});
    }
};

// Sets up a QCoreApplication, whose event loop the waiting tests need, without asking for a
// display.
QTEST_GUILESS_MAIN(AppModelTest)
#include "app_model_test.moc"

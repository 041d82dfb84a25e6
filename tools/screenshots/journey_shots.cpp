// The Journey tab's pages: the path with no progress and mid-course, a
// stage page, a lesson page (the longest body, wide and narrow), an exercise
// in each state of its teacher's card, and the breathing practice
// mid-breath in its sheet over the stage page, and at its end.

#include "tools/screenshots/shots.h"

#include <memory>

#include <QDir>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QCoroTimer>

#include "app/app_model.h"
#include "app/settings_store.h"
#include "app/sounds.h"
#include "curriculum/curriculum.h"
#include "masters/cloud.h"
#include "masters/key_store.h"
#include "masters/master.h"
#include "ui/calm/practice_session_view.h"
#include "ui/journey/exercise_view.h"
#include "ui/journey/journey_view.h"
#include "ui/journey/lesson_view.h"
#include "ui/journey/stage_view.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/sheet.h"

using namespace morvaint;

namespace {

using namespace std::chrono_literals;

const QUrl nowhere(QStringLiteral("http://127.0.0.1:9"));

// Models over a throw-away settings file, a silent player and a master that
// reaches no model, so the built-in lines speak. `gate` holds every timed wait
// of the pages while it is set, so a page can be caught in the middle of one.
struct Scene {
    explicit Scene(const QStringList& arguments = {})
        : keys(std::make_shared<MemoryKeyStore>()),
          master(Cloud::Client(keys, nowhere), LocalModel(nowhere)),
          sounds(QStringLiteral(":/no-sounds")),
          app(std::make_unique<QSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))), keys,
              arguments) {
        environment.app = &app;
        environment.master = &master;
        environment.sounds = &sounds;
        environment.localModel = LocalModel(nowhere);
        environment.timing.sleep = [gate = gate](GameTiming::Duration duration) -> QCoro::Task<> {
            co_await QCoro::sleepFor(duration);
            while (*gate) {
                co_await QCoro::sleepFor(5ms);
            }
        };
    }

    QTemporaryDir dir;
    std::shared_ptr<MemoryKeyStore> keys;
    Master master;
    Sounds sounds;
    AppModel app;
    std::shared_ptr<bool> gate = std::make_shared<bool>(false);
    Environment environment;
};

void save(const QPixmap& shot, const QString& outDir, const QString& name) {
    shot.save(outDir + QStringLiteral("/journey-") + name + QStringLiteral(".png"));
}

// The page at the root of a stack, the way the tab shows it.
void shoot(QWidget* page, QSize size, const QString& outDir, const QString& name) {
    NavigationStack stack(page);
    save(shootWindow(stack, size), outDir, name);
}

// The whole scrolling page at once, to look at every part of it.
void shootWhole(QWidget* page, int width, const QString& outDir, const QString& name) {
    NavigationStack stack(page);
    stack.resize(width, 800);
    stack.show();
    settleFor(30);
    auto* scroll = qobject_cast<QScrollArea*>(page);
    const int height = scroll ? scroll->widget()->heightForWidth(width) : page->sizeHint().height();
    save(shootWindow(stack, {width, std::max(400, height + 60)}), outDir, name);
}

const Lesson& longestLesson() {
    const Lesson* longest = nullptr;
    std::size_t most = 0;
    for (const Stage& stage : Curriculum::stages()) {
        for (const Lesson& lesson : stage.lessons) {
            std::size_t length = 0;
            for (const std::string& paragraph : lesson.body) {
                length += paragraph.size();
            }
            if (length > most) {
                most = length;
                longest = &lesson;
            }
        }
    }
    return *longest;
}

const Exercise& exerciseNamed(const std::string& id) {
    for (const Exercise& exercise : Curriculum::exercises()) {
        if (exercise.id == id) {
            return exercise;
        }
    }
    return Curriculum::exercises().front();
}

Move uci(const char* text) {
    return *Move::fromUci(text);
}

// An exercise page after the moves given, each one judged before the next.
void shootExercise(const Exercise& exercise, std::vector<Move> moves, const QString& outDir,
                   const QString& name, bool hint = false, bool catchInterim = false) {
    Scene scene;
    auto* page = new ExerciseView(scene.environment, exercise);
    NavigationStack stack(page);
    stack.resize(1000, 900);
    stack.show();
    settleFor(30);
    *scene.gate = catchInterim;
    for (const Move& move : moves) {
        page->handleMove(move);
        while (page->busy() || (page->interim() && !catchInterim)) {
            settleFor(10);
        }
    }
    if (hint) {
        page->hintButton()->click();
    }
    settleFor(300); // the pieces' slide
    save(shootWindow(stack, {1000, 900}), outDir, name);
    *scene.gate = false;
    while (page->interim()) {
        settleFor(10);
    }
}

} // namespace

void morvaint::saveJourneyShots(const QString& outDir) {
    {
        Scene fresh;
        shoot(new JourneyView(fresh.environment), {1100, 860}, outDir,
              QStringLiteral("path-empty"));
    }
    Scene midway(
        {QStringLiteral("morvaint"), QStringLiteral("-demoScreen"), QStringLiteral("none")});
    shoot(new JourneyView(midway.environment), {1100, 860}, outDir, QStringLiteral("path-midway"));
    shoot(new JourneyView(midway.environment), {640, 860}, outDir, QStringLiteral("path-narrow"));
    shootWhole(new JourneyView(midway.environment), 1100, outDir, QStringLiteral("path-whole"));

    const Stage stage = *Curriculum::stage(3);
    shoot(new StageView(midway.environment, stage), {1100, 860}, outDir, QStringLiteral("stage"));
    shootWhole(new StageView(midway.environment, stage), 1100, outDir,
               QStringLiteral("stage-whole"));
    shootWhole(new StageView(midway.environment, stage), 600, outDir,
               QStringLiteral("stage-narrow"));

    shoot(new LessonView(midway.environment, stage.lessons.front()), {1100, 860}, outDir,
          QStringLiteral("lesson"));
    shootWhole(new LessonView(midway.environment, longestLesson()), 1100, outDir,
               QStringLiteral("lesson-long"));
    shootWhole(new LessonView(midway.environment, longestLesson()), 520, outDir,
               QStringLiteral("lesson-long-narrow"));
    shootWhole(new LessonView(midway.environment, *Curriculum::stage(5)->lessons.begin()), 1100,
               outDir, QStringLiteral("lesson-reading"));

    const Exercise& first = exerciseNamed("1.1a");
    shootExercise(first, {}, outDir, QStringLiteral("exercise-prompt"));
    shootExercise(first, {}, outDir, QStringLiteral("exercise-hint"), true);
    shootExercise(first, {uci("d2d4")}, outDir, QStringLiteral("exercise-try-again"));
    shootExercise(first, {uci("e2e4")}, outDir, QStringLiteral("exercise-solved"));
    const Exercise& mateInTwo = exerciseNamed("3.4b");
    shootExercise(mateInTwo, {uci("a2a7")}, outDir, QStringLiteral("exercise-good"), false, true);
    shootExercise(mateInTwo, {uci("a2a7")}, outDir, QStringLiteral("exercise-reply"));
    Exercise outOfMoves = exerciseNamed("1.4a");
    outOfMoves.goal = ExerciseGoal::checkmate(1);
    shootExercise(outOfMoves, {uci("b6b5")}, outDir, QStringLiteral("exercise-failed"));
    Exercise black = exerciseNamed("3.4b");
    black.fen = "1r4k1/r7/8/8/8/8/8/6K1 b - - 0 1";
    shootExercise(black, {}, outDir, QStringLiteral("exercise-black"));

    {
        Scene breathing;
        auto* stagePage = new StageView(breathing.environment, *Curriculum::stage(1));
        NavigationStack stack(stagePage);
        stack.resize(1100, 860);
        stack.show();
        settleFor(30);
        stagePage->practise();
        // Two seconds into the first breath in, the circle half grown.
        settleFor(2000);
        save(shootWindow(stack, {1100, 860}), outDir, QStringLiteral("practice"));
        if (Sheet* sheet = stagePage->practiceSheet()) {
            sheet->dismiss();
        }
        settleFor(30);
    }
    {
        // The end of a sitting: the closing line and "Return".
        Scene ending;
        Practice practice = Curriculum::stage(1)->practice;
        practice.minutes = 0;
        shoot(new PracticeSessionView(ending.environment, practice), {560, 680}, outDir,
              QStringLiteral("practice-finished"));
    }
}

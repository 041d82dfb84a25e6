// The Journey tab's pages: the path with no progress and mid-course, a
// stage page, a lesson page (the longest body, wide and narrow), an exercise
// in each state of its teacher's card, and the breathing practice
// mid-breath in its sheet over the stage page, and at its end.

#include "tools/screenshots/scenes.h"

#include "curriculum/curriculum.h"
#include "tools/screenshots/capture.h"
#include "tools/screenshots/scene_window.h"
#include "tools/screenshots/scene_world.h"
#include "tools/screenshots/shots.h"
#include "ui/calm/practice_session_view.h"
#include "ui/journey/exercise_view.h"
#include "ui/journey/journey_view.h"
#include "ui/journey/lesson_view.h"
#include "ui/journey/stage_view.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/sheet.h"

namespace morvaint {

namespace {

const QSize exerciseSize(1000, 900);

// The result doubles as the image's file name: "path-empty" becomes "journey-path-empty", saved as
// journey-path-empty.png. Names have to be Latin-1 and fit for a file name.
QString named(const char* name) {
    return QStringLiteral("journey-") + QString::fromLatin1(name);
}

// A page at the root of a stack, the way the tab shows it, with its images.
void shoot(Capture& capture, SceneWorld& world, ScrollPage* page, const char* name,
           const QList<Shot>& shots) {
    // The first image's size is also the window's opening size, so the list must not be empty and
    // its order matters.
    SceneWindow shot(capture, world.environment(), page, shots.front().size);
    capture.state(named(name), shot.window(), shots);
}

// Lengths add up the bytes of a lesson's paragraphs, not its characters. The comparison is strict,
// so of two equally long lessons the earlier one wins. At least one lesson must have text, or
// there is nothing to point to at the end.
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

// An unknown id gives the first exercise instead of an error, so a mistyped id shows up only as
// the wrong picture.
const Exercise& exerciseNamed(const std::string& id) {
    for (const Exercise& exercise : Curriculum::exercises()) {
        if (exercise.id == id) {
            return exercise;
        }
    }
    return Curriculum::exercises().front();
}

// The text must be a valid move such as "e2e4", because the parsed result is used without a check.
Move uci(const char* text) {
    return *Move::fromUci(text);
}

// Filled in by position, so the order of the fields matters: the trailing `false, true` of a row
// means no hint, but catch the interim. The exercise is held by value, which lets a scene carry an
// altered one.
struct ExerciseScene {
    const char* name;
    Exercise exercise;
    std::vector<Move> moves;
    bool hint = false;
    // Caught with the learner's move accepted, the reply still to come.
    bool catchInterim = false;
};

// An exercise page after the moves given, each one judged before the next.
void shootExercise(Capture& capture, const ExerciseScene& scene) {
    SceneWorld world;
    auto* page = new ExerciseView(world.environment(), scene.exercise);
    SceneWindow shot(capture, world.environment(), page, exerciseSize);
    // The hold comes before the first move, so the wait for the reply is already stopped when the
    // accepted move starts it.
    if (scene.catchInterim) {
        world.hold();
    }
    for (const Move& move : scene.moves) {
        page->handleMove(move);
        // Under the hold the interim state stays, so waiting for its end would never succeed;
        // there the end of busy() is enough. For the other scenes both must be over, or the next
        // move would meet a page still waiting to reply.
        reach(capture, named(scene.name), QStringLiteral("the judgement of the move"),
              [&] { return !page->busy() && (scene.catchInterim || !page->interim()); });
    }
    if (scene.hint) {
        page->hintButton()->click();
    }
    capture.letRun(300); // the pieces' slide
    capture.state(named(scene.name), shot.window(), {window(named(scene.name), exerciseSize)});
    // Released only after the image is taken. The reply then plays out while the page, its window
    // and the world still exist, as they all go at the end of this function. Where nothing was
    // held, the interim state is already over.
    world.release();
    reach(capture, named(scene.name), QStringLiteral("the reply"),
          [&] { return !page->interim(); });
}

void exerciseScenes(Capture& capture) {
    const Exercise& first = exerciseNamed("1.1a");
    const Exercise& mateInTwo = exerciseNamed("3.4b");
    // A copy, since its goal is changed next and the curriculum's own exercise must stay as it is.
    Exercise outOfMoves = exerciseNamed("1.4a");
    // With mate asked for in one move, the single quiet move b6b5 uses up the allowance and brings
    // out the failed card.
    outOfMoves.goal = ExerciseGoal::checkmate(1);
    Exercise black = exerciseNamed("3.4b");
    // Black is to move, with rooks on b8 and a7 against a lone king on g1, so the page is seen
    // from a learner playing Black.
    black.fen = "1r4k1/r7/8/8/8/8/8/6K1 b - - 0 1";
    // "exercise-good" and "exercise-reply" play the same a2a7 and differ only in the last flag:
    // one is caught before the reply, the other after it.
    const ExerciseScene scenes[] = {
        {"exercise-prompt", first, {}},
        {"exercise-hint", first, {}, true},
        {"exercise-try-again", first, {uci("d2d4")}},
        {"exercise-solved", first, {uci("e2e4")}},
        {"exercise-good", mateInTwo, {uci("a2a7")}, false, true},
        {"exercise-reply", mateInTwo, {uci("a2a7")}},
        {"exercise-failed", outOfMoves, {uci("b6b5")}},
        {"exercise-black", black, {}},
    };
    for (const ExerciseScene& scene : scenes) {
        shootExercise(capture, scene);
    }
}

void practiceScenes(Capture& capture) {
    {
        SceneWorld world;
        auto* stagePage = new StageView(world.environment(), *Curriculum::stage(1));
        SceneWindow shot(capture, world.environment(), stagePage, pageSize);
        stagePage->practise();
        // Two seconds into the first breath in, the circle half grown.
        capture.letRun(2000);
        // Taking the image settles the window for 60 ms more, so the picture shows the breath at
        // about 2060 ms.
        capture.state(named("practice"), shot.window(), {window(named("practice"))});
        // The sheet is closed and given a moment to finish before its window and world are
        // destroyed at the end of the block.
        if (Sheet* sheet = stagePage->practiceSheet()) {
            sheet->dismiss();
        }
        settleFor(30);
    }
    // The end of a sitting: the closing line and "Return".
    SceneWorld world;
    Practice practice = Curriculum::stage(1)->practice;
    // Zero minutes bring the sitting to its end without a wait. The change is made to a copy, so
    // the stage keeps its real length.
    practice.minutes = 0;
    auto* page = new PracticeSessionView(world.environment(), practice);
    SceneWindow shot(capture, world.environment(), page, {560, 680});
    capture.state(named("practice-finished"), shot.window(),
                  {window(named("practice-finished"), {560, 680})});
}

} // namespace

void journeyScenes(Capture& capture) {
    {
        SceneWorld fresh;
        shoot(capture, fresh, new JourneyView(fresh.environment()), "path-empty",
              {window(named("path-empty"))});
    }
    // The arguments are laid out like a command line, with the program's name first. This world
    // serves all the path, stage and lesson pages below.
    SceneWorld midway(
        {QStringLiteral("morvaint"), QStringLiteral("-demoScreen"), QStringLiteral("none")});
    auto* path = new JourneyView(midway.environment());
    // One page gives all three images, resized from one to the next. The whole-length image also
    // needs the page itself, to measure how far its content reaches.
    shoot(capture, midway, path, "path-midway",
          {window(named("path-midway")), window(named("path-narrow"), {640, 860}),
           whole(named("path-whole"), 1100, path)});

    // Copied into a local that lasts to the end of the function, longer than the pages built from
    // it.
    const Stage stage = *Curriculum::stage(3);
    auto* stagePage = new StageView(midway.environment(), stage);
    shoot(capture, midway, stagePage, "stage",
          {window(named("stage")), whole(named("stage-whole"), 1100, stagePage),
           whole(named("stage-narrow"), 600, stagePage)});
    shoot(capture, midway, new LessonView(midway.environment(), stage.lessons.front()), "lesson",
          {window(named("lesson"))});
    // The same page is shot at 1100 and at 520 wide, to show how the longest text wraps in each.
    auto* longest = new LessonView(midway.environment(), longestLesson());
    shoot(capture, midway, longest, "lesson-long",
          {whole(named("lesson-long"), 1100, longest),
           whole(named("lesson-long-narrow"), 520, longest)});
    auto* reading = new LessonView(midway.environment(), *Curriculum::stage(5)->lessons.begin());
    shoot(capture, midway, reading, "lesson-reading",
          {whole(named("lesson-reading"), 1100, reading)});

    exerciseScenes(capture);
    practiceScenes(capture);
}

} // namespace morvaint

/*
 * Pins the built-in teaching material to values written out by hand, so a change to a lesson,
 * exercise, saying or book list must be matched here. The tests read the static tables through
 * Curriculum and Book and share no state, so they can run in any order. The stage tests walk the
 * nested stages, lessons and exercises; the later ones check the flat lists against the same ids.
 * The exercise counts of the eight stages, 9 + 6 + 9 + 3 + 2 + 2 + 1 + 1, add up to the 33 of the
 * flat list.
 */
#include <algorithm>
#include <set>
#include <string>

#include <QObject>
#include <QString>
#include <QTest>

#include "curriculum/book.h"
#include "curriculum/curriculum.h"
#include "curriculum/practice.h"

using namespace morvaint;

namespace {

// Keeps the order of the list and any duplicates, which the order and uniqueness checks below rely
// on.
std::vector<std::string> idsOf(const std::vector<Exercise>& exercises) {
    std::vector<std::string> ids;
    for (const Exercise& exercise : exercises)
        ids.push_back(exercise.id);
    return ids;
}

// Null when no exercise has the id. The result points into the list behind
// Curriculum::exercises(), so it holds only as long as that list does.
const Exercise* findExercise(const std::string& id) {
    const auto& all = Curriculum::exercises();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const Exercise& e) { return e.id == id; });
    return it == all.end() ? nullptr : &*it;
}

} // namespace

class CurriculumTest : public QObject {
    Q_OBJECT

private slots:
    // Ids run from 1 to 8. An id outside that range gives an empty result, not the nearest stage.
    void stageLookup() {
        const auto first = Curriculum::stage(1);
        QVERIFY(first);
        QCOMPARE(first->zenName, std::string("The Empty Board"));
        for (int id : {0, 9, -1})
            QVERIFY(!Curriculum::stage(id));
        QCOMPARE(Curriculum::stage(8)->id, 8);
    }

    // One row per stage. The lessons column must equal the number of digits in the paragraphs
    // column, since the test reads one digit for each lesson.
    void stageShape_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("lessons");
        QTest::addColumn<int>("exercises");
        QTest::addColumn<double>("cycle");
        // Paragraph counts of the lesson bodies, one digit per lesson.
        QTest::addColumn<QString>("paragraphs");
        QTest::newRow("1") << 1 << 5 << 9 << 10.0 << "44343";
        QTest::newRow("2") << 2 << 5 << 6 << 10.0 << "33433";
        QTest::newRow("3") << 3 << 5 << 9 << 10.0 << "33223";
        QTest::newRow("4") << 4 << 5 << 3 << 10.0 << "33232";
        QTest::newRow("5") << 5 << 5 << 2 << 10.0 << "32333";
        QTest::newRow("6") << 6 << 5 << 2 << 16.0 << "22222";
        QTest::newRow("7") << 7 << 5 << 1 << 10.0 << "32222";
        QTest::newRow("8") << 8 << 6 << 1 << 19.0 << "223233";
    }

    void stageShape() {
        QFETCH(int, id);
        QFETCH(int, lessons);
        QFETCH(int, exercises);
        QFETCH(double, cycle);
        QFETCH(QString, paragraphs);

        // Stages are stored in id order, so stage 1 sits at index 0.
        const Stage& stage = Curriculum::stages().at(static_cast<std::size_t>(id - 1));
        QCOMPARE(stage.id, id);
        QCOMPARE(stage.trialLevel, id);
        QCOMPARE(stage.practice.breath.cycle(), cycle);
        QVERIFY(!stage.zenName.empty() && !stage.intro.empty() && !stage.symbol.empty());
        QVERIFY(!stage.practice.title.empty() && !stage.practice.steps.empty());
        // Has to come before the loop: a failed QCOMPARE leaves the test, so a lesson with no
        // digit in the paragraphs string is never looked up.
        QCOMPARE(static_cast<int>(stage.lessons.size()), lessons);

        int exerciseCount = 0;
        for (std::size_t i = 0; i < stage.lessons.size(); ++i) {
            const Lesson& lesson = stage.lessons[i];
            // Ids follow position: in stage 1, i = 1 and j = 2 must give "1.2c". Moving a lesson
            // or an exercise therefore means renaming it and those after it.
            const std::string lessonId = std::to_string(id) + "." + std::to_string(i + 1);
            QCOMPARE(lesson.id, lessonId);
            QCOMPARE(static_cast<int>(lesson.body.size()),
                     paragraphs.at(static_cast<int>(i)).digitValue());
            for (const std::string& paragraph : lesson.body)
                QVERIFY2(!paragraph.empty(), lessonId.c_str());
            for (std::size_t j = 0; j < lesson.exercises.size(); ++j) {
                const std::string exerciseId = lessonId + static_cast<char>('a' + j);
                QCOMPARE(lesson.exercises[j].id, exerciseId);
            }
            exerciseCount += static_cast<int>(lesson.exercises.size());
        }
        QCOMPARE(exerciseCount, exercises);
    }

    // Compares the whole set, so giving one of these lessons its first exercise fails here just as
    // taking the last one from another lesson does.
    void lessonsWithoutExercises() {
        const std::set<std::string> expected{"4.3", "4.5", "5.1", "5.4", "5.5", "6.1",
                                             "6.2", "6.4", "6.5", "7.2", "7.3", "7.4",
                                             "7.5", "8.1", "8.3", "8.4", "8.5", "8.6"};
        std::set<std::string> empty;
        std::set<std::string> ids;
        for (const Stage& stage : Curriculum::stages()) {
            for (const Lesson& lesson : stage.lessons) {
                // insert() reports false for an id already in the set, so a repeated lesson id
                // fails even when the two are in different stages.
                QVERIFY(ids.insert(lesson.id).second);
                if (lesson.exercises.empty())
                    empty.insert(lesson.id);
            }
        }
        QCOMPARE(empty, expected);
    }

    void flattenedExercises() {
        const auto ids = idsOf(Curriculum::exercises());
        // Also guards the iterator arithmetic below, which needs at least four ids.
        QCOMPARE(ids.size(), std::size_t(33));
        // The first four ids cross from lesson 1.1 into 1.2 and the last two from stage 7 into
        // stage 8, so the flat list has to follow the nested order at both joins.
        QCOMPARE(std::vector<std::string>(ids.begin(), ids.begin() + 4),
                 (std::vector<std::string>{"1.1a", "1.2a", "1.2b", "1.2c"}));
        QCOMPARE(std::vector<std::string>(ids.end() - 2, ids.end()),
                 (std::vector<std::string>{"7.1a", "8.2a"}));
        QCOMPARE(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    }

    // Puzzles are the exercises not marked as teaching, in curriculum order: the 20 listed here
    // and the 13 teaching ones counted below make up the 33.
    void puzzles() {
        const std::vector<std::string> expected{
            "1.4a", "2.1a", "2.2a", "2.4a", "2.5a", "2.5b", "3.1a", "3.1b", "3.2a", "3.2b",
            "3.3a", "3.4a", "3.4b", "3.4c", "4.1a", "4.2a", "4.4a", "6.3a", "6.3b", "8.2a"};
        QCOMPARE(idsOf(Curriculum::puzzles()), expected);
        for (const Exercise& puzzle : Curriculum::puzzles())
            QVERIFY(!puzzle.teaching);
        const auto& all = Curriculum::exercises();
        QCOMPARE(
            std::count_if(all.begin(), all.end(), [](const Exercise& e) { return e.teaching; }),
            13);
    }

    // Vectors compare element by element, so the same moves in another order would fail. d1d4
    // isn't in the list, and the session test relies on it being refused.
    void acceptedMovesKeepTheirOrder() {
        const Exercise* counting = findExercise("3.5a");
        QVERIFY(counting);
        const std::vector<std::string> expected{"d1d5", "d1d6", "d1h5", "d1a1", "d1g4",
                                                "d1a4", "d1b3", "d1c2", "d1d2", "d1e2",
                                                "d1f3", "d1b1", "d1c1"};
        QCOMPARE(counting->goal.accepted(), expected);
        QCOMPARE(counting->goal, ExerciseGoal::move(expected));
        QVERIFY(!(counting->goal == ExerciseGoal::move({"d1d6", "d1d5"})));
        // The same number of moves doesn't make two goals equal; the kind counts too.
        QVERIFY(!(ExerciseGoal::checkmate(2) == ExerciseGoal::mate(2)));
        // The d6 in the en passant field matters: without it the capture e5d6, which solves this
        // exercise, wouldn't be legal.
        QCOMPARE(findExercise("1.5b")->fen, std::string("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2"));
    }

    // The day wraps around the 12 sayings: 12 gives 0 again and 23 gives 11. Day -1 must give 11
    // too, where the plain % operator would give -1 and no valid index.
    void sayingOfTheDay_data() {
        QTest::addColumn<long>("day");
        QTest::addColumn<int>("index");
        QTest::newRow("0") << 0L << 0;
        QTest::newRow("12") << 12L << 0;
        QTest::newRow("23") << 23L << 11;
        QTest::newRow("negative") << -1L << 11;
    }

    void sayingOfTheDay() {
        QFETCH(long, day);
        QFETCH(int, index);
        QCOMPARE(Curriculum::sayingOfTheDay(day),
                 Curriculum::sayings().at(static_cast<std::size_t>(index)));
    }

    void dayNumberCountsFromTheFirstDayOfTheEra() {
        using namespace std::chrono;
        QCOMPARE(Curriculum::dayNumber(year{1} / January / 1), 1L);
        QCOMPARE(Curriculum::dayNumber(year{1} / January / 2), 2L);
        // The 2023 full years before this date have 2023 * 365 = 738395 days plus 490 leap days,
        // which makes 738885; the first of January 2024 is the day after.
        QCOMPARE(Curriculum::dayNumber(year{2024} / January / 1), 738886L);
    }

    // The text has to match exactly: one added space is enough for an empty result.
    void practiceKindFromText() {
        QCOMPARE(morvaint::practiceKindFromRawValue("bodyScan"),
                 std::optional(PracticeKind::bodyScan));
        QVERIFY(!morvaint::practiceKindFromRawValue("body Scan"));
        QVERIFY(!morvaint::practiceKindFromRawValue(""));
        // Each kind must come back from its own text, which ties the two conversions together. The
        // list is written by hand, so a new kind is covered only once it's added here.
        for (PracticeKind kind :
             {PracticeKind::arrival, PracticeKind::stillHands, PracticeKind::counting,
              PracticeKind::walking, PracticeKind::wideView, PracticeKind::noting,
              PracticeKind::bodyScan, PracticeKind::rain})
            QCOMPARE(morvaint::practiceKindFromRawValue(rawValue(kind)), std::optional(kind));
    }

    void constantTables() {
        QCOMPARE(BreathPattern::settling.cycle(), 19.0);
        QCOMPARE(Curriculum::sayings().size(), std::size_t(12));
        QCOMPARE(Curriculum::checklist().size(), std::size_t(9));
        QCOMPARE(Curriculum::checklist().front().title, std::string("Pause"));
        const auto& books = Book::all();
        QCOMPARE(books.size(), std::size_t(18));
        for (std::size_t i = 0; i < books.size(); ++i) {
            QVERIFY(!books[i].author.empty());
            // The books stand in two blocks: indexes 0 to 12 aren't zen, 13 to 17 are. Adding a
            // book to the first block moves the 13 as well as the total.
            QCOMPARE(books[i].zen, i >= 13);
        }
    }
};

QTEST_APPLESS_MAIN(CurriculumTest)
#include "curriculum_test.moc"

/*
 * Checks the table of playing levels and how Bot picks a move from it, including its deliberate
 * weaker choices. Chance comes in through RandomSource, so the tests pass a scripted source that
 * fixes the draws and records which were asked for. The moves a level may choose from are worked
 * out separately with Engine::rootScores at the level's depth, then compared with what Bot::move
 * plays. Other tests cover the cases where the choice is settled: a mate found, a single legal
 * move, or none.
 */
#include <QTest>

#include <climits>
#include <deque>

#include "chess/position.h"
#include "engine/bot.h"
#include "engine/engine.h"
#include "engine/level.h"

using namespace morvaint;

namespace {

// Hands out scripted numbers and records what was asked, in order.
class ScriptedRandom final : public RandomSource {
public:
    // The two queues are used up separately, so the script needn't say how unit() and index()
    // calls alternate; the recorded calls show that.
    explicit ScriptedRandom(std::deque<double> units, std::deque<std::size_t> indices = {})
        : m_units(std::move(units)), m_indices(std::move(indices)) {}

    double unit() override {
        calls.push_back("unit");
        // Past the end of the script the draw is close to the top of the range. Low draws are what
        // bring on a weaker move, so a forgotten entry doesn't cause a slip.
        const double value = m_units.empty() ? 0.999 : m_units.front();
        if (!m_units.empty()) {
            m_units.pop_front();
        }
        return value;
    }
    std::size_t index(std::size_t count) override {
        // The count is recorded with the call, so a test can see how many moves the bot was
        // choosing between.
        calls.push_back("index " + std::to_string(count));
        // The scripted value isn't held to the count, so a test must script an index below the
        // number of moves it expects.
        const std::size_t value = m_indices.empty() ? 0 : m_indices.front();
        if (!m_indices.empty()) {
            m_indices.pop_front();
        }
        return value;
    }

    std::vector<std::string> calls;

private:
    std::deque<double> m_units;
    std::deque<std::size_t> m_indices;
};

// For positions known to be valid: the optional is dereferenced unchecked, as in moveOf below.
Position positionOf(const char* fen) {
    return *Position::fromFen(fen);
}
Move moveOf(const char* uci) {
    return *Move::fromUci(uci);
}

// Quiet, with a spread of scores: White to move with a knight and pawns.
constexpr const char* quietPosition = "4k3/pp6/8/8/8/2N5/PP6/4K3 w - - 0 1";

// Needs the scores sorted best first, since the front one is the measure. The allowance is
// inclusive: with scores 100, 75 and 74 and an allowance of 25, the first two stay. The order is
// kept, so the last move returned is the weakest one allowed.
std::vector<Move> within(const std::vector<std::pair<Move, int>>& scores, int allowance) {
    std::vector<Move> moves;
    for (const auto& [move, score] : scores) {
        if (scores.front().second - score <= allowance) {
            moves.push_back(move);
        }
    }
    return moves;
}

} // namespace

class BotTest : public QObject {
    Q_OBJECT

private slots:
    void levelTable() {
        const auto all = Level::all();
        QCOMPARE(all.size(), std::size_t{8});
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Ids follow position, so a level can't be moved or inserted without renumbering.
            QCOMPARE(all[i].id, static_cast<int>(i) + 1);
        }
        const Level& dragon = Level::level(8);
        QCOMPARE(dragon.name, std::string("Dragon"));
        QCOMPARE(dragon.title, std::string("Master"));
        QCOMPARE(dragon.depth, 30);
        QCOMPARE(dragon.time, 5.0);
        QCOMPARE(dragon.blurb,
                 std::string("The engine at full strength, thinking as long as this device "
                             "allows."));
        const Level& bamboo = Level::level(4);
        QCOMPARE(bamboo.title, std::string("Club novice"));
        QCOMPARE(bamboo.slipChance, 0.03);
        QCOMPARE(bamboo.slipCap, 200);
        QCOMPARE(Level::level(6).blurb,
                 std::string("Patient and solid. You'll need a plan, not just tricks."));
        QVERIFY(Level::level(1) != Level::level(2));
        QVERIFY(std::hash<Level>{}(Level::level(1)) != std::hash<Level>{}(Level::level(2)));
    }

    // An id outside 1 to 8 gives Pebble instead of an error.
    void levelById_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("8") << 8 << "Dragon";
        QTest::newRow("3") << 3 << "Stream";
        QTest::newRow("0") << 0 << "Pebble";
        QTest::newRow("9") << 9 << "Pebble";
        QTest::newRow("-1") << -1 << "Pebble";
    }

    void levelById() {
        QFETCH(int, id);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(Level::level(id).name), name);
    }

    // 775 lies halfway between the ratings of levels 2 and 3, and the tie goes to level 2; one
    // point more gives level 3. The two ends of the int range are there because a plain int
    // difference between a rating and INT_MIN can overflow.
    void nearest_data() {
        QTest::addColumn<int>("elo");
        QTest::addColumn<int>("id");
        QTest::newRow("tie keeps the lower") << 775 << 2;
        QTest::newRow("just past the middle") << 776 << 3;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("3000") << 3000 << 8;
        QTest::newRow("lowest int") << INT_MIN << 1;
        QTest::newRow("highest int") << INT_MAX << 8;
    }

    void nearest() {
        QFETCH(int, elo);
        QFETCH(int, id);
        QCOMPARE(Level::nearest(elo).id, id);
    }

    // A faster machine is given more time, not less: level 7 gets 3.75 seconds at speed 2 and 1.5
    // at speed 0.3. At speed 1, level 8 gets the 5 seconds of its table entry.
    void thinkingTime_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("seconds");
        QTest::newRow("level 7 fast machine") << 7 << 2.0 << 3.75;
        QTest::newRow("level 7 slow machine") << 7 << 0.3 << 1.5;
        QTest::newRow("level 8 reference") << 8 << 1.0 << 5.0;
        QTest::newRow("level 6 is not scaled") << 6 << 2.0 << 1.5;
    }

    void thinkingTime() {
        QFETCH(int, id);
        QFETCH(double, speed);
        QFETCH(double, seconds);
        QCOMPARE(Bot::thinkingTime(Level::level(id), speed), seconds);
    }

    // The draws come in a fixed order: r1, then the slip index, or r2 and
    // perhaps the margin index.
    void softenedChoice_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QList<double>>("units");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("allowance"); // -1: the best move is played
        const QString quiet = QString::fromLatin1(quietPosition);
        const QString start = QString::fromLatin1(Position::startFEN);
        // At level 2 a first draw of 0.1 is a slip, which goes straight to the index. A first draw
        // of 0.5 isn't, so r2 decides: 0.3 picks within the margin of 150, while 0.7 plays the
        // best move and draws no index.
        QTest::newRow("slip") << 2 << quiet << QList<double>{0.1} << QStringList{"unit", "index"}
                              << 500;
        QTest::newRow("loose") << 2 << quiet << QList<double>{0.5, 0.3}
                               << QStringList{"unit", "unit", "index"} << 150;
        QTest::newRow("best") << 2 << quiet << QList<double>{0.5, 0.7}
                              << QStringList{"unit", "unit"} << -1;
        // Even the lowest possible r1 doesn't slip here, so a second unit is drawn.
        QTest::newRow("level 5 never slips")
            << 5 << start << QList<double>{0.0, 0.2} << QStringList{"unit", "unit", "index"} << 25;
    }

    void softenedChoice() {
        QFETCH(int, id);
        QFETCH(QString, fen);
        QFETCH(QList<double>, units);
        QFETCH(QStringList, calls);
        QFETCH(int, allowance);
        const Level& level = Level::level(id);
        const Position position = positionOf(fen.toLatin1().constData());
        Engine engine(17);
        // The huge time limit leaves the depth to end the search, so the scores don't depend on
        // the speed of the machine.
        const auto scores = engine.rootScores(position, level.depth, {}, 1.0e6);
        const std::vector<Move> candidates = within(scores, allowance < 0 ? 0 : allowance);
        // With a single candidate the weakest allowed move would also be the best one, and the row
        // would prove nothing.
        QVERIFY(candidates.size() >= 2 || allowance < 0);

        // Scripts the last candidate, the weakest still allowed. The list holds at least the best
        // move itself, even for an allowance of 0, so the subtraction doesn't go below zero.
        ScriptedRandom random({units.begin(), units.end()}, {candidates.size() - 1});
        const auto move = Bot::move(position, level, {}, 1.0, random);

        QStringList asked;
        for (const std::string& call : random.calls) {
            // Cuts "index 5" down to "index": the count depends on the scores, so the rows can't
            // name it, and it's compared on its own below.
            asked << QString::fromStdString(call).section(' ', 0, 0);
        }
        QCOMPARE(asked, calls);
        if (allowance < 0) {
            QCOMPARE(move, scores.front().first);
        } else {
            QCOMPARE(random.calls.back(), "index " + std::to_string(candidates.size()));
            QCOMPARE(move, candidates.back());
        }
    }

    void foundMate_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("rolls");
        QTest::newRow("level 1 still rolls") << 1 << true;
        QTest::newRow("level 2 plays the mate") << 2 << false;
        QTest::newRow("level 6 plays the mate") << 6 << false;
    }

    void foundMate() {
        QFETCH(int, id);
        QFETCH(bool, rolls);
        // Two rooks: Ra8 and Rd8 both mate; nothing else comes within 900.
        const Position position = positionOf("6k1/5ppp/8/8/8/8/5PPP/R2R2K1 w - - 0 1");
        // A draw of 0.0 makes level 1 slip, and index 1 takes the second of the two mates. That
        // gives d1d8, which can be told from the a1a8 played without a roll.
        ScriptedRandom random({0.0}, {1});
        const auto move = Bot::move(position, Level::level(id), {}, 1.0, random);
        QCOMPARE(random.calls.empty(), !rolls);
        if (rolls) {
            QCOMPARE(random.calls, (std::vector<std::string>{"unit", "index 2"}));
            QCOMPARE(move, moveOf("d1d8"));
        } else {
            QCOMPARE(move, moveOf("a1a8"));
        }
    }

    void singleOrNoLegalMove_data() {
        QTest::addColumn<int>("id");
        for (int id = 1; id <= 8; ++id) {
            QTest::addRow("level %d", id) << id;
        }
    }

    // In the first position the rook on a8 gives check and covers g8, and Black's own pawn stands
    // on g7, so Kh7 is the only move. The second is stalemate, where the result must be empty at
    // each level.
    void singleOrNoLegalMove() {
        QFETCH(int, id);
        ScriptedRandom random({0.0, 0.0});
        QCOMPARE(Bot::move(positionOf("R6k/6p1/8/8/8/8/8/K7 b - - 0 1"), Level::level(id), {}, 1.0,
                           random),
                 moveOf("h8h7"));
        QCOMPARE(Bot::move(positionOf("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"), Level::level(id), {}, 1.0,
                           random),
                 std::nullopt);
    }

    // Needs no level and no random source: it finds the back-rank mate, and gives an empty result
    // when there's no legal move.
    void hint() {
        QCOMPARE(Bot::hint(positionOf("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"), {}),
                 moveOf("d1d8"));
        QCOMPARE(Bot::hint(positionOf("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"), {}), std::nullopt);
    }

    // unit() may return 0 but not 1, and index() stays below its count, so a count of 1 leaves
    // only 0. The 200 draws are a sample, not a proof.
    void systemRandomStaysInRange() {
        SystemRandomSource random;
        for (int i = 0; i < 200; ++i) {
            const double unit = random.unit();
            QVERIFY(unit >= 0.0 && unit < 1.0);
            QVERIFY(random.index(3) < 3);
        }
        QCOMPARE(random.index(1), std::size_t{0});
    }
};

QTEST_APPLESS_MAIN(BotTest)
#include "bot_test.moc"

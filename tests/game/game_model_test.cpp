/*
 * Plays games through GameModel against loopback servers and in-memory stores, and checks the
 * board, messages, sounds, hints and saved records. A test builds a Harness, sets its timing, and
 * then asks it for a game, because the timing is handed over at creation. User moves mostly go in
 * through play(), which runs the event loop until the opponent has answered or the game is over;
 * engine replies come from scripted(), off the main thread. Reviews can also be fed in directly
 * with receiveReview(), which needs no search. Pending work holds a reference to the model, so use
 * counts and weak pointers tell when it has ended.
 */
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include "app/app_model.h"
#include "app/settings_store.h"
#include "app/sounds.h"
#include "game/game_model.h"
#include "masters/coach.h"
#include "masters/key_store.h"
#include "masters/master.h"
#include "support/memory_store.h"
#include "support/test_http_server.h"

using namespace morvaint;
using namespace std::chrono_literals;

namespace {

constexpr int slow = 30000; // reviews search for real; generous under sanitizers

class RecordingPlayer final : public Sounds::Player {
public:
    RecordingPlayer(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}
    void setVolume(float volume) override { m_volume = volume; }
    void rewind() override {}
    void play() override { m_log->append(m_name + QLatin1Char('@') + QString::number(m_volume)); }

private:
    QString m_name;
    QStringList* m_log;
    float m_volume = 1.0f;
};

// The opponent plays the scripted SAN moves in turn, then its first legal
// move. It must never be asked on the main thread.
GameServices::Opponent scripted(std::vector<std::string> sans)
{
    // Shared, so that copies of the returned function go on with one script instead of each
    // starting at its beginning, and atomic because the calls come from worker threads.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    return [sans = std::move(sans), next](const Position& position, const Level&,
                                          std::span<const std::uint64_t>,
                                          double) -> std::optional<Move> {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            qFatal("the opponent's move was chosen on the main thread");
        // The index moves on with each call and is not rewound by a take-back. A scripted move
        // that does not parse uses up its turn and yields no move. With {"e5"}, the first call
        // answers e5 and the second plays the first legal move.
        const std::size_t index = (*next)++;
        if (index < sans.size())
            return position.parseMove(sans[index]);
        const auto moves = position.legalMoves();
        return moves.empty() ? std::nullopt : std::optional(moves.front());
    };
}

// Mindful pauses that last until the test lets them end, in the order they
// began, so the test sees the board resting however slowly the machine runs.
struct HeldPause {
    // Doubles as the index of the next pause to begin: the first takes 0, the second 1.
    int started = 0;
    // A count, not a flag: pause i goes on once this exceeds i, so 1 frees the first pause and 2
    // the second as well.
    int released = 0;
    // Lets a test wait until a released pause has really run out before it checks what that
    // changed.
    int ended = 0;
};

// The mindful pause is recognised by its length alone, so no other sleep in the same game may last
// equally long, or it would be held and counted too. The state is passed as a shared pointer by
// value, which keeps it alive in the coroutine after the caller has returned.
QCoro::Task<> sleepOrHold(std::shared_ptr<HeldPause> pause, GameTiming::Duration pauseLength,
                          GameTiming::Duration duration)
{
    if (duration != pauseLength) {
        co_await GameTiming::timerSleep(duration);
    } else {
        // Taken before the first co_await, so the indices follow the order in which the pauses
        // begin.
        const int index = pause->started++;
        // Polling with short timer sleeps gives control back to the event loop, so the test can
        // run on and raise the count.
        while (pause->released <= index)
            co_await GameTiming::timerSleep(5ms);
        ++pause->ended;
    }
}

// Sleeps of `held` length wait until `released` is set; the others run.
QCoro::Task<> holdOrSleep(std::shared_ptr<bool> released, GameTiming::Duration held,
                          GameTiming::Duration duration)
{
    if (duration != held) {
        co_await GameTiming::timerSleep(duration);
        co_return;
    }
    // One flag frees all held sleeps together, where sleepOrHold() frees them by number.
    while (!*released)
        co_await GameTiming::timerSleep(5ms);
}

// Requests for moves and requests for words reach the same server, and this phrase in the prompt
// is all that tells them apart here. If the prompt is reworded, the phrase must follow, or the
// handlers would treat move requests as talk.
bool isMoveRequest(const TestHttpServer::Request& request)
{
    return request.body.contains("Your legal moves");
}

// Everything a game needs, on loopback: a chat server for cloud masters, a
// closed port for the on-device model (so the built-in lines speak), a
// recording sound player and an application model in memory.
struct Harness {
    // Members are built from top to bottom, and the order matters: master's initializer reads keys
    // and chat, and app's uses stored and keys. The store is shared by the cloud client and the
    // application model, so both see a key that a test saves.
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    TestHttpServer chat;
    Master master{Cloud::Client(keys, chat.baseUrl()), LocalModel(closedPortUrl())};
    QStringList played;
    Sounds sounds{QStringLiteral(":/sounds"), [this](const QString& path) {
                      return std::make_unique<RecordingPlayer>(
                          QFileInfo(path).completeBaseName(), &played);
                  }};
    // Lent to the MemoryStore by pointer, so it stands before app and is destroyed after it.
    MemoryEntries stored;
    std::unique_ptr<AppModel> app =
        std::make_unique<AppModel>(std::make_unique<MemoryStore>(&stored), keys, QStringList{});
    GameTiming timing;

    Harness()
    {
        // Replies and results come without delay unless a test asks for one. The mindful pause
        // keeps a length of its own, because holdPauses() tells it from the other sleeps by that
        // length.
        timing.minimumReply = 0ms;
        timing.resultDelay = 0ms;
        timing.mindfulPause = 300ms;
    }

    // A controller's pending work outlives the test's handle on it and still
    // calls the master and the player, so they stay until that work is done.
    ~Harness()
    {
        // A failed check returns from the test at once and skips its own releases. The largest int
        // exceeds any pause index, so a pause still held cannot stall the wait below.
        if (heldPauses)
            heldPauses->released = std::numeric_limits<int>::max(); // a failed test let go
        // The wait runs the event loop, which the pending coroutines need to finish. A game's weak
        // pointer expires when the last of that work lets go of it; with no games the condition
        // holds at once.
        const bool settled = QTest::qWaitFor(
            [this] {
                return std::all_of(games.begin(), games.end(),
                                   [](const auto& game) { return game.expired(); });
            },
            slow);
        // Carrying on would destroy the master and the player while work still uses them, so the
        // process is stopped here.
        if (!settled)
            qFatal("a game's pending work did not end");
    }

    std::shared_ptr<GameModel> game(GameConfig config, std::vector<std::string> opponentMoves = {})
    {
        GameServices services{&master, &sounds, [] { return 1.0; },
                              scripted(std::move(opponentMoves))};
        auto model = GameModel::create(config, app.get(), services, timing);
        games.push_back(model);
        return model;
    }

    // Weak references, so the harness does not keep a game alive itself. Tests that wait for a use
    // count of 1 then count just their own handle.
    std::vector<std::weak_ptr<GameModel>> games;
    // Null unless holdPauses() was called.
    std::shared_ptr<HeldPause> heldPauses;

    // Every mindful pause waits for the returned switch.
    std::shared_ptr<HeldPause> holdPauses()
    {
        auto pause = heldPauses = std::make_shared<HeldPause>();
        // The length is fixed at this call, so mindfulPause must not change afterwards: a pause of
        // another length would sleep in real time and go uncounted. The call must also come before
        // game(), which passes the timing on.
        const GameTiming::Duration length = timing.mindfulPause;
        timing.sleep = [pause, length](GameTiming::Duration duration) {
            return sleepOrHold(pause, length, duration);
        };
        return pause;
    }

    // Each reply waits out the minimum on a clock that stands still, so the
    // opponent is still thinking when the caller's next line runs.
    void holdReplies(GameTiming::Duration minimum = 300ms)
    {
        // With the clock still, the time spent thinking is always 0, so the whole minimum remains:
        // 300 - 0 = 300 ms. On a running clock a slow machine could use up the minimum first and
        // leave nothing to wait for. Call this before game().
        timing.minimumReply = minimum;
        timing.now = [] { return std::chrono::steady_clock::time_point{}; };
    }

    // Matches part of the entry, so chimes count at whatever volume they were played.
    [[nodiscard]] int chimes() const { return played.filter(QStringLiteral("chime")).size(); }
};

GameConfig config(Side side = Side::white, Provider master = Provider::apple)
{
    return {Level::level(1), side, master, QStringLiteral("test-model"), true, false,
            std::nullopt};
}

// The score is from White's side: 150 shows as 150 to a user with White and as -150 to one with
// Black.
MoveReview review(MoveQuality quality, int scoreAfter = 0)
{
    return {quality, std::nullopt, std::nullopt, 0, scoreAfter};
}

// Plays a user move by SAN and waits for the opponent's answer (or the end).
bool play(GameModel& model, const char* san)
{
    // An illegal SAN, or a call when the user may not move, gives false at once without touching
    // the board, so the caller's check can name the move that failed.
    const auto move = model.game().position.parseMove(san);
    if (!move || !model.canMove())
        return false;
    model.userMove(move->from, move->to, move->promotion);
    // The condition is tested before any waiting, so this relies on userMove() making canMove()
    // false, or ending the game, before it returns. The review of the move may still be running
    // when the wait is over; tests that need it wait for it separately.
    return QTest::qWaitFor([&] { return model.canMove() || model.game().isOver(); }, slow);
}

// The history must hold at least one move, since back() on an empty one is undefined.
QString lastSan(const GameModel& model)
{
    return QString::fromStdString(model.game().history.back().san);
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the suffix _data. Each
// run builds its own Harness, so no keys, records or sounds carry over.
class GameModelTest : public QObject {
    Q_OBJECT

private slots:
    void wholeGameToItsRecord()
    {
        Harness h;
        // Three replies are enough: after 1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 the user mates on the
        // fourth move, and the opponent is not asked again.
        auto model = h.game(config(), {"e5", "Nc6", "Nf6"});
        model->start();
        QVERIFY(model->speaking());
        QTRY_COMPARE(model->messages().size(), 1);
        QVERIFY(model->canMove());

        for (const char* san : {"e4", "Bc4", "Qh5", "Qxf7#"})
            QVERIFY2(play(*model, san), san);
        QVERIFY(model->game().isOver());
        QCOMPARE(model->outcome(), QStringLiteral("win"));
        QVERIFY(model->recorded());
        QVERIFY(!model->thinking());

        // The reviews run in the background and may finish after the mate, so their number is
        // waited for before anything derived from them is read.
        QTRY_VERIFY_WITH_TIMEOUT(model->reviews().size() == 4, slow);
        QCOMPARE(model->qualities().size(), std::size_t(4));
        // Qualities are keyed by ply, counted from 0 over both sides' moves. White's four moves
        // are plies 0, 2, 4 and 6, so the first key is 0 and the last 6.
        QCOMPARE(model->qualities().begin()->first, 0);
        QCOMPARE(model->qualities().rbegin()->first, 6);
        QCOMPARE(model->evaluation(), model->reviews().back().scoreAfter);
        QTRY_VERIFY(model->showResult());
        QTRY_VERIFY(!model->speaking());

        const auto& games = h.app->progress().games;
        QCOMPARE(games.size(), 1);
        const GameRecord& record = games.front();
        QCOMPARE(record.opponent, QStringLiteral("Pebble \u00B7 400"));
        QCOMPARE(record.outcome, QStringLiteral("win"));
        QCOMPARE(record.summary, QStringLiteral("Checkmate. White wins."));
        QVERIFY(record.userWhite);
        QVERIFY(!record.trialStage);
        QVERIFY(record.pgn.contains(QStringLiteral("[White \"You\"]")));
        QVERIFY(record.pgn.contains(QStringLiteral("[Black \"Pebble \u00B7 400\"]")));
        QVERIFY(record.pgn.contains(QStringLiteral("4. Qxf7# 1-0")));

        // The end is handled once, however often it is asked for.
        const auto messages = model->messages().size();
        model->finish();
        QCOMPARE(h.app->progress().games.size(), 1);
        QCOMPARE(h.chimes(), 1);
        QVERIFY(h.played.contains(QStringLiteral("chime@0.5")));
        QVERIFY(!model->speaking());
        QCOMPARE(model->messages().size(), messages);
        QCOMPARE(h.played.filter(QStringLiteral("capture")).size(), 0); // Qxf7# is a check
        QCOMPARE(h.played.filter(QStringLiteral("check")).size(), 1);
    }

    void opponentMatesTheUser()
    {
        Harness h;
        GameConfig paused = config();
        paused.mindfulPause = true;
        auto model = h.game(paused, {"e5", "Qh4#"});
        bool breathed = false;
        // A pause can begin and end while play() runs the event loop. Listening to the signal from
        // before the start catches it however short it is.
        connect(model.get(), &GameModel::breathingChanged, [&] { breathed |= model->breathing(); });
        model->start();
        QVERIFY(play(*model, "f3"));
        QTRY_VERIFY(!model->breathing());
        QVERIFY(play(*model, "g4"));
        QVERIFY(model->game().isOver());
        QCOMPARE(model->outcome(), QStringLiteral("loss"));
        QCOMPARE(h.app->progress().games.front().summary, QStringLiteral("Checkmate. Black wins."));
        QVERIFY(breathed); // after 1... e5, but not after the mate
        QVERIFY(!model->breathing());
    }

    void talkativeRules_data()
    {
        QTest::addColumn<bool>("chatty");
        QTest::addColumn<MoveQuality>("quality");
        QTest::addColumn<int>("plyIndex");
        QTest::addColumn<bool>("comments");
        // Mistakes and blunders draw a comment even with chatty off, while an inaccuracy needs it
        // on.
        QTest::newRow("blunder, quiet") << false << MoveQuality::blunder << 0 << true;
        QTest::newRow("mistake, quiet") << false << MoveQuality::mistake << 4 << true;
        QTest::newRow("inaccuracy, quiet") << false << MoveQuality::inaccuracy << 2 << false;
        QTest::newRow("inaccuracy, talkative") << true << MoveQuality::inaccuracy << 2 << true;
        // With White, ply p is the user's move p / 2 + 1, so ply 2 is the 2nd move and ply 10 the
        // 6th. In these rows a sound move draws talkative comments as the 2nd, 4th, 6th or 10th
        // move, and none as the 3rd or 5th.
        QTest::newRow("best as 2nd move") << true << MoveQuality::best << 2 << true;
        QTest::newRow("best as 3rd move") << true << MoveQuality::best << 4 << false;
        QTest::newRow("best as 6th move") << true << MoveQuality::best << 10 << true;
        QTest::newRow("best as 2nd, quiet") << false << MoveQuality::best << 2 << false;
        QTest::newRow("good as 4th move") << true << MoveQuality::good << 6 << true;
        QTest::newRow("good as 10th move") << true << MoveQuality::good << 18 << true;
        QTest::newRow("good as 5th move") << true << MoveQuality::good << 8 << false;
    }
    void talkativeRules()
    {
        QFETCH(bool, chatty);
        QFETCH(MoveQuality, quality);
        QFETCH(int, plyIndex);
        QFETCH(bool, comments);
        Harness h;
        Settings settings = h.app->settings();
        settings.chatty = chatty;
        h.app->setSettings(settings);
        auto model = h.game(config());

        // The review is handed over directly, so the test chooses the verdict instead of a search.
        // The last argument is the generation the review belongs to; a game with nothing taken
        // back is at 0.
        model->receiveReview(review(quality), QStringLiteral("e4"), plyIndex, 0);
        QCOMPARE(model->qualities().at(plyIndex), quality);
        // Read before the event loop runs again: whether to comment is decided inside
        // receiveReview(), and the words follow later.
        QCOMPARE(model->speaking(), comments);
        QTRY_VERIFY(!model->speaking());
        QCOMPARE(model->messages().size(), comments ? 1 : 0);
        if (comments)
            QCOMPARE(model->messages().front().quality, std::optional(quality));
    }

    void reviewsFromTheUsersSide()
    {
        Harness h;
        auto model = h.game(config(Side::black));
        model->receiveReview(review(MoveQuality::good, 150), QStringLiteral("e5"), 1, 0);
        QCOMPARE(model->evaluation(), -150);

        // A review started before a take-back or resignation is dropped.
        model->receiveReview(review(MoveQuality::blunder, 900), QStringLiteral("Qh4"), 3, -1);
        // Generation -1 does not match the game's 0, so the whole review is dropped: the 900
        // changes no evaluation, and ply 3 gets neither a review nor a quality.
        QCOMPARE(model->evaluation(), -150);
        QCOMPARE(model->reviews().size(), 1);
        QCOMPARE(model->qualities().size(), std::size_t(1));
    }

    void moveCommentWaitsForNoOne()
    {
        Harness h;
        auto model = h.game(config());
        model->start();
        QVERIFY(model->speaking());
        // A blunder would draw a comment at any other time. While the greeting is being spoken the
        // comment is dropped, not queued, so no second message follows.
        model->receiveReview(review(MoveQuality::blunder), QStringLiteral("f3"), 0, 0);
        QTRY_VERIFY(!model->speaking());
        QCOMPARE(model->messages().size(), 1); // the greeting only
        QVERIFY(!model->messages().front().quality);
    }

    void userAsBlackHearsTheGreetingFirst()
    {
        Harness h;
        // Keeps the opponent thinking after start() returns; otherwise the check that the user
        // cannot move yet would depend on the machine's speed.
        h.holdReplies();
        auto model = h.game(config(Side::black), {"d4"});
        QVERIFY(model->flipped());
        QStringList order;
        // The two handlers note the moments at which speaking and thinking begin, which gives
        // their order even though both happen within start().
        connect(model.get(), &GameModel::speakingChanged, [&] {
            if (model->speaking())
                order << QStringLiteral("comment");
        });
        connect(model.get(), &GameModel::thinkingChanged, [&] {
            if (model->thinking())
                order << QStringLiteral("reply");
        });
        model->start();
        QCOMPARE(order, (QStringList{QStringLiteral("comment"), QStringLiteral("reply")}));
        QVERIFY(!model->canMove());
        QTRY_VERIFY(model->canMove());
        QCOMPARE(lastSan(*model), QStringLiteral("d4"));

        // Ignored: not legal.
        model->userMove(0, 63, std::nullopt);
        // Only the opponent's d4 is there: the refused move left no trace in the history.
        QCOMPARE(model->game().history.size(), std::size_t(1));

        model->resign();
        const GameRecord& record = h.app->progress().games.front();
        QVERIFY(!record.userWhite);
        QCOMPARE(record.outcome, QStringLiteral("loss"));
        QCOMPARE(record.summary, QStringLiteral("Black resigned. White wins."));
        QVERIFY(record.pgn.contains(QStringLiteral("[White \"Pebble \u00B7 400\"]")));
        QVERIFY(record.pgn.contains(QStringLiteral("[Black \"You\"]")));
    }

    void minimumReplyTime_data()
    {
        QTest::addColumn<int>("engineMs");
        QTest::addColumn<QList<int>>("sleeps");
        // The wait is what remains of the minimum: 450 - 100 = 350 ms. An engine that took 2000 ms
        // is already past it, so sleep is not called at all, not even with 0.
        QTest::newRow("quick engine waits") << 100 << QList<int>{350};
        QTest::newRow("slow engine plays at once") << 2000 << QList<int>{};
    }
    void minimumReplyTime()
    {
        QFETCH(int, engineMs);
        QFETCH(QList<int>, sleeps);
        Harness h;
        QList<int> slept;
        auto clock = std::make_shared<std::chrono::steady_clock::time_point>();
        h.timing.minimumReply = 450ms;
        // The clock jumps by engineMs at each reading, so a reading before the engine's work and
        // one after it lie exactly that far apart. A further reading in between would add another
        // jump and change the expected wait.
        h.timing.now = [clock, engineMs] {
            *clock += std::chrono::milliseconds(engineMs);
            return *clock;
        };
        // Notes the length and finishes at once, so the test takes no real time for the wait.
        h.timing.sleep = [&slept](GameTiming::Duration duration) -> QCoro::Task<> {
            slept << static_cast<int>(duration.count());
            co_return;
        };
        auto model = h.game(config(Side::black), {"e4"});
        // Called without start(), so the list holds the sleeps of a single reply.
        model->reply();
        QTRY_VERIFY(model->canMove());
        QCOMPARE(slept, sleeps);
    }

    void cloudMasterPlaysTheMoves_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("remark");
        QTest::newRow("with a remark")
            << QStringLiteral("Line 1: e5\nLine 2: I meet you in the centre.")
            << QStringLiteral("I meet you in the centre.");
        QTest::newRow("move alone") << QStringLiteral("e5") << QString();
        // Once the markup is removed nothing is left of "**", and an empty remark counts as none.
        QTest::newRow("remark cleans away") << QStringLiteral("Line 1: e5\nLine 2: **") << QString();
    }
    void cloudMasterPlaysTheMoves()
    {
        QFETCH(QString, answer);
        QFETCH(QString, remark);
        Harness h;
        // The cloud master needs a stored key, so it is saved before the game begins.
        h.keys->save(QStringLiteral("sk-test"), Provider::openai);
        h.chat.setHandler([answer](const TestHttpServer::Request& request) -> TestHttpServer::Response {
            if (isMoveRequest(request))
                return {200, TestHttpServer::chatBody(answer)};
            return {200, TestHttpServer::chatBody(QStringLiteral("**Breathe** and begin."))};
        });
        auto model = h.game(config(Side::white, Provider::openai));
        QCOMPARE(model->config().opponentName(), QStringLiteral("ChatGPT"));
        model->start();
        QVERIFY(play(*model, "e4"));
        QCOMPARE(lastSan(*model), QStringLiteral("e5"));
        // The move source is filled in when the engine plays in the cloud master's place, so its
        // absence shows that e5 came from the server's answer.
        QVERIFY(!model->moveSource());
        QTRY_VERIFY(!model->speaking());

        const auto& messages = model->messages();
        const auto greeting = std::find_if(messages.begin(), messages.end(), [](const auto& m) {
            return m.text == QStringLiteral("Breathe and begin.");
        });
        QVERIFY(greeting != messages.end());
        QCOMPARE(greeting->speaker, QStringLiteral("Master K\u016B \u00B7 ChatGPT"));
        const auto said = std::find_if(messages.begin(), messages.end(), [](const auto& m) {
            // The master's own words are signed with both names, as the greeting above is. The
            // bare provider name marks a remark made with a move, so an exact match finds the
            // remark and skips the greeting.
            return m.speaker == QStringLiteral("ChatGPT");
        });
        if (remark.isEmpty()) {
            QVERIFY(said == messages.end()); // no empty message for a bare move
        } else {
            QVERIFY(said != messages.end());
            QCOMPARE(said->text, remark);
            QVERIFY(!said->quality);
        }
    }

    void cloudFailureHandsOneMoveToTheEngine()
    {
        Harness h;
        h.keys->save(QStringLiteral("sk-test"), Provider::openai);
        int moveRequests = 0;
        h.chat.setHandler([&](const TestHttpServer::Request& request) -> TestHttpServer::Response {
            // The counter rises only for move requests, because && stops before it for the others.
            // The first one fails, later ones get Nc6, and talk is answered throughout.
            if (isMoveRequest(request) && ++moveRequests == 1)
                return {500, QByteArrayLiteral("{\"error\":{\"message\":\"busy\"}}")};
            if (isMoveRequest(request))
                return {200, TestHttpServer::chatBody(QStringLiteral("Nc6"))};
            return {200, TestHttpServer::chatBody(QStringLiteral("Calm."))};
        });
        // One scripted move covers the one failure; Nc6 can then be put down to the server.
        auto model = h.game(config(Side::white, Provider::openai), {"e5"});
        model->start();
        QVERIFY(play(*model, "e4"));
        QCOMPARE(lastSan(*model), QStringLiteral("e5"));
        QVERIFY(model->moveSource());
        QVERIFY(model->moveSource()->startsWith(QStringLiteral("ChatGPT couldn't be reached (")));
        QVERIFY(model->moveSource()->endsWith(QStringLiteral(", so the engine played this move.")));
        QVERIFY(!model->cloudOff());

        QVERIFY(play(*model, "Nf3"));
        // One request for each of the two moves: the failed one was not tried again, and the
        // failure did not keep the next move from the cloud.
        QCOMPARE(moveRequests, 2);
        QCOMPARE(lastSan(*model), QStringLiteral("Nc6"));
        QVERIFY(!model->moveSource());
    }

    void fatalCloudFailureSwitchesTheCloudOff()
    {
        Harness h;
        h.keys->save(QStringLiteral("sk-test"), Provider::openai);
        int moveRequests = 0;
        h.chat.setHandler([&](const TestHttpServer::Request& request) -> TestHttpServer::Response {
            moveRequests += isMoveRequest(request) ? 1 : 0;
            // A rejected key is fatal, unlike the 500 above, since later requests would be refused
            // as well. It is sent for words too, which makes the messages fall back to the
            // built-in lines.
            return {401, QByteArrayLiteral("{\"error\":{\"message\":\"bad key\"}}")};
        });
        auto model = h.game(config(Side::white, Provider::openai), {"e5", "Nc6"});
        model->start();
        QVERIFY(play(*model, "e4"));
        QVERIFY(model->cloudOff());
        QVERIFY(model->moveSource()->endsWith(QStringLiteral(
            ". The engine (Pebble) plays the rest of this game; check the key in Settings.")));

        QVERIFY(play(*model, "Nf3"));
        QCOMPARE(lastSan(*model), QStringLiteral("Nc6"));
        // The first engine move explains the failure and the later ones carry this shorter notice.
        QCOMPARE(*model->moveSource(),
                 QStringLiteral("The engine (Pebble) is playing for ChatGPT this game."));
        // The second move was played without asking the server again.
        QCOMPARE(moveRequests, 1);
        QTRY_VERIFY(!model->speaking());
        for (const auto& message : model->messages())
            QCOMPARE(message.speaker, QStringLiteral("Master K\u016B")); // built-in lines
    }

    void closingWordsCarryTheStats_data()
    {
        QTest::addColumn<QList<MoveQuality>>("qualities");
        QTest::addColumn<QString>("stats");
        using Q = MoveQuality;
        QTest::newRow("nothing reviewed") << QList<Q>{} << QStringLiteral("not reviewed");
        // The counts go from best to blunder whatever order the reviews came in, and kinds that
        // did not occur are left out: four best and two mistake verdicts give "4 best, 2 mistake".
        QTest::newRow("best first, no plural")
            << QList<Q>{Q::mistake, Q::best, Q::best, Q::mistake, Q::best, Q::best}
            << QStringLiteral("4 best, 2 mistake");
        QTest::newRow("every kind in order")
            << QList<Q>{Q::blunder, Q::inaccuracy, Q::good, Q::mistake, Q::best}
            << QStringLiteral("1 best, 1 good, 1 inaccuracy, 1 mistake, 1 blunder");
    }
    void closingWordsCarryTheStats()
    {
        QFETCH(QList<MoveQuality>, qualities);
        QFETCH(QString, stats);
        Harness h;
        h.keys->save(QStringLiteral("sk-test"), Provider::openai);
        h.chat.setHandler([](const TestHttpServer::Request&) -> TestHttpServer::Response {
            return {200, TestHttpServer::chatBody(QStringLiteral("Well played."))};
        });
        auto model = h.game(config(Side::white, Provider::openai));
        // Even plies are White's, so review i lands on the user's move i + 1 and none overwrites
        // another.
        for (int i = 0; i < qualities.size(); ++i)
            model->receiveReview(review(qualities[i]), QStringLiteral("a3"), 2 * i, 0);
        model->resign();
        // The statistics travel in the prompt, so the check looks at what the server received, not
        // at its answer. Ending on ". Moves:" makes sure that nothing more follows the last count.
        const QByteArray expected = (QStringLiteral("Their moves by engine verdict: ") + stats +
                                     QStringLiteral(". Moves:"))
                                        .toUtf8();
        // Comments on the reviewed moves may send requests of their own, so the closing one can be
        // at any place in the list.
        QTRY_VERIFY(std::any_of(h.chat.requests().begin(), h.chat.requests().end(),
                                [&](const auto& request) { return request.body.contains(expected); }));
    }

    void takeBack()
    {
        Harness h;
        // The script goes on after a take-back, so e5 stands twice: once for the game that is
        // undone and once for the game played to mate.
        auto model = h.game(config(), {"e5", "e5", "Nc6", "Nf6"});
        model->start();
        QVERIFY(!model->canTakeBack());
        QVERIFY(play(*model, "e4"));
        // The review has to be in before the take-back; otherwise an empty list of qualities
        // afterwards would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(model->qualities().size() == 1, slow);
        model->takeBack();
        // With the user to move, the reply and the user's own move both go: two plies back to
        // none.
        QVERIFY(model->game().history.empty());
        QVERIFY(model->qualities().empty());
        // Raised by the take-back, so that reviews begun under the old number are recognised as
        // stale and dropped.
        QCOMPARE(model->generation(), 1);

        for (const char* san : {"e4", "Bc4", "Qh5", "Qxf7#"})
            QVERIFY2(play(*model, san), san);
        QVERIFY(model->canTakeBack()); // the result does not forbid it
        model->takeBack();
        // The mate was the last ply and had no reply, so this time a single ply goes: 7 - 1 = 6.
        // Either way the user is left to move.
        QCOMPARE(model->game().history.size(), std::size_t(6));
        QVERIFY(!model->game().isOver());
        QVERIFY(model->canMove());
        QVERIFY(model->recorded()); // a second mate is not recorded again
    }

    void takeBackBeforeTheResultShows()
    {
        Harness h;
        h.timing.resultDelay = 800ms;
        auto released = std::make_shared<bool>(false);
        // The held length is read when this lambda is made, so resultDelay has to be set first. It
        // also differs from the other sleeps, which still run normally.
        h.timing.sleep = [released, held = h.timing.resultDelay](GameTiming::Duration duration) {
            return holdOrSleep(released, held, duration);
        };
        auto model = h.game(config(), {"e5"});
        model->start();
        QVERIFY(play(*model, "e4"));
        model->resign();
        QVERIFY(model->game().isOver());
        // Taken back while the result waits to be shown: the game runs again.
        model->takeBack();
        QVERIFY(!model->game().isOver());
        *released = true;
        QTRY_VERIFY_WITH_TIMEOUT(model.use_count() == 1, slow); // the wait has ended
        // This means something only now that the wait has ended: while it was held, the result
        // would have been hidden in any case.
        QVERIFY(!model->showResult());
    }

    void trialForbidsTakeBackAndHints()
    {
        Harness h;
        GameConfig trial = config();
        trial.trialStage = 2;
        auto model = h.game(trial, {"e5"});
        model->start();
        QVERIFY(play(*model, "e4"));
        QVERIFY(!model->canTakeBack());
        // The call itself is refused, not just the property that announces it, so both plies of 1.
        // e4 e5 stay.
        model->takeBack();
        QCOMPARE(model->game().history.size(), std::size_t(2));
        QTRY_VERIFY(!model->speaking());
        const auto messages = model->messages().size();
        model->requestHint();
        const auto holders = model.use_count();
        model->requestHint();
        QCOMPARE(model.use_count(), holders); // no search was started
        QCOMPARE(model->messages().size(), messages);
    }

    void resignWhileTheOpponentThinks()
    {
        Harness h;
        h.holdReplies();
        auto model = h.game(config(), {"e5"});
        model->start();
        const auto move = *model->game().position.parseMove("e4");
        model->userMove(move.from, move.to, std::nullopt);
        QVERIFY(model->thinking());
        // A running search would hold its own reference to the model, so an unchanged use count
        // shows that the request started none.
        const auto holders = model.use_count();
        model->requestHint();
        QCOMPARE(model.use_count(), holders); // no hint while the opponent thinks
        model->resign();
        QVERIFY(!model->thinking());
        QCOMPARE(model->outcome(), QStringLiteral("loss"));
        // The reply already under way still runs to its end, and only then can the history show
        // whether it was applied.
        QTRY_VERIFY_WITH_TIMEOUT(model.use_count() == 1, slow); // all pending work has ended
        QCOMPARE(model->game().history.size(), std::size_t(1)); // the reply was dropped
        const GameRecord& record = h.app->progress().games.front();
        QCOMPARE(record.outcome, QStringLiteral("loss"));
        QVERIFY(record.summary.contains(QStringLiteral("Black wins")));
        // Resigning a finished game adds no second record.
        model->resign();
        QCOMPARE(h.app->progress().games.size(), 1);
    }

    void mindfulPause_data()
    {
        QTest::addColumn<bool>("resign");
        QTest::newRow("take back") << false;
        QTest::newRow("resign") << true;
    }
    void mindfulPause()
    {
        QFETCH(bool, resign);
        Harness h;
        // Taken before the game is made, so that the game gets the sleep function that holds its
        // pauses.
        const auto pause = h.holdPauses();
        GameConfig paused = config();
        paused.mindfulPause = true;
        auto model = h.game(paused, {"e5"});
        model->start();
        const auto move = *model->game().position.parseMove("e4");
        model->userMove(move.from, move.to, std::nullopt);
        QTRY_VERIFY(model->breathing());
        QVERIFY(!model->canMove());
        const auto holders = model.use_count();
        model->requestHint();
        QCOMPARE(model.use_count(), holders); // no hint while the board rests
        if (resign)
            model->resign();
        else
            model->takeBack();
        // The board stops resting at once, although the held pause behind it has not ended yet.
        QVERIFY(!model->breathing());
        if (!resign) {
            // The next reply's pause is not ended by the stale one.
            QVERIFY(model->canMove());
            // The script is used up by now, so the second reply is simply the first legal move. It
            // begins a second pause, with index 1, while pause 0 is still held.
            model->userMove(move.from, move.to, std::nullopt);
            QTRY_VERIFY(model->breathing());
        }
        // Frees pause 0 alone, the one begun before the take-back or resignation.
        pause->released = 1;
        QTRY_COMPARE(pause->ended, 1);
        // After a take-back the second pause is still held, so the board must go on resting though
        // the stale one has just ended. After a resignation there is no second pause and nothing
        // rests.
        QCOMPARE(model->breathing(), !resign);
        // Frees the second pause; in the resignation row there is none, and this has no effect.
        pause->released = 2;
        QTRY_VERIFY(!model->breathing());
        // Both rows end with two plies: the resigned game keeps e4 e5, and the other has e4 and
        // its new answer.
        QCOMPARE(model->game().history.size(), std::size_t(2));
    }

    void hints()
    {
        Harness h;
        auto model = h.game(config(), {"e5", "Nc6"});
        model->start();
        QTRY_VERIFY(!model->speaking());
        model->requestHint();
        QTRY_VERIFY_WITH_TIMEOUT(model->hint().has_value(), slow);
        const MasterMessage& message = model->messages().back();
        QVERIFY(message.text.startsWith(QStringLiteral("Consider ")));
        QVERIFY(message.text.endsWith(QStringLiteral(". Before you play it, ask why it works.")));
        QCOMPARE(message.speaker, QStringLiteral("Master K\u016B"));

        // The user moves on before the search ends: no arrow, but the words
        // still come, in the earlier position's notation.
        QVERIFY(play(*model, "e4"));
        QVERIFY(!model->hint());
        // Copied before the request, because the model's own position moves on with the next
        // play() and the late hint has to be read against this one.
        const Position asked = model->game().position;
        // Marks where new messages begin, so the first hint, which starts with the same word, is
        // not taken for the late one.
        const auto before = model->messages().size();
        const auto isHint = [](const MasterMessage& m) {
            return m.text.startsWith(QStringLiteral("Consider "));
        };
        model->requestHint();
        QVERIFY(play(*model, "Nf3"));
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(model->messages().begin() + before,
                                             model->messages().end(), isHint),
                                 slow);
        QVERIFY(!model->hint());
        const MasterMessage late = *std::find_if(model->messages().begin() + before,
                                                 model->messages().end(), isHint);
        // Field 1 between spaces is the move with its full stop: "Consider Nf3. Before" gives
        // "Nf3.", and chopping one character leaves "Nf3".
        const QString san = late.text.section(QLatin1Char(' '), 1, 1).chopped(1);
        const auto suggested = asked.parseMove(san.toStdString());
        QVERIFY2(suggested, qPrintable(late.text));
        // Parsing and writing the move again in the earlier position must give the same text, down
        // to any capture, check or disambiguation mark.
        QCOMPARE(QString::fromStdString(asked.san(*suggested)), san);
    }

    void demoGame()
    {
        Harness h;
        auto model = h.game(config());
        model->loadDemo();
        // Fourteen plies are seven moves a side, so White is to move at move 14 / 2 + 1 = 8, and
        // just the user's seven moves have a quality.
        QCOMPARE(model->game().history.size(), std::size_t(14));
        QCOMPARE(model->qualities().size(), std::size_t(7));
        QCOMPARE(model->game().position.sideToMove, Side::white);
        QCOMPARE(model->game().position.fullmoveNumber, 8);
        QCOMPARE(model->messages().size(), 2);
        QCOMPARE(model->messages().back().quality, std::optional(MoveQuality::good));
        QVERIFY(model->messages().back().text.startsWith(QStringLiteral("Re1. Calm and useful")));
        QVERIFY(h.played.isEmpty());
        model->start();
        // Starting a loaded demo brings no greeting, so its two messages remain as they were.
        QVERIFY(!model->speaking());
        QCOMPARE(model->messages().size(), 2);
        QCOMPARE(model->accuracy(), std::optional(100));
    }

    void accuracy_data()
    {
        QTest::addColumn<QList<MoveQuality>>("qualities");
        QTest::addColumn<std::optional<int>>("expected");
        using Q = MoveQuality;
        // Without reviews there is no figure at all, as opposed to 0 percent.
        QTest::newRow("none") << QList<Q>{} << std::optional<int>();
        // Best and good count as sound, the other three do not. Here 1 of 8 is sound: 12.5
        // percent, which becomes 13.
        QTest::newRow("half rounds away from zero")
            << QList<Q>{Q::best, Q::mistake, Q::mistake, Q::mistake, Q::blunder, Q::blunder,
                        Q::inaccuracy, Q::mistake}
            << std::optional(13);
        QTest::newRow("all sound") << QList<Q>{Q::best, Q::best, Q::good} << std::optional(100);
    }
    void accuracy()
    {
        QFETCH(QList<MoveQuality>, qualities);
        QFETCH(std::optional<int>, expected);
        Harness h;
        auto model = h.game(config());
        for (int i = 0; i < qualities.size(); ++i)
            model->receiveReview(review(qualities[i]), QStringLiteral("a3"), 2 * i, 0);
        QCOMPARE(model->accuracy(), expected);
        const auto counts = model->qualityCounts();
        // All five kinds are listed from best to blunder even when their count is 0, as in the row
        // without reviews.
        QCOMPARE(counts.size(), std::size_t(5));
        QCOMPARE(counts.front().first, MoveQuality::best);
        QCOMPARE(counts.back().first, MoveQuality::blunder);
        QTRY_VERIFY(!model->speaking());
    }

    void questions()
    {
        Harness h;
        auto model = h.game(config(Side::black));
        QCOMPARE(model->questionContext(),
                 QStringLiteral("A game in progress. The student plays Black against Pebble \u00B7 "
                                "400. Position (FEN): ") +
                     QString::fromStdString(Position::start().fen()) +
                     QStringLiteral(". Moves: none yet."));
        // Runs the event loop until the answer is there. The on-device port is closed, so the
        // answer comes from the built-in lines.
        const QString answer = QCoro::waitFor(model->ask(QStringLiteral("What now?")));
        QVERIFY(!answer.isEmpty());
        // Questions and answers stay out of the game's own messages.
        QVERIFY(model->messages().isEmpty());
    }

    void gameOutlivesTheApplicationModel()
    {
        Harness h;
        auto model = h.game(config(), {"e5", "Nc6", "Nf6"});
        // The game was given a plain pointer to this model and has to notice that it is gone:
        // settings fall back to their defaults, and the end is still handled although no progress
        // is left to store it in.
        h.app.reset();
        QCOMPARE(model->settings(), Settings{});
        model->start();
        for (const char* san : {"e4", "Bc4", "Qh5", "Qxf7#"})
            QVERIFY2(play(*model, san), san);
        QVERIFY(model->recorded());
        QCOMPARE(h.chimes(), 1);
        QTRY_VERIFY(model->showResult());
        QTRY_VERIFY(!model->speaking());
        // Four user moves, three replies and the closing chime make 7 + 1 = 8 entries.
        QVERIFY(h.played.size() >= 8); // every move still sounded
    }

    void pendingWorkKeepsTheControllerAlive()
    {
        Harness h;
        std::weak_ptr<GameModel> watched;
        {
            // The scope drops the test's only handle while the reply is still pending.
            auto model = h.game(config(), {"e5"});
            watched = model;
            model->start();
            const auto move = *model->game().position.parseMove("e4");
            model->userMove(move.from, move.to, std::nullopt);
        }
        // The pending reply now holds the last reference. Once it has ended the model must go too,
        // which would fail if the model and its work kept each other alive.
        QVERIFY(!watched.expired());
        QTRY_VERIFY_WITH_TIMEOUT(watched.expired(), slow);
    }
};

// Creates a QCoreApplication without a GUI, which the timers and loopback servers need for their
// event loop and scripted() needs to tell the main thread.
QTEST_GUILESS_MAIN(GameModelTest)
#include "game_model_test.moc"

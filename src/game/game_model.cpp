/*
 * Runs one game between the user and an opponent: it checks and applies moves, has them reviewed,
 * fetches replies, passes on comments and records the result. A user move goes through userMove(),
 * which starts a review and, unless the game is over, a reply; the two then proceed side by side
 * as coroutines, with the engine work in the thread pool. Reviews, replies and the mindful pause
 * carry the generation they started with, and taking back or resigning raises it, so late results
 * are dropped. State changes go out as signals.
 */
#include "game/game_model.h"

#include <algorithm>
#include <cmath>
#include <QDateTime>
#include <QtConcurrent/qtconcurrenttask.h>
#include <QCoroFuture>

#include "app/game_record.h"
#include "app/sounds.h"
#include "engine/bot.h"
#include "engine/job_priority.h"
#include "masters/master.h"

namespace morvaint {

namespace {

constexpr int reviewDepth = 4;
constexpr double reviewSeconds = 0.6;

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

QString sideName(Side side)
{
    return side == Side::white ? QStringLiteral("White") : QStringLiteral("Black");
}

// Whether a reviewed move of this quality brings a comment; k counts the
// user's earlier moves.
bool wantsComment(MoveQuality quality, bool chatty, int k)
{
    switch (quality) {
    case MoveQuality::blunder:
    case MoveQuality::mistake:
        return true;
    case MoveQuality::inaccuracy:
        return chatty;
    // Sound moves are praised only now and then, and only when chatty: good ones with k at 3, 9,
    // 15, the user's 4th, 10th and 16th move, best ones with k at 1, 5, 9, the 2nd, 6th and 10th.
    case MoveQuality::good:
        return chatty && k % 6 == 3;
    case MoveQuality::best:
        return chatty && k % 4 == 1;
    }
    return false;
}

} // namespace

std::shared_ptr<GameModel> GameModel::create(const GameConfig& config, AppModel* app,
                                             GameServices services, GameTiming timing)
{
    // The coroutines call shared_from_this(), which throws unless a shared_ptr already owns the
    // model, so it has to be created this way.
    return std::make_shared<GameModel>(Token{}, config, app, std::move(services),
                                       std::move(timing));
}

GameModel::GameModel(Token, const GameConfig& config, AppModel* app, GameServices services,
                     GameTiming timing)
    : m_config(config), m_app(app), m_services(std::move(services)),
      m_timing(std::move(timing)), m_flipped(config.userSide == Side::black)
{
}

void GameModel::setFlipped(bool flipped)
{
    if (m_flipped == flipped)
        return;
    m_flipped = flipped;
    emit flippedChanged();
}

void GameModel::setShowResult(bool show)
{
    if (m_showResult == show)
        return;
    m_showResult = show;
    emit showResultChanged();
}

Settings GameModel::settings() const
{
    // Without an application model the default settings apply.
    return m_app ? m_app->settings() : Settings{};
}

bool GameModel::canMove() const
{
    // Both flags matter here: the first blocks moves while a reply is awaited, the second during
    // the mindful pause, when it is already the user's turn on the board.
    return !m_game.isOver() && m_game.position.sideToMove == m_config.userSide && !m_thinking &&
           !m_breathing;
}

bool GameModel::isUserMove(const PlayedMove& played) const
{
    return played.before.sideToMove == m_config.userSide;
}

bool GameModel::canTakeBack() const
{
    // One of the user's own moves must be there to undo: with Black, after White's first move
    // alone, the answer is no. A finished game still qualifies unless it was a trial.
    return !m_config.trialStage && !m_thinking &&
           std::any_of(m_game.history.begin(), m_game.history.end(),
                       [this](const PlayedMove& played) { return isUserMove(played); });
}

// --- start, comments, user moves and reviews ---

void GameModel::start()
{
    if (!m_game.history.empty())
        return;
    comment(MasterEvent::gameStart(m_config.opponentName(), m_config.userSide,
                                   m_config.trialStage.has_value()),
            std::nullopt);
    // With Black the user waits for the opponent to open the game.
    if (m_game.position.sideToMove != m_config.userSide)
        reply();
}

void GameModel::comment(const MasterEvent& event, std::optional<MoveQuality> kind)
{
    const bool isMoveComment = std::holds_alternative<MasterEvent::UserMove>(event.value());
    // A comment on a move is dropped, not queued, while another comment is awaited; the greeting
    // and the closing words go through regardless.
    if (m_speaking && isMoveComment)
        return;
    setSpeaking(true);
    runComment(event, kind);
}

QCoro::Task<> GameModel::runComment(MasterEvent event, std::optional<MoveQuality> kind)
{
    // Holds the model until the coroutine ends, even if its last outside owner lets go during the
    // wait. The other coroutines that start with this line rely on the same thing.
    const auto self = shared_from_this();
    const Master::Reply reply =
        co_await m_services.master->respond(std::move(event), m_config.master, m_config.model);
    // The provider is named beside the master only when its model wrote this text; a reply from
    // elsewhere carries the master's name alone.
    const QString speaker = isCloud(m_config.master) && reply.fromModel
                                ? MasterMessage::masterName() + QStringLiteral(" \u00B7 ") +
                                      name(m_config.master)
                                : MasterMessage::masterName();
    appendMessage(MasterMessage::make(reply.text, kind, speaker));
    setSpeaking(false);
}

void GameModel::userMove(int from, int to, std::optional<PieceKind> promotion)
{
    const Move move{from, to, promotion};
    if (!canMove() || !m_game.position.isLegal(move))
        return;
    // Position, keys and ply index are taken before apply() changes the game. The index is the
    // history's length at that point, so it equals the new move's place in the history and becomes
    // the key its quality is filed under.
    const Position before = m_game.position;
    std::vector<std::uint64_t> keys = m_game.positionKeys();
    const int plyIndex = static_cast<int>(m_game.history.size());

    setHint(std::nullopt);
    setMoveSource(std::nullopt);
    apply(move);

    // Started after apply() because the move's SAN is read from the history entry just added. The
    // call returns at the coroutine's first wait, so the reply below does not wait for the review.
    runReview(move, before, std::move(keys), fromStd(m_game.history.back().san), plyIndex,
              m_generation);
    if (m_game.isOver())
        finish();
    else
        reply();
}

void GameModel::apply(const Move& move)
{
    // Whether the move captures has to be asked while the old position still stands; whether it
    // gives check can only be read from the new one.
    const bool capture = m_game.position.isCapture(move);
    if (!m_game.apply(move))
        return;
    const bool check = m_game.position.isInCheck();
    emit gameChanged();
    m_services.sounds->playMove(capture, check, settings().sound);
}

QCoro::Task<> GameModel::runReview(Move move, Position before, std::vector<std::uint64_t> keys,
                                   QString san, int plyIndex, int generation)
{
    const auto self = shared_from_this();
    // The task captures its own copies of the position and keys, so the game can move on while a
    // pool thread searches.
    QFuture<MoveReview> job = QtConcurrent::task([move, before, keys] {
                                  return MoveReview::review(move, before, keys, reviewDepth,
                                                            reviewSeconds);
                              })
                                  .withPriority(JobPriority::userInitiated)
                                  .spawn();
    const MoveReview review = co_await job;
    receiveReview(review, san, plyIndex, generation);
}

void GameModel::receiveReview(const MoveReview& review, const QString& san, int plyIndex,
                              int generation)
{
    // The game was taken back or resigned since the move was played, so the ply this review
    // belongs to may be gone or hold another move.
    if (generation != m_generation)
        return;
    // Filed by ply and not by arrival, so a review that finishes late still lands on its own move.
    QualityMap qualities = m_qualities;
    qualities[plyIndex] = review.quality;
    setQualities(std::move(qualities));
    m_reviews.append(review);
    emit reviewsChanged();
    // The review scores from the user's side while the evaluation counts for White, so it is
    // negated for a user with Black: 80 in Black's favour becomes -80.
    setEvaluation(m_config.userSide == Side::white ? review.scoreAfter : -review.scoreAfter);

    // Halving the ply gives the user's earlier moves for either colour: ply 6 as White and ply 7
    // as Black both give 3.
    if (wantsComment(review.quality, settings().chatty, plyIndex / 2))
        comment(MasterEvent::userMove(san, review, fromStd(m_game.moveText()),
                                      fromStd(m_game.position.fen())),
                review.quality);
}

// --- the opponent's reply and the mindful pause ---

void GameModel::reply()
{
    // Set before the coroutine starts, so that canMove() and canTakeBack() refuse until the reply
    // is in.
    setThinking(true);
    // The game is passed by value, which gives the whole reply one fixed snapshot to work from.
    // Without a speed source the factor is 1.0.
    runReply(m_generation, m_game, m_services.speed ? m_services.speed() : 1.0);
}

QCoro::Task<> GameModel::runReply(int generation, Game game, double speed)
{
    const auto self = shared_from_this();
    const auto started = m_timing.now();
    const QString levelName = fromStd(m_config.level.name);
    std::optional<Move> move;
    std::optional<QString> note;
    std::optional<QString> remark;

    if (m_config.playsCloudMoves() && !m_cloudOff) {
        const Master::MoveAnswer answer = co_await m_services.master->move(
            m_config.master, m_config.model, game, m_config.level.elo);
        if (const auto* cloudMove = std::get_if<Master::CloudMove>(&answer)) {
            move = cloudMove->move;
            remark = cloudMove->comment;
        } else {
            const auto& failed = std::get<Master::Failed>(answer);
            // A fatal failure turns the cloud off for the later replies of this game as well. Any
            // other failure hands only this one move to the engine, and the next reply asks the
            // cloud again.
            if (failed.fatal) {
                setCloudOff(true);
                note = failed.message + QStringLiteral(". The engine (") + levelName +
                       QStringLiteral(") plays the rest of this game; check the key in Settings.");
            } else {
                note = failed.message + QStringLiteral(", so the engine played this move.");
            }
            move = co_await engineMove(game, speed);
        }
    } else {
        // This branch also serves games that never used the cloud; only those that lost it need
        // the note.
        if (m_cloudOff)
            note = QStringLiteral("The engine (") + levelName + QStringLiteral(") is playing for ") +
                   name(m_config.master) + QStringLiteral(" this game.");
        move = co_await engineMove(game, speed);
    }

    // The time already spent on the answer counts towards the minimum, so a slow reply is not
    // delayed further.
    co_await waitAtLeast(m_timing.minimumReply, started);

    // Checked after the last wait and before the board is touched: a resignation in the meantime
    // has raised the generation, and the late move must not be played.
    if (generation != m_generation || !move)
        co_return;
    setThinking(false);
    apply(*move);
    setMoveSource(note);
    if (remark && !remark->isEmpty())
        appendMessage(MasterMessage::make(*remark, std::nullopt, name(m_config.master)));
    if (m_game.isOver()) {
        finish();
        co_return;
    }
    // The pause starts once the opponent's move is on the board and holds the user's next move
    // back until it ends.
    if (m_config.mindfulPause)
        co_await runMindfulPause(generation);
}

QCoro::Task<std::optional<Move>> GameModel::engineMove(const Game& game, double speed)
{
    // The task must read neither the model's members nor the referenced game from a pool thread,
    // so it gets copies of these locals. The reference itself points into the frame of runReply(),
    // which stays in place while it awaits this coroutine.
    const Position position = game.position;
    const std::vector<std::uint64_t> keys = game.positionKeys();
    const Level level = m_config.level;
    const GameServices::Opponent opponent = m_services.opponent;
    // The future is held in a local: GCC 12 mishandles temporaries that own
    // lambdas inside a co_return expression.
    QFuture<std::optional<Move>> choice =
        QtConcurrent::task([opponent, position, keys, level, speed] {
            return opponent(position, level, keys, speed);
        })
            .withPriority(JobPriority::userInitiated)
            .spawn();
    const std::optional<Move> move = co_await choice;
    co_return move;
}

QCoro::Task<> GameModel::waitAtLeast(GameTiming::Duration minimum,
                                     std::chrono::steady_clock::time_point since)
{
    const auto elapsed = m_timing.now() - since;
    // With a minimum of 700 ms and 250 ms gone, it sleeps 450 ms. Rounding up matters because
    // truncating could end the wait a fraction early.
    if (elapsed < minimum)
        co_await m_timing.sleep(
            std::chrono::ceil<GameTiming::Duration>(minimum - elapsed));
}

QCoro::Task<> GameModel::runMindfulPause(int generation)
{
    // No hold on the model is taken here, since runReply() awaits this coroutine and keeps its own
    // throughout.
    setBreathing(true);
    co_await m_timing.sleep(m_timing.mindfulPause);
    // A take-back or resignation during the pause has already ended it.
    if (generation == m_generation)
        setBreathing(false);
}

// --- the end of the game ---

void GameModel::finish()
{
    setThinking(false);
    const auto result = m_game.result();
    // Recording, chime and closing comment happen once per game, however often this is reached;
    // without a result nothing is recorded. The flag is set ahead of the work below, so a call
    // made from one of its signals finds it taken.
    if (!result || m_recorded)
        return;
    m_recorded = true;
    emit recordedChanged();

    m_services.sounds->play(QStringLiteral("chime"), settings().sound, 0.5f);
    recordGame();
    // If the user's own move ended the game, its review may still be running, so the statistics
    // cover the qualities filed so far.
    comment(MasterEvent::gameOver(fromStd(result->text()), outcome(), statsText(),
                                  fromStd(m_game.moveText())),
            std::nullopt);
    runResultDelay();
}

void GameModel::recordGame()
{
    if (!m_app)
        return;
    const QString opponent = m_config.opponentName();
    const QString you = QStringLiteral("You");
    const bool userWhite = m_config.userSide == Side::white;
    const QString white = userWhite ? you : opponent;
    const QString black = userWhite ? opponent : you;

    GameRecord record;
    record.id = QUuid::createUuid();
    record.date = QDateTime::currentDateTime();
    record.opponent = opponent;
    record.userWhite = userWhite;
    record.outcome = outcome();
    // Dereferenced without a test because finish() calls this only after finding a result.
    record.summary = fromStd(m_game.result()->text());
    record.pgn = fromStd(m_game.pgn(white.toStdString(), black.toStdString(),
                                    std::chrono::system_clock::now()));
    record.trialStage = m_config.trialStage;
    m_app->record(record);
}

QCoro::Task<> GameModel::runResultDelay()
{
    const auto self = shared_from_this();
    co_await m_timing.sleep(m_timing.resultDelay);
    // A take-back in the meantime has reopened the game: no result to show.
    if (m_game.result())
        setShowResult(true);
}

QString GameModel::outcome() const
{
    const auto result = m_game.result();
    // A game still in progress also yields "draw", so the answer means something only once there
    // is a result.
    if (!result || !result->winner())
        return QStringLiteral("draw");
    return *result->winner() == m_config.userSide ? QStringLiteral("win") : QStringLiteral("loss");
}

std::vector<std::pair<MoveQuality, int>> GameModel::qualityCounts() const
{
    std::vector<std::pair<MoveQuality, int>> counts;
    // The list fixes the order from best to worst. Qualities with a count of zero stay in the
    // result, and statsText() leaves them out.
    for (const MoveQuality quality : {MoveQuality::best, MoveQuality::good,
                                      MoveQuality::inaccuracy, MoveQuality::mistake,
                                      MoveQuality::blunder}) {
        const auto count = std::count_if(m_qualities.begin(), m_qualities.end(),
                                         [quality](const auto& entry) {
                                             return entry.second == quality;
                                         });
        counts.emplace_back(quality, static_cast<int>(count));
    }
    return counts;
}

std::optional<int> GameModel::accuracy() const
{
    // Nothing rated yet means no accuracy, which also keeps the division below from dividing by
    // zero.
    if (m_qualities.empty())
        return std::nullopt;
    const auto sound = std::count_if(m_qualities.begin(), m_qualities.end(), [](const auto& e) {
        return e.second == MoveQuality::best || e.second == MoveQuality::good;
    });
    // Five best or good moves out of seven give 71.43, rounded to 71.
    return static_cast<int>(
        std::lround(100.0 * static_cast<double>(sound) / static_cast<double>(m_qualities.size())));
}

QString GameModel::statsText() const
{
    QStringList pieces;
    for (const auto& [quality, count] : qualityCounts())
        if (count > 0)
            pieces << QString::number(count) + QLatin1Char(' ') +
                          QString::fromUtf8(label(quality).data(),
                                            static_cast<qsizetype>(label(quality).size()))
                              .toLower();
    // Two best moves and one mistake read "2 best, 1 mistake".
    return pieces.isEmpty() ? QStringLiteral("not reviewed") : pieces.join(QStringLiteral(", "));
}

// --- hints, take-back, resignation, questions ---

void GameModel::requestHint()
{
    // Trial games give no hints, and elsewhere the user must be free to move.
    if (m_config.trialStage || !canMove())
        return;
    runHint(m_game.position, m_game.positionKeys());
}

QCoro::Task<> GameModel::runHint(Position position, std::vector<std::uint64_t> keys)
{
    const auto self = shared_from_this();
    QFuture<std::optional<Move>> job =
        QtConcurrent::task([position, keys] { return Bot::hint(position, keys); }).spawn();
    const std::optional<Move> move = co_await job;
    // The position is compared instead of the generation because an ordinary move leaves the
    // generation alone, yet makes the hint on the board out of date.
    if (m_game.position == position)
        setHint(move);
    if (move)
        appendMessage(MasterMessage::make(QStringLiteral("Consider ") +
                                              fromStd(position.san(*move)) +
                                              QStringLiteral(". Before you play it, ask why it works."),
                                          std::nullopt, MasterMessage::masterName()));
}

void GameModel::takeBack()
{
    if (!canTakeBack())
        return;
    // Raised before anything is undone, so a review or pause still under way is already stale when
    // it resumes.
    raiseGeneration();
    setThinking(false);
    setBreathing(false);
    setHint(std::nullopt);

    // On the user's turn the last two plies are the user's move and the opponent's answer.
    // Otherwise the user's move was the last, as after giving mate, and one ply is enough.
    m_game.undo(m_game.position.sideToMove == m_config.userSide ? 2 : 1);
    while (m_game.position.sideToMove != m_config.userSide && !m_game.history.empty())
        m_game.undo(1);
    emit gameChanged();

    const int moves = static_cast<int>(m_game.history.size());
    QualityMap kept;
    // Ratings of undone moves are dropped: with 4 plies left, keys 0 to 3 stay.
    for (const auto& [ply, quality] : m_qualities)
        if (ply < moves)
            kept.emplace(ply, quality);
    setQualities(std::move(kept));
}

void GameModel::resign()
{
    if (m_game.isOver())
        return;
    // A reply still being worked out now fails its generation check and never reaches the finished
    // game.
    raiseGeneration();
    setThinking(false);
    setBreathing(false);
    m_game.resigned = m_config.userSide;
    emit gameChanged();
    finish();
}

QString GameModel::questionContext() const
{
    const std::string moves = m_game.moveText();
    return QStringLiteral("A game in progress. The student plays ") + sideName(m_config.userSide) +
           QStringLiteral(" against ") + m_config.opponentName() +
           QStringLiteral(". Position (FEN): ") + fromStd(m_game.position.fen()) +
           QStringLiteral(". Moves: ") +
           (moves.empty() ? QStringLiteral("none yet") : fromStd(moves)) + QLatin1Char('.');
}

QCoro::Task<QString> GameModel::ask(QString question)
{
    const auto self = shared_from_this();
    // The context is built when the question is put, so the answer refers to that position even if
    // play goes on meanwhile.
    co_return co_await m_services.master->answer(std::move(question), questionContext(),
                                                 m_config.master, m_config.model);
}

void GameModel::loadDemo()
{
    // The moves go straight into the game, past userMove() and the model's own apply(), so they
    // bring no sound, review or reply.
    for (const char* san : {"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5", "c3", "Nf6", "d3", "d6",
                            "O-O", "O-O", "Re1", "a6"})
        if (const auto move = m_game.position.parseMove(san))
            m_game.apply(*move);
    emit gameChanged();

    // The keys are plies, and the even ones, 0 to 12, are White's seven moves in the line above.
    setQualities({{0, MoveQuality::best},
                  {2, MoveQuality::best},
                  {4, MoveQuality::good},
                  {6, MoveQuality::best},
                  {8, MoveQuality::good},
                  {10, MoveQuality::best},
                  {12, MoveQuality::good}});
    m_messages = {
        MasterMessage::make(QStringLiteral("You move first. Let the first move be unhurried."),
                            std::nullopt, MasterMessage::masterName()),
        MasterMessage::make(
            QStringLiteral("Re1. Calm and useful: the rook stands behind the e-pawn before the "
                           "centre opens. Black's last move prepares a retreat for the bishop, "
                           "so ask what it wants next."),
            MoveQuality::good, MasterMessage::masterName())};
    emit messagesChanged();
}

// --- field setters: notify only on change ---

void GameModel::appendMessage(MasterMessage message)
{
    m_messages.append(std::move(message));
    emit messagesChanged();
}

void GameModel::setThinking(bool thinking)
{
    if (m_thinking == thinking)
        return;
    // Stored before the signal, so a listener that reads the state back sees the new value; the
    // other setters keep this order.
    m_thinking = thinking;
    emit thinkingChanged();
}

void GameModel::setBreathing(bool breathing)
{
    if (m_breathing == breathing)
        return;
    m_breathing = breathing;
    emit breathingChanged();
}

void GameModel::setMoveSource(const std::optional<QString>& source)
{
    if (m_moveSource == source)
        return;
    m_moveSource = source;
    emit moveSourceChanged();
}

void GameModel::setHint(const std::optional<Move>& hint)
{
    if (m_hint == hint)
        return;
    m_hint = hint;
    emit hintChanged();
}

void GameModel::setEvaluation(int evaluation)
{
    if (m_evaluation == evaluation)
        return;
    m_evaluation = evaluation;
    emit evaluationChanged();
}

void GameModel::setSpeaking(bool speaking)
{
    if (m_speaking == speaking)
        return;
    m_speaking = speaking;
    emit speakingChanged();
}

void GameModel::setQualities(QualityMap qualities)
{
    if (m_qualities == qualities)
        return;
    m_qualities = std::move(qualities);
    emit qualitiesChanged();
}

void GameModel::setCloudOff(bool off)
{
    if (m_cloudOff == off)
        return;
    m_cloudOff = off;
    emit cloudOffChanged();
}

void GameModel::raiseGeneration()
{
    // Nothing is cancelled: running coroutines hold the number they started with, compare it when
    // they resume and drop their result if it differs.
    ++m_generation;
    emit generationChanged();
}

} // namespace morvaint

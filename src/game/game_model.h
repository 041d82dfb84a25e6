#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QCoroTask>

#include "app/app_model.h"
#include "app/settings.h"
#include "chess/game.h"
#include "chess/move.h"
#include "engine/move_quality.h"
#include "engine/move_review.h"
#include "game/game_config.h"
#include "game/game_services.h"
#include "game/game_timing.h"
#include "game/master_message.h"
#include "masters/master_event.h"

namespace morvaint {


// The controller of one game: it owns the game, takes the user's moves, has
// each one reviewed off the main thread, gets the opponent's replies from the
// engine or a cloud master, asks the master to speak, and records the result.
//
// Every field lives on the main thread and notifies only when it changes.
// Work in flight (reviews, replies, comments, hints, the result delay) holds
// the controller through a shared pointer, so it outlives a closed screen
// until that work ends; nothing is ever cancelled. Results of reviews and
// replies started before a take-back or resignation are dropped by comparing
// `generation`.
class GameModel : public QObject, public std::enable_shared_from_this<GameModel> {
    Q_OBJECT
    Q_PROPERTY(morvaint::Game game READ game NOTIFY gameChanged)
    Q_PROPERTY(bool thinking READ thinking NOTIFY thinkingChanged)
    Q_PROPERTY(bool breathing READ breathing NOTIFY breathingChanged)
    Q_PROPERTY(QList<morvaint::MasterMessage> messages READ messages NOTIFY messagesChanged)
    Q_PROPERTY(morvaint::GameModel::QualityMap qualities READ qualities NOTIFY qualitiesChanged)
    Q_PROPERTY(QList<morvaint::MoveReview> reviews READ reviews NOTIFY reviewsChanged)
    Q_PROPERTY(std::optional<QString> moveSource READ moveSource NOTIFY moveSourceChanged)
    Q_PROPERTY(std::optional<morvaint::Move> hint READ hint NOTIFY hintChanged)
    Q_PROPERTY(bool flipped READ flipped WRITE setFlipped NOTIFY flippedChanged)
    Q_PROPERTY(bool showResult READ showResult WRITE setShowResult NOTIFY showResultChanged)
    Q_PROPERTY(int evaluation READ evaluation NOTIFY evaluationChanged)
    Q_PROPERTY(bool speaking READ speaking NOTIFY speakingChanged)
    Q_PROPERTY(bool recorded READ recorded NOTIFY recordedChanged)
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    Q_PROPERTY(bool cloudOff READ cloudOff NOTIFY cloudOffChanged)

    struct Token {};

public:
    // Rating of each reviewed user move by its ply index (moves before it).
    using QualityMap = std::map<int, MoveQuality>;

    [[nodiscard]] static std::shared_ptr<GameModel> create(
        const GameConfig& config, AppModel* app,
        GameServices services = GameServices::standard(), GameTiming timing = {});
    GameModel(Token, const GameConfig& config, AppModel* app, GameServices services,
              GameTiming timing);

    [[nodiscard]] const GameConfig& config() const { return m_config; }
    [[nodiscard]] const Game& game() const { return m_game; }
    [[nodiscard]] bool thinking() const { return m_thinking; }
    [[nodiscard]] bool breathing() const { return m_breathing; }
    [[nodiscard]] const QList<MasterMessage>& messages() const { return m_messages; }
    [[nodiscard]] const QualityMap& qualities() const { return m_qualities; }
    [[nodiscard]] const QList<MoveReview>& reviews() const { return m_reviews; }
    [[nodiscard]] const std::optional<QString>& moveSource() const { return m_moveSource; }
    [[nodiscard]] const std::optional<Move>& hint() const { return m_hint; }
    [[nodiscard]] bool flipped() const { return m_flipped; }
    void setFlipped(bool flipped);
    [[nodiscard]] bool showResult() const { return m_showResult; }
    void setShowResult(bool show);
    [[nodiscard]] int evaluation() const { return m_evaluation; }
    [[nodiscard]] bool speaking() const { return m_speaking; }
    [[nodiscard]] bool recorded() const { return m_recorded; }
    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] bool cloudOff() const { return m_cloudOff; }
    [[nodiscard]] AppModel* app() const { return m_app.data(); }

    // The application model's settings at this moment, or the defaults once
    // it is gone.
    [[nodiscard]] Settings settings() const;
    // The board takes input only while this holds.
    [[nodiscard]] bool canMove() const;
    [[nodiscard]] bool canTakeBack() const;

    // Opens the game: the master's greeting and, when the user plays Black,
    // the opponent's first move. Does nothing once a move has been played.
    void start();
    // Has the master speak about an event; a move comment is dropped while
    // another comment is being prepared.
    void comment(const MasterEvent& event, std::optional<MoveQuality> kind);
    // The user's move from the board; ignored when the user may not move or
    // the move is not legal.
    void userMove(int from, int to, std::optional<PieceKind> promotion);
    // Plays a move of either side with its sound.
    void apply(const Move& move);
    // The result of a review, on the main thread.
    void receiveReview(const MoveReview& review, const QString& san, int plyIndex,
                       int generation);
    // Starts the opponent's reply; the opponent must be to move.
    void reply();
    // Handles the end of the game once: chime, record, closing words, sheet.
    void finish();

    // "win", "loss" or "draw" for the user.
    [[nodiscard]] QString outcome() const;
    // Counts of the five ratings, best first, zeros included.
    [[nodiscard]] std::vector<std::pair<MoveQuality, int>> qualityCounts() const;
    // Percentage of best and good moves among the reviewed ones.
    [[nodiscard]] std::optional<int> accuracy() const;

    void requestHint();
    void takeBack();
    void resign();
    // The master's answer to a free question with this game as context.
    [[nodiscard]] QCoro::Task<QString> ask(QString question);
    // The question context: colours, opponent, position and moves.
    [[nodiscard]] QString questionContext() const;
    // Fills a fresh controller with the scripted demonstration game.
    void loadDemo();

signals:
    void gameChanged();
    void thinkingChanged();
    void breathingChanged();
    void messagesChanged();
    void qualitiesChanged();
    void reviewsChanged();
    void moveSourceChanged();
    void hintChanged();
    void flippedChanged();
    void showResultChanged();
    void evaluationChanged();
    void speakingChanged();
    void recordedChanged();
    void generationChanged();
    void cloudOffChanged();

private:
    QCoro::Task<> runComment(MasterEvent event, std::optional<MoveQuality> kind);
    QCoro::Task<> runReview(Move move, Position before, std::vector<std::uint64_t> keys,
                            QString san, int plyIndex, int generation);
    QCoro::Task<> runReply(int generation, Game game, double speed);
    QCoro::Task<std::optional<Move>> engineMove(const Game& game, double speed);
    QCoro::Task<> runMindfulPause(int generation);
    QCoro::Task<> runResultDelay();
    QCoro::Task<> runHint(Position position, std::vector<std::uint64_t> keys);
    QCoro::Task<> waitAtLeast(GameTiming::Duration minimum,
                              std::chrono::steady_clock::time_point since);

    [[nodiscard]] bool isUserMove(const PlayedMove& played) const;
    [[nodiscard]] QString statsText() const;
    void appendMessage(MasterMessage message);
    void recordGame();
    void setThinking(bool thinking);
    void setBreathing(bool breathing);
    void setMoveSource(const std::optional<QString>& source);
    void setHint(const std::optional<Move>& hint);
    void setEvaluation(int evaluation);
    void setSpeaking(bool speaking);
    void setQualities(QualityMap qualities);
    void setCloudOff(bool off);
    void raiseGeneration();

    const GameConfig m_config;
    QPointer<AppModel> m_app;
    GameServices m_services;
    GameTiming m_timing;

    Game m_game;
    bool m_thinking = false;
    bool m_breathing = false;
    QList<MasterMessage> m_messages;
    QualityMap m_qualities;
    QList<MoveReview> m_reviews;
    std::optional<QString> m_moveSource;
    std::optional<Move> m_hint;
    bool m_flipped = false;
    bool m_showResult = false;
    int m_evaluation = 0;
    bool m_speaking = false;
    bool m_recorded = false;
    int m_generation = 0;
    bool m_cloudOff = false;
};

} // namespace morvaint

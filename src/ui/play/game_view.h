#pragma once

#include <array>
#include <memory>

#include <QPointer>
#include <QSize>
#include <QWidget>

#include "chess/game.h"
#include "game/environment.h"
#include "ui/kit/sheet.h"
#include "ui/play/breath_overlay.h"

class QAction;
class QScrollArea;
class QStackedLayout;

namespace morvaint {

class BoardView;
class ControlButton;
class EvalBar;
class GameModel;
class MasterCard;
class MoveStrip;
class PlayerBar;
class SymbolLabel;

// The screen on which one game is played: the two players, the board with
// the breathing overlay and the optional evaluation bar, the master's
// messages, the moves and the five controls. It holds no game logic; every
// change goes through the game controller, which the caller created and
// which outlives the screen while its work is pending.
//
// Wide areas (wider than 1.15 × their height) put the board column beside
// the panel; narrower ones stack both in one scrolling column. The sheets
// it opens (question, result, resignation) belong to it and close with it.
class GameView : public QWidget {
    Q_OBJECT

public:
    enum class Control { hint, takeBack, ask, flip, resign };

    GameView(Environment environment, std::shared_ptr<GameModel> model, QWidget* parent = nullptr);
    ~GameView() override;

    [[nodiscard]] const std::shared_ptr<GameModel>& model() const { return m_model; }

    // "Game", or "Trial · Stage N" for a stage's trial.
    [[nodiscard]] static QString titleFor(const GameModel& model);
    // The user's material lead in whole pawns, truncated toward zero.
    [[nodiscard]] static int materialAdvantage(const Game& game, Side userSide);
    [[nodiscard]] static bool usesWideLayout(QSize area);
    // The board column's width in the wide layout: min(0.6 w, h − 120).
    [[nodiscard]] static int boardColumnWidth(QSize area);

    [[nodiscard]] bool isWide() const { return m_wide; }
    [[nodiscard]] QWidget* boardColumn() const { return m_boardColumn; }
    [[nodiscard]] BoardView* board() const { return m_board; }
    [[nodiscard]] PlayerBar* opponentBar() const { return m_opponentBar; }
    [[nodiscard]] PlayerBar* userBar() const { return m_userBar; }
    [[nodiscard]] EvalBar* evalBar() const { return m_evalBar; }
    // Present only while the mindful pause runs.
    [[nodiscard]] BreathOverlay* breathOverlay() const { return m_overlay; }
    [[nodiscard]] MasterCard* masterCard() const { return m_masterCard; }
    [[nodiscard]] MoveStrip* moveStrip() const { return m_moveStrip; }
    [[nodiscard]] SymbolLabel* moveSourceLabel() const { return m_moveSource; }
    [[nodiscard]] ControlButton* control(Control which) const;
    [[nodiscard]] QAction* resultAction() const { return m_resultAction; }
    [[nodiscard]] Sheet* resultSheet() const { return m_resultSheet; }
    [[nodiscard]] Sheet* askSheet() const { return m_askSheet; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayouts();
    void arrange();
    void placeEvalBar();
    void refreshBoard();
    void refreshState();
    void refreshSettings();
    void refreshBreathing();
    void refreshResultSheet();
    void openQuestions();
    void confirmResignation();
    void leave();

    Environment m_environment;
    std::shared_ptr<GameModel> m_model;
    bool m_started = false;
    bool m_wide = false;
    bool m_arranged = false;

    QStackedLayout* m_pages;
    QWidget* m_widePage;
    QScrollArea* m_sideScroll;
    QWidget* m_sideContent;
    QScrollArea* m_narrowScroll;
    QWidget* m_narrowContent;

    QWidget* m_boardColumn;
    PlayerBar* m_opponentBar;
    QWidget* m_boardArea;
    BoardView* m_board;
    PlayerBar* m_userBar;
    EvalBar* m_evalBar;
    QPointer<BreathOverlay> m_overlay;

    QWidget* m_sidePanel;
    SymbolLabel* m_moveSource;
    MasterCard* m_masterCard;
    MoveStrip* m_moveStrip;
    std::array<ControlButton*, 5> m_controls{};

    QAction* m_resultAction;
    QPointer<Sheet> m_resultSheet;
    QPointer<Sheet> m_askSheet;
    QPointer<Sheet> m_resignSheet;
};

} // namespace morvaint

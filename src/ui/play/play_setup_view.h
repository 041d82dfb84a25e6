#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/settings.h"
#include "chess/piece.h"
#include "engine/level.h"
#include "game/environment.h"
#include "masters/provider.h"

class QRandomGenerator;
class QVBoxLayout;

namespace morvaint {

class GameModel;
class LevelTile;
class PrimaryButton;
class ScrollPage;
class SegmentedPicker;
class SymbolView;
class TextLabel;
class ToggleRow;

// The page of the Play tab: the opponent's level, the colour, the mindful
// pause and the master, then "Begin", and the five most recent games.
// Every choice goes straight into the stored settings, so the page opens
// with the last ones. Beginning builds the game from those settings (after
// the master picker when there is more than one master), creates its
// controller and pushes the game screen; the page keeps the controller as
// its active game while that screen is on the stack.
class PlaySetupView : public QWidget {
    Q_OBJECT

public:
    explicit PlaySetupView(Environment environment, QWidget* parent = nullptr);
    ~PlaySetupView() override;

    void selectLevel(const Level& level);
    // Straight into a game with the on-device master when it is the only
    // one, else the master picker.
    void begin();
    void beginWithMaster(Provider provider, bool playsMoves);
    void startGame(Provider provider);
    // The scripted demonstration game, for the "game" demo launch value.
    void openDemoGame();

    // The game screen's controller while that screen is on the stack.
    [[nodiscard]] const std::shared_ptr<GameModel>& activeGame() const { return m_activeGame; }

    // The colour for a stored choice: 0 White, 2 Black, anything else
    // either with equal chance.
    [[nodiscard]] static Side sideFor(int lastColour, QRandomGenerator& random);

    [[nodiscard]] const QList<LevelTile*>& levelTiles() const { return m_tiles; }
    [[nodiscard]] TextLabel* blurbLabel() const { return m_blurb; }
    [[nodiscard]] SegmentedPicker* colourPicker() const { return m_colour; }
    [[nodiscard]] ToggleRow* mindfulPauseSwitch() const { return m_pause; }
    [[nodiscard]] TextLabel* masterNameLabel() const { return m_masterName; }
    [[nodiscard]] TextLabel* masterHintLabel() const { return m_masterHint; }
    [[nodiscard]] SymbolView* masterSymbol() const { return m_masterSymbol; }
    [[nodiscard]] PrimaryButton* beginButton() const { return m_begin; }
    // Each shown game as "vs <opponent> | <summary> | <date>", newest first.
    [[nodiscard]] QStringList recentGameRows() const;
    [[nodiscard]] bool showsRecentGames() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshSettings();
    void refreshProviders();
    void refreshRecentGames();
    void changeSettings(const std::function<void(Settings&)>& change);
    void push(std::shared_ptr<GameModel> game);

    Environment m_environment;
    std::shared_ptr<GameModel> m_activeGame;
    QList<Provider> m_providers;
    bool m_demoOpened = false;

    ScrollPage* m_page;
    QList<LevelTile*> m_tiles;
    TextLabel* m_blurb;
    SegmentedPicker* m_colour;
    ToggleRow* m_pause;
    SymbolView* m_masterSymbol;
    TextLabel* m_masterName;
    TextLabel* m_masterHint;
    PrimaryButton* m_begin;
    QWidget* m_recent;
    QVBoxLayout* m_recentRows;
};

} // namespace morvaint

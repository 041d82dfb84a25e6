#pragma once

#include <memory>

#include <QWidget>

#include "game/environment.h"

namespace morvaint {

class GameModel;

// The screen on which one game is played: the two players, the board with
// the breathing overlay and the optional evaluation bar, the master's
// messages, the moves and the five controls. It holds no game logic; every
// change goes through the game controller, which the caller created and
// which outlives the screen while its work is pending.
class GameView : public QWidget {
    Q_OBJECT

public:
    GameView(Environment environment, std::shared_ptr<GameModel> model, QWidget* parent = nullptr);
    ~GameView() override;

    [[nodiscard]] const std::shared_ptr<GameModel>& model() const { return m_model; }

private:
    Environment m_environment;
    std::shared_ptr<GameModel> m_model;
};

} // namespace morvaint

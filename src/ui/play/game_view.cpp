#include "ui/play/game_view.h"

#include "game/game_model.h"

namespace morvaint {

GameView::GameView(Environment environment, std::shared_ptr<GameModel> model, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)), m_model(std::move(model)) {
    setWindowTitle(QStringLiteral("Game"));
}

GameView::~GameView() = default;

} // namespace morvaint

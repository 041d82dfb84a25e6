#pragma once

#include <optional>

#include <QString>

#include "chess/piece.h"
#include "engine/level.h"
#include "masters/provider.h"

namespace morvaint {

// Everything fixed for one game, handed from the screen that starts it to the
// game controller, which keeps it unchanged for the life of the game.
struct GameConfig {
    Level level;
    Side userSide = Side::white;
    Provider master = Provider::apple;
    QString model;              // sent with every cloud request of the game
    bool masterPlaysMoves = false; // only a cloud master ever plays the moves
    bool mindfulPause = false;
    std::optional<int> trialStage; // present for a stage's trial game

    // The name that stands for the opponent everywhere in a game: the cloud
    // provider when it plays the moves, else "<level name> · <elo>".
    [[nodiscard]] QString opponentName() const;

    [[nodiscard]] bool playsCloudMoves() const;

    bool operator==(const GameConfig&) const = default;
};

} // namespace morvaint

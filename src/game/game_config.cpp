/*
 * Decides whether a cloud master plays the opponent's moves and derives the opponent's displayed
 * name from that.
 */
#include "game/game_config.h"

namespace morvaint {

bool GameConfig::playsCloudMoves() const
{
    return masterPlaysMoves && isCloud(master);
}

QString GameConfig::opponentName() const
{
    if (playsCloudMoves())
        return name(master);
    // Level 3 reads "Stream · 900".
    return QString::fromStdString(level.name) + QStringLiteral(" \u00B7 ") +
           QString::number(level.elo);
}

} // namespace morvaint

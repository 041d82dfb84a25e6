#include "chess/game_result.h"

namespace morvaint {

std::string GameResult::text() const { return {}; }
std::string GameResult::pgnToken() const { return {}; }

} // namespace morvaint

#include "tools/screenshots/scenes.h"

namespace morvaint {

void allScenes(Capture& capture) {
    playScenes(capture);
    journeyScenes(capture);
    settingsScenes(capture);
    calmScenes(capture);
    focusScenes(capture);
}

} // namespace morvaint

#pragma once

#include <memory>

#include <QPixmap>
#include <QString>
#include <QTemporaryDir>

#include "app/app_model.h"
#include "engine/device_profile.h"
#include "game/environment.h"
#include "masters/key_store.h"
#include "masters/master.h"

namespace morvaint {

class NavigationStack;
class ScrollPage;

// Pages over a throw-away settings file and keys in memory, with a master
// whose on-device model and cloud services are unreachable, so nothing of
// the user's is read or written and nothing leaves the machine.
struct ShotModels {
    ShotModels();

    QTemporaryDir dir;
    std::shared_ptr<MemoryKeyStore> keys;
    AppModel app;
    Master master;
    DeviceProfile device;
    Environment environment;
};

// The whole length of a scrolling page shown in `stack`: shot in a window
// tall enough for all of it, then cut below its last item and its padding.
[[nodiscard]] QPixmap shootWhole(NavigationStack& stack, ScrollPage& page, int width);
// Writes `<outDir>/<name>.png`.
void saveShot(const QPixmap& image, const QString& outDir, const QString& name);

} // namespace morvaint

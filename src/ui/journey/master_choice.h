#pragma once

#include <QString>

#include "masters/provider.h"

namespace morvaint {

class AppModel;

// The master of the pages that do not let the learner pick one (a stage's
// trial, a lesson's questions): the settings' master while it can answer,
// else the on-device one, with the settings' model for it. Read afresh each
// time, so a removed key falls back at once.
struct MasterChoice {
    Provider provider = Provider::apple;
    QString model;

    [[nodiscard]] static MasterChoice of(const AppModel& app);
};

} // namespace morvaint

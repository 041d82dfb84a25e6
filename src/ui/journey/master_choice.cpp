/*
 * Takes the wanted provider only if it is among the available ones, and looks up the model for the
 * provider actually taken, so the two match.
 */
#include "ui/journey/master_choice.h"

#include "app/app_model.h"

namespace morvaint {

MasterChoice MasterChoice::of(const AppModel& app) {
    const Provider wanted = app.settings().master;
    const Provider provider = app.availableProviders().contains(wanted) ? wanted : Provider::apple;
    return {provider, app.settings().model(provider)};
}

} // namespace morvaint

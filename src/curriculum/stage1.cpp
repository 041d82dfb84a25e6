#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage1()
{
    return Stage{.id = 1};
}

} // namespace morvaint

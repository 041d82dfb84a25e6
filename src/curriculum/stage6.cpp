#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage6()
{
    return Stage{.id = 6};
}

} // namespace morvaint

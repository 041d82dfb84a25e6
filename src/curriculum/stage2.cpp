#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage2()
{
    return Stage{.id = 2};
}

} // namespace morvaint

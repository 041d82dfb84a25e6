#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage7()
{
    return Stage{.id = 7};
}

} // namespace morvaint

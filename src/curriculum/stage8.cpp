#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage8()
{
    return Stage{.id = 8};
}

} // namespace morvaint

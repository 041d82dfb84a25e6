#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage5()
{
    return Stage{.id = 5};
}

} // namespace morvaint

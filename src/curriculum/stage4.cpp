#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage4()
{
    return Stage{.id = 4};
}

} // namespace morvaint

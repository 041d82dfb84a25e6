#include "curriculum/stages.h"

namespace morvaint {

Stage makeStage3()
{
    return Stage{.id = 3};
}

} // namespace morvaint

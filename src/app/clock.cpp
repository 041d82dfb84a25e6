/*
 * Supplies a Clock that reads the system time afresh on each call.
 */
#include "app/clock.h"

namespace morvaint {

Clock systemClock() {
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace morvaint

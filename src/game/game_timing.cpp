/*
 * Supplies the default wait as a coroutine on QCoro's timer.
 */
#include "game/game_timing.h"

#include <QCoroTimer>

namespace morvaint {

QCoro::Task<> GameTiming::timerSleep(Duration duration)
{
    co_await QCoro::sleepFor(duration);
}

} // namespace morvaint

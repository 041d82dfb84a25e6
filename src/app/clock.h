#pragma once

#include <functional>

#include <QDateTime>

namespace morvaint {

// The source of "now" for everything that depends on the calendar day
// (streaks, backup names). Injected so tests can pin the date.
using Clock = std::function<QDateTime()>;

[[nodiscard]] Clock systemClock();

} // namespace morvaint

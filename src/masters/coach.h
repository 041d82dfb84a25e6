#pragma once

#include <QString>
#include <QStringList>

#include "engine/random_source.h"
#include "masters/master_event.h"

namespace morvaint {

// The master's built-in teaching lines, spoken when no model answers: ten
// constant lists and the reply built from them for any event. The random
// choice comes from a RandomSource so tests can fix it; without one the
// system's random source is used, with no memory of earlier picks.
namespace Coach {

[[nodiscard]] const QStringList& questionLines();
[[nodiscard]] const QStringList& drawLines();
[[nodiscard]] const QStringList& lossLines();
[[nodiscard]] const QStringList& winLines();
[[nodiscard]] const QStringList& bestLines();
[[nodiscard]] const QStringList& goodLines();
[[nodiscard]] const QStringList& inaccuracyLines();
[[nodiscard]] const QStringList& mistakeLines();
[[nodiscard]] const QStringList& blunderLines();
[[nodiscard]] const QStringList& startLines();

// One element chosen uniformly; the empty text for an empty list.
[[nodiscard]] QString pick(const QStringList& lines);
[[nodiscard]] QString pick(const QStringList& lines, RandomSource& random);

// The built-in reply to `event`; never empty.
[[nodiscard]] QString line(const MasterEvent& event);
[[nodiscard]] QString line(const MasterEvent& event, RandomSource& random);

} // namespace Coach
} // namespace morvaint

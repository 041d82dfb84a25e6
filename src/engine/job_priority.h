#pragma once

namespace morvaint {

// Thread-pool priorities of background jobs: work the user is waiting for
// (replies, reviews, exercise judging) queues before utility work such as
// the speed measurement.
namespace JobPriority {
inline constexpr int utility = 0;
inline constexpr int userInitiated = 1;
} // namespace JobPriority

} // namespace morvaint

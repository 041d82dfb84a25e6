/*
 * Turns 32-bit draws from the random device into uniform fractions and indices.
 */
#include "engine/random_source.h"

#include <cstdint>

namespace morvaint {

namespace {

std::uint64_t draw64(std::random_device& device) {
    static_assert(sizeof(std::random_device::result_type) == 4);
    // Held in 64 bits because shifting a 32-bit value by 32 is undefined.
    const std::uint64_t high = device();
    return (high << 32) | device();
}

} // namespace

double SystemRandomSource::unit() {
    // 53 random bits give every double in [0, 1) on the 2^-53 grid.
    return static_cast<double>(draw64(m_device) >> 11) * 0x1.0p-53;
}

std::size_t SystemRandomSource::index(std::size_t count) {
    // Also catches 0, where count - 1 would wrap to the largest size_t.
    if (count <= 1) {
        return 0;
    }
    std::uniform_int_distribution<std::size_t> distribution(0, count - 1);
    return distribution(m_device);
}

} // namespace morvaint

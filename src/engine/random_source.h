#pragma once

#include <cstddef>
#include <random>

namespace morvaint {

// Where the opponent's softened choice gets its chance from. Production uses
// the system's secure source; tests script the draws to check their order.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform number in [0, 1).
    virtual double unit() = 0;
    // A uniform index in [0, count); count is at least 1.
    virtual std::size_t index(std::size_t count) = 0;
};

// Draws from the operating system's secure random device.
class SystemRandomSource final : public RandomSource {
public:
    double unit() override;
    std::size_t index(std::size_t count) override;

private:
    std::random_device m_device;
};

} // namespace morvaint

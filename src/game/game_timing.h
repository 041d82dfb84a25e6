#pragma once

#include <chrono>
#include <functional>

#include <QCoroTask>

namespace morvaint {

// The controller's waits and its clock. The defaults are the real values;
// tests shorten the waits or record them instead of sleeping.
struct GameTiming {
    using Duration = std::chrono::milliseconds;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Sleep = std::function<QCoro::Task<>(Duration)>;

    Duration minimumReply{450}; // the opponent never answers faster than this
    Duration mindfulPause{4000};
    Duration resultDelay{800};  // between the end of a game and its result sheet
    Clock now = [] { return std::chrono::steady_clock::now(); };
    Sleep sleep = &GameTiming::timerSleep;

    // Sleeps on a monotonic timer without blocking the event loop.
    static QCoro::Task<> timerSleep(Duration duration);
};

} // namespace morvaint

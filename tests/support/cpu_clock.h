#pragma once

#include <time.h>

#include <chrono>

namespace Qwyn {

/// The processor time that the calling thread has taken. Unlike the time on a clock, it hardly grows while other
/// programs load the machine, and the work of other threads, such as a driver's, stays out of it. So a bound on how
/// long some work takes holds on a busy machine as it does on an idle one:
///
///     const auto start = CpuClock::now();
///     Work();
///     EXPECT_LT(CpuClock::now() - start, kBuildSlowness * std::chrono::milliseconds(500));
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
    }
};

/// How many times as long our own code takes in this build as in an optimised one, which the bounds on time are set
/// for. The sanitizers' checks make it some eight times as slow.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr int kBuildSlowness = 10;
#else
inline constexpr int kBuildSlowness = 1;
#endif

}  // namespace Qwyn

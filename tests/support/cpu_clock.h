#pragma once

#include <time.h>

#include <chrono>

namespace Qwyn {

/// The processor time that this process has taken, all its threads together. Unlike the time on a clock, it hardly
/// grows while other programs load the machine, so that a bound on how long some work takes holds on a busy machine
/// as it does on an idle one:
///
///     const auto start = CpuClock::now();
///     Work();
///     EXPECT_LT(CpuClock::now() - start, std::chrono::milliseconds(500));
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
    }
};

}  // namespace Qwyn

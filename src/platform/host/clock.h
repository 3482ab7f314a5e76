#pragma once

#include "platform/host/date_time.h"

namespace Qwyn {

/// The wall clock and the monotonic clock. In a headless run both advance with the frames, as `Time::RealNow` does.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow() { return UtcNow().ToLocal(); }

    /// Sets the wall clock, for this process only. It runs on from there.
    static void Set(const DateTime& now);
    static void Advance(TimeSpan span) { Set(UtcNow() + span); }

    /// The time since an arbitrary moment. Setting the wall clock does not move it.
    static TimeSpan Monotonic();
};

}  // namespace Qwyn

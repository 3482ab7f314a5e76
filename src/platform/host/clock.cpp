/*
 * Tells the wall time as the device's time plus one adjustment, which setting the clock replaces;
 * the system's own clock is not touched.
 */
#include "platform/host/clock.h"

#include "platform/runtime/application.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

using std::chrono::round;

/// What `Clock::Set` has added to the device's clock.
TimeSpan adjustment{0};

TimeSpan SystemTime() { return round<TimeSpan>(std::chrono::system_clock::now().time_since_epoch()); }

TimeSpan DeviceTime() {
    if (!Application::Info.isHeadless) return SystemTime();
    // Taken once, on first use. If that is at 12:00:00 with the monotonic clock at 2 s, `start` is
    // 11:59:58, and at 5 s the device time is 12:00:03.
    static const TimeSpan start = SystemTime() - Clock::Monotonic();
    return start + Clock::Monotonic();
}

}  // namespace

DateTime Clock::UtcNow() { return DateTime::FromEpoch(DeviceTime() + adjustment); }

void Clock::Set(const DateTime& now) { adjustment = now.ToUtc().SinceEpoch() - DeviceTime(); }

TimeSpan Clock::Monotonic() {
    if (Application::Info.isHeadless) return round<TimeSpan>(std::chrono::duration<double>(Time::RealNow()));
    return round<TimeSpan>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace Qwyn

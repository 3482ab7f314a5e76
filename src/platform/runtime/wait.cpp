#include "platform/runtime/wait.h"

#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

/// Keeps a wait of a whole number of frames from lasting one more for a rounding error.
constexpr double kTolerance = 1e-6;

}  // namespace

Deadline::Deadline(const Wait& wait)
    : _point(wait.point),
      _frame(Time::FrameCount() + wait.frames),
      _time(Time::Now() + wait.seconds - kTolerance),
      _realTime(Time::RealNow() + wait.realSeconds - kTolerance) {}

bool Deadline::IsDue(WaitPoint point) const {
    return point == _point && Time::FrameCount() >= _frame && Time::Now() >= _time && Time::RealNow() >= _realTime;
}

}  // namespace Qwyn

#pragma once

#include "platform/runtime/math.h"

union SDL_Event;

namespace Qwyn {

/// Queues the device report that an event of the window stands for; any other event is ignored. `windowSize` is in the
/// window's own units, which on a dense display are larger than the pixels of `Screen`.
void QueueWindowEvent(const SDL_Event& event, Vec2 windowSize);

}  // namespace Qwyn

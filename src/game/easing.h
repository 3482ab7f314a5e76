#pragma once

#include "platform/runtime/math.h"
#include "platform/runtime/time.h"

/// One step of the gentle chase by which props and screen elements follow their goals.
inline Qwyn::Vec3 EaseTowards(Qwyn::Vec3 current, Qwyn::Vec3 goal) {
    constexpr float kRate = 5;
    return Qwyn::Lerp(current, goal, Qwyn::Time::SmoothDelta() * kRate);
}

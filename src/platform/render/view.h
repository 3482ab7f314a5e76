#pragma once

#include "platform/runtime/math.h"

namespace Qwyn {

/// Where a camera stands for one picture, and what it takes in.
struct View {
    /// Cut off at the distance `far`.
    Mat4 WorldToClip(float far) const;
    float DepthOf(Vec3 point) const { return glm::dot(point - position, rotation * kForward); }

    Vec3 position;
    Quat rotation;
    Vec2 halfExtent;  ///< At distance 1.
    Vec2 pixels;
    float nearClip = 0;
    float farClip = 0;
};

}  // namespace Qwyn

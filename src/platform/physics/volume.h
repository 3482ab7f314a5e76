#pragma once

#include "platform/runtime/math.h"

namespace Qwyn {

/// All that lies within `radius` of a box, in world space. A box has no radius, a sphere's box is a point, and a
/// capsule's is a line along y.
struct Volume {
    /// The radius of a sphere about the centre that holds it all.
    float Reach() const { return glm::length(halfSize) + radius; }
    /// 0 inside.
    float DistanceTo(Vec3 point) const;
    bool Overlaps(const Volume& other) const;

    Vec3 center;
    Quat rotation;
    Vec3 halfSize;
    float radius = 0;
};

}  // namespace Qwyn

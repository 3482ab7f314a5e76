#pragma once

#include <algorithm>
#include <array>

#include "platform/render/mesh.h"
#include "platform/runtime/math.h"

namespace Qwyn {

/// The part of space that a projection shows.
class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip) {
        const Mat4 rows = glm::transpose(worldToClip);
        for (int i = 0; i < 6; ++i) {
            const Vec4 plane = i % 2 == 0 ? rows[3] - rows[2 - i / 2] : rows[3] + rows[2 - i / 2];
            _planes[i] = plane / glm::length(Vec3(plane));
        }
    }

    /// False also for a sphere that is not a number.
    bool Touches(const BoundingSphere& sphere) const {
        return std::ranges::all_of(_planes, [&sphere](const Vec4& plane) { return Reaches(sphere, plane); });
    }

    /// Whether the sphere may touch it on its way along `direction`, as its shadow does.
    bool TouchesSwept(const BoundingSphere& sphere, Vec3 direction) const {
        return std::ranges::all_of(
            _planes, [&](const Vec4& plane) { return Reaches(sphere, plane) || glm::dot(Vec3(plane), direction) > 0; });
    }

private:
    static bool Reaches(const BoundingSphere& sphere, const Vec4& plane) {
        return glm::dot(Vec3(plane), sphere.center) + plane.w >= -sphere.radius;
    }

    std::array<Vec4, 6> _planes;  ///< Facing inwards; the far one first, since it rejects the most.
};

}  // namespace Qwyn

#pragma once

#include <cstdint>
#include <glm/common.hpp>

#include "platform/runtime/math.h"

namespace Qwyn {

/// An upright rectangle, from its bottom-left to its top-right corner.
struct Rect {
    Vec2 Size() const { return max - min; }
    /// [0, 0] is the bottom-left corner and [1, 1] the top-right one.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool IsEmpty() const { return !(min.x < max.x && min.y < max.y); }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }

    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    /// `borders` are left, bottom, right and top.
    Rect Inset(Vec4 borders) const { return {min + Vec2(borders.x, borders.y), max - Vec2(borders.z, borders.w)}; }
    /// A rectangle of that size which shares the point `At(fraction)` with this one.
    Rect Align(Vec2 size, Vec2 fraction) const {
        const Vec2 corner = At(fraction) - size * fraction;
        return {corner, corner + size};
    }

    /// The upright box around this rectangle, once it has been taken out of the placement's space.
    Rect Bounds(const Placement& placement) const {
        const Vec2 center = placement.Apply(Vec3(Center(), 0));
        const Vec2 half = Size() * 0.5f * Vec2(placement.scale);
        const Vec2 reach =
            glm::abs(placement.rotation * Vec3(half.x, 0, 0)) + glm::abs(placement.rotation * Vec3(0, half.y, 0));
        return {center - reach, center + reach};
    }

    friend bool operator==(const Rect&, const Rect&) = default;

    Vec2 min;
    Vec2 max;
};

enum class Alignment : std::int32_t { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

/// The point that an alignment names, as `Rect::At` takes it.
inline Vec2 Fraction(Alignment alignment) {
    const auto index = static_cast<std::int32_t>(alignment);
    return Vec2(index % 3, index / 3) * 0.5f;
}

}  // namespace Qwyn

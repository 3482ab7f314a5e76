#pragma once

#include <cstdint>
#include <span>

#include "platform/render/geometry.h"

/// Generated shapes, white and centred on the origin. Round ones stand on the y axis, and flat ones face up.
namespace Qwyn::Primitives {

Geometry Box(Vec3 size);
/// Each edge is rounded in `steps` strips.
Geometry RoundedBox(Vec3 size, float radius, std::int32_t steps);
/// One unit wide and long.
Geometry Quad(std::int32_t cells);

/// Turns a profile of radii and heights about the y axis; it faces outwards where the profile rises. Gentle bends of
/// the profile are shaded smooth, and sharp ones as edges. `colors` is empty, or has one for each point.
Geometry Lathe(std::span<const Vec2> profile, std::int32_t segments, std::span<const Color> colors = {});
/// A sphere when it is no higher than it is wide.
Geometry Capsule(float radius, float height, std::int32_t segments);
Geometry Cylinder(float bottomRadius, float topRadius, float height, float bevel, std::int32_t segments);
/// One unit wide and high.
Geometry Torus(float innerWidth, std::int32_t segments);

/// One unit high, over an outline in x and z that does not cross itself.
Geometry Prism(std::span<const Vec2> outline);
/// One unit wide and high.
Geometry Star(std::int32_t points, float innerWidth, float skew);

}  // namespace Qwyn::Primitives

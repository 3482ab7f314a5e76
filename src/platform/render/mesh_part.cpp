/*
 * Builds the geometry of a model part by part. `AppendTo` makes one copy of a part, from its shape
 * or from its group of further parts, tints it, places its repeats and adds them to the model.
 * Groups recurse through `AppendTo`, so a group's size, colour and repeats apply to all that its
 * parts have built.
 */
#include "platform/render/mesh_part.h"

#include <fmt/format.h>

#include <array>

#include "platform/content/fields.h"
#include "platform/render/primitives.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

constexpr std::size_t kMaxVertices = 200'000;
constexpr std::size_t kMaxPoints = 256;
constexpr std::int32_t kUsualSegments = 12;
constexpr std::int32_t kUsualStarPoints = 5;

Geometry Scaled(const Geometry& geometry, Vec3 scale) {
    Geometry result;
    result.Append(geometry, {.scale = scale});
    return result;
}

// Colours may be absent, but otherwise must match the points in number, since the lathe looks them
// up by point.
std::span<const Vec2> CheckedPoints(const MeshPart& part, std::size_t fewest) {
    if (part.points.size() < fewest || part.points.size() > kMaxPoints) {
        throw ContentError(fmt::format("points: a {} expects {} to {}", EnumName(part.shape), fewest, kMaxPoints));
    }
    if (!part.colors.empty() && part.colors.size() != part.points.size()) {
        throw ContentError("colors: expected one for each of the points");
    }
    return part.points;
}

Geometry BuildShape(const MeshPart& part) {
    using namespace Primitives;
    // Kept above zero because `oval` divides by the width; a negative size counts as positive.
    const Vec3 size = glm::max(glm::abs(part.size), 1e-4f);
    // 0 gives 12 segments, while 1 and 2 are raised to 3, the fewest that enclose an area.
    const std::int32_t segments = part.detail > 0 ? std::max(part.detail, 3) : kUsualSegments;
    const float radius = size.x / 2;
    // Most round shapes are built with the width as diameter, then stretched in depth: size 2, 1,
    // 1 gives radius 1 and a depth scale of 0.5.
    const Vec3 oval(1, 1, size.z / size.x);
    switch (part.shape) {
        case Shape::Box: return part.bevel > 0 ? RoundedBox(size, part.bevel, std::max(segments / 8, 1)) : Box(size);
        case Shape::Sphere: return Scaled(Capsule(0.5f, 1, segments), size);
        case Shape::Capsule: return Scaled(Capsule(radius, size.y, segments), oval);
        case Shape::Cylinder: return Scaled(Cylinder(radius, radius * part.top, size.y, part.bevel, segments), oval);
        case Shape::Cone: return Scaled(Cylinder(radius, 0, size.y, 0, segments), oval);
        case Shape::Torus: return Scaled(Torus(part.inner, segments), size);
        case Shape::Quad: return Scaled(Quad(std::max(part.detail, 1)), {size.x, 1, size.z});
        // The profile runs inwards so that its normal points up.
        case Shape::Disc: return Scaled(Lathe(std::array{Vec2(radius, 0), Vec2(0, 0)}, segments), oval);
        case Shape::Lathe: return Scaled(Lathe(CheckedPoints(part, 2), segments, part.colors), size);
        case Shape::Prism: return Scaled(Prism(CheckedPoints(part, 3)), size);
        case Shape::Star:
            return Scaled(Star(part.detail > 0 ? segments : kUsualStarPoints, part.inner, part.skew), size);
    }
    throw ArgumentOutOfRange("shape", part.shape);
}

Geometry BuildGroup(const MeshPart& group) {
    Geometry geometry;
    for (const MeshPart& part : group.parts) part.AppendTo(geometry);
    return Scaled(geometry, group.size);
}

}  // namespace

void MeshPart::Describe(Fields<MeshPart>& fields) {
    fields.Add("shape", &MeshPart::shape);
    fields.Add("parts", &MeshPart::parts);
    fields.Add("size", &MeshPart::size);
    fields.Add("position", &MeshPart::position);
    fields.Add("rotation", &MeshPart::rotation);
    fields.Add("color", &MeshPart::color);
    fields.Add("topColor", &MeshPart::topColor);
    fields.Add("detail", &MeshPart::detail).Range(0, 128);
    fields.Add("flat", &MeshPart::flat);
    fields.Add("bevel", &MeshPart::bevel).Range(0, 1000);
    fields.Add("top", &MeshPart::top).Range(0, 1000);
    fields.Add("inner", &MeshPart::inner).Range(0, 1);
    fields.Add("skew", &MeshPart::skew).Range(-1, 1);
    fields.Add("points", &MeshPart::points);
    fields.Add("colors", &MeshPart::colors);
    fields.Add("count", &MeshPart::count).Range(1, 1000);
    fields.Add("step", &MeshPart::step);
    fields.Add("turn", &MeshPart::turn);
    fields.Add("mirror", &MeshPart::mirror);
}

void MeshPart::AppendTo(Geometry& model) const {
    Geometry one = parts.empty() ? BuildShape(*this) : BuildGroup(*this);
    one.Tint(color, topColor.value_or(color));
    if (flat) one.ShadeFlat();
    // Counted before the repeats are built, so a refusal costs little. A plain box has 24
    // vertices: 1000 mirrored repeats add 48,000 and fit.
    if (model.vertices.size() + one.vertices.size() * count * (mirror ? 2 : 1) > kMaxVertices) {
        throw ContentError(fmt::format("parts: expected at most {} vertices in all", kMaxVertices));
    }

    Geometry repeats;
    for (std::int32_t i = 0; i < count; ++i) {
        // The step moves a repeat first, then the turn carries it about the origin: position (2,
        // 0, 0) with a turn of 90 about y and a count of 4 makes a ring of radius 2.
        const auto times = static_cast<float>(i);
        const Placement placed{position + step * times, Euler(rotation)};
        repeats.Append(one, Placement{.rotation = Euler(turn * times)}.Apply(placed));
    }
    model.Append(repeats);
    // Mirrors `repeats` rather than the model, which may already hold other parts.
    if (mirror) model.Append(repeats, {.scale = {-1, 1, 1}});
}

}  // namespace Qwyn

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/geometry.h"
#include "platform/runtime/asset.h"

namespace Qwyn {

enum class Shape : std::int32_t { Box, Sphere, Capsule, Cylinder, Cone, Torus, Quad, Disc, Lathe, Prism, Star };

/// One primitive of a composed model, or a group of further parts. docs/rendering.md shows each shape.
struct MeshPart {
    static void Describe(Fields<MeshPart>& fields);

    /// Adds this part with all its repeats. Throws `ContentError` when it is incomplete or absurdly large.
    void AppendTo(Geometry& model) const;

    Shape shape = Shape::Box;
    std::vector<MeshPart> parts;  ///< When there are any, they stand in for the shape.

    Vec3 size{1};
    Vec3 position;
    Vec3 rotation;
    Color color = kWhite;
    std::optional<Color> topColor;  ///< Fades in from the bottom to the top.
    std::int32_t detail = 0;        ///< Segments around, a star's points or a quad's cells a side; 0 suits the shape.
    bool flat = false;

    float bevel = 0;            ///< Box and cylinder: the radius of the edges.
    float top = 1;              ///< Cylinder: the width of its top, as a fraction of its bottom's.
    float inner = 0.5f;         ///< Torus and star: the inner width, as a fraction of the outer.
    float skew = 0;             ///< Star: 1 leans its points into the teeth of a saw.
    std::vector<Vec2> points;   ///< Lathe: radius and height, from the bottom up. Prism: x and z of its outline.
    std::vector<Color> colors;  ///< Lathe: one for each point.

    std::int32_t count = 1;
    Vec3 step;            ///< Moves each repeat on from the last.
    Vec3 turn;            ///< Turns each repeat on about the model's origin, in degrees.
    bool mirror = false;  ///< Adds the mirror image across x = 0.
};

}  // namespace Qwyn

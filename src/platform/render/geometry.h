#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/pixel.h"
#include "platform/runtime/math.h"

namespace Qwyn {

struct Vertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Vec2 uv;
    Pixel color;
};

/// Triangles being put together for a `Mesh`. The front of a triangle is the side from which its corners run clockwise.
struct Geometry {
    /// Returns the new vertex's index.
    std::uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    /// Adds a moved copy of other triangles.
    void Append(const Geometry& other, const Placement& placement = {});
    /// Multiplies the colours by one that runs from the lowest vertex to the highest.
    void Tint(Color bottom, Color top);
    /// Gives every triangle the normal of its own plane.
    void ShadeFlat();

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  ///< Three a triangle.
};

}  // namespace Qwyn

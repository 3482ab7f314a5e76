/*
 * Builds a list of vertices and a list of indices into it, three to a triangle. Appending and
 * tinting leave earlier indices valid; flat shading rebuilds both lists, so indices kept from
 * before it no longer apply.
 */
#include "platform/render/geometry.h"

#include <algorithm>
#include <utility>

namespace Qwyn {

std::uint32_t Geometry::AddVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Geometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Geometry::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Geometry::Append(const Geometry& other, const Placement& placement) {
    const Vec3 scale = placement.scale;
    const bool isMirrored = scale.x * scale.y * scale.z < 0;
    // In proportion to 1 / scale, and still defined for a shape that is pressed flat.
    const Vec3 normalScale =
        Vec3(scale.y * scale.z, scale.z * scale.x, scale.x * scale.y) * (isMirrored ? -1.0f : 1.0f);
    // A scale of (2, 1, 1) gives (1, 2, 2), in proportion to (1/2, 1, 1), which keeps normals
    // perpendicular to stretched faces. The floor prevents a division by zero when two axes are 0.
    const Vec3 normalBend = normalScale / std::max(glm::length(normalScale), 1e-30f);

    // Read before the copy adds vertices: with 4 already here, the other shape's index 2 becomes
    // 6.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (Vertex vertex : other.vertices) {
        vertex.position = placement.Apply(vertex.position);
        vertex.normal = placement.rotation * Normalized(vertex.normal * normalBend);
        vertices.push_back(vertex);
    }
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t b = other.indices[i + 1], c = other.indices[i + 2];
        // Mirroring reverses the winding, so swapping two corners keeps the front outside.
        if (isMirrored) std::swap(b, c);
        AddTriangle(first + other.indices[i], first + b, first + c);
    }
}

void Geometry::Tint(Color bottom, Color top) {
    if (vertices.empty()) return;
    const auto [lowest, highest] = std::ranges::minmax(vertices, {}, [](const Vertex& v) { return v.position.y; });
    // The floor keeps a level shape from dividing by zero; it takes the bottom colour throughout.
    const float height = std::max(highest.position.y - lowest.position.y, 1e-6f);
    for (Vertex& vertex : vertices) {
        const Color tint = Lerp(bottom, top, (vertex.position.y - lowest.position.y) / height);
        vertex.color = Pixel::From(vertex.color.ToColor() * tint);
    }
}

void Geometry::ShadeFlat() {
    // Corners that triangles shared must be split to hold different normals, so the result has
    // three vertices a triangle.
    const Geometry smooth = std::exchange(*this, {});
    for (std::size_t i = 0; i + 2 < smooth.indices.size(); i += 3) {
        Vertex corners[3];
        for (std::size_t k = 0; k < 3; ++k) corners[k] = smooth.vertices.at(smooth.indices[i + k]);
        const auto edge = [&corners](std::size_t k) { return Normalized(corners[k].position - corners[0].position); };
        const Vec3 normal = Normalized(glm::cross(edge(1), edge(2)));
        for (Vertex& corner : corners) {
            corner.normal = normal;
            indices.push_back(AddVertex(corner));
        }
    }
}

}  // namespace Qwyn

/*
 * Turns mesh parts or ready geometry into triangles that can be culled and drawn. Both ways end in
 * `SetTriangles`, which checks the indices, keeps the shared vertex count, measures the bounds and
 * cuts the triangles into sections. The geometry stays in main memory; `Bind` uploads it on first
 * use and again after a change, so only drawing needs a graphics context.
 */
#include "platform/render/mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

#include "platform/content/fields.h"
#include "platform/render/gl.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

// 96 triangles; a multiple of three, so that no triangle is split between two sections.
constexpr std::size_t kIndicesInSection = 3 * 96;
constexpr std::size_t kMostVertices = 4'000'000;

// `SetTriangles` and the destructor must keep this in step with the geometry, or room is never
// given back.
std::size_t verticesInUse = 0;

/// Content can repeat a model or a track thousands of times. Asked before the triangles are built, so a refusal is
/// quick.
void RequireRoom() {
    if (verticesInUse < kMostVertices) return;
    throw ContentError(fmt::format("all meshes together hold {} vertices at most", kMostVertices));
}

// The centre is the middle of the bounding box, and the radius reaches the farthest vertex that an
// index names; unused vertices don't count. Corners at x = 0 and x = 4 alone give centre 2 and
// radius 2.
BoundingSphere Enclose(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    if (indices.empty()) return {};
    Vec3 low = vertices[indices.front()].position, high = low;
    for (const std::uint32_t index : indices) {
        low = glm::min(low, vertices[index].position);
        high = glm::max(high, vertices[index].position);
    }
    BoundingSphere sphere{(low + high) / 2.0f};
    for (const std::uint32_t index : indices) {
        sphere.radius = std::max(sphere.radius, glm::distance(sphere.center, vertices[index].position));
    }
    return sphere;
}

template <class T>
void Upload(GLenum target, const Gl::Buffer& buffer, const std::vector<T>& data) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

}  // namespace

struct Mesh::DeviceCopy {
    explicit DeviceCopy(const Geometry& geometry) {
        // Bound first because the vertex array records the index buffer and the attributes that
        // are set while it is bound.
        glBindVertexArray(array);
        Upload(GL_ARRAY_BUFFER, vertices, geometry.vertices);
        Upload(GL_ELEMENT_ARRAY_BUFFER, indices, geometry.indices);
        Gl::SetAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
        Gl::SetAttribute(1, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
        Gl::SetAttribute(2, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
        Gl::SetAttribute(3, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    }

    Gl::VertexArray array;
    Gl::Buffer vertices;
    Gl::Buffer indices;
};

Mesh::Mesh() { RequireRoom(); }

Mesh::Mesh(Geometry geometry) { SetTriangles(std::move(geometry)); }

Mesh::~Mesh() { verticesInUse -= _geometry.vertices.size(); }

void Mesh::Describe(Fields<Mesh>& fields) { fields.Add("parts", &Mesh::_parts); }

void Mesh::OnLoaded() {
    if (_parts.empty()) throw ContentError("parts: expected at least one");
    // Asked again, since other meshes may have grown after this one was constructed.
    RequireRoom();
    Geometry model;
    for (const MeshPart& part : _parts) part.AppendTo(model);
    SetTriangles(std::move(model));
}

void Mesh::SetTriangles(Geometry geometry) {
    // Checked before anything changes, so a refused geometry leaves the mesh and the count as they
    // were.
    for (const std::uint32_t index : geometry.indices) {
        if (index >= geometry.vertices.size()) throw ArgumentOutOfRange("index", index);
    }
    verticesInUse = verticesInUse - _geometry.vertices.size() + geometry.vertices.size();
    _geometry = std::move(geometry);
    _deviceCopy.reset();

    const std::span<const std::uint32_t> indices = _geometry.indices;
    _bounds = Enclose(_geometry.vertices, indices);
    _sections.clear();
    // 600 indices make sections of 288, 288 and 24.
    for (std::size_t first = 0; first < indices.size(); first += kIndicesInSection) {
        const auto run = indices.subspan(first, std::min(kIndicesInSection, indices.size() - first));
        _sections.push_back({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(run.size()),
                             Enclose(_geometry.vertices, run)});
    }
}

void Mesh::Bind() const {
    if (!_deviceCopy) _deviceCopy = std::make_unique<DeviceCopy>(_geometry);
    glBindVertexArray(_deviceCopy->array);
}

}  // namespace Qwyn

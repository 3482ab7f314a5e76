#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/geometry.h"
#include "platform/render/mesh_part.h"
#include "platform/runtime/asset.h"

namespace Qwyn {

struct BoundingSphere {
    Vec3 center;
    float radius = 0;
};

/// Coloured triangles: composed of primitives in content, or built by code with `Asset::Create<Mesh>(geometry)`.
/// The graphics device receives them when they are first drawn.
class Mesh : public Asset {
public:
    static constexpr std::string_view kFolder = "models";

    /// A run of triangles that is culled as one. A large mesh has many, so a long one is best built from end to end.
    struct Section {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        BoundingSphere bounds;
    };

    /// A `ContentError` while the other meshes hold millions of vertices.
    Mesh();
    explicit Mesh(Geometry geometry);
    ~Mesh() override;

    static void Describe(Fields<Mesh>& fields);
    void OnLoaded() override;

    const Geometry& Triangles() const { return _geometry; }
    /// An index beyond the vertices is an `ArgumentOutOfRange`.
    void SetTriangles(Geometry geometry);
    const BoundingSphere& Bounds() const { return _bounds; }
    std::span<const Section> Sections() const { return _sections; }

    /// For the engine layer's drawing: binds the vertices to the shader inputs 0 to 3.
    void Bind() const;

private:
    struct DeviceCopy;

    std::vector<MeshPart> _parts;
    Geometry _geometry;
    BoundingSphere _bounds;
    std::vector<Section> _sections;
    mutable std::unique_ptr<DeviceCopy> _deviceCopy;
};

}  // namespace Qwyn

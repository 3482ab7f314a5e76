/*
 * Builds meshes from JSON parts and checks their geometry by measurement: enclosed volume,
 * normals, places and colours of vertices. Compose writes each part into a mesh file of its own
 * and loads it through Resources, so a faulty part surfaces as the error of that load.
 */
#include "platform/render/mesh.h"

#include <fmt/format.h>

#include "platform/content/resources.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class ComposedMesh : public StartedEngineTest {
protected:
    const Geometry& Compose(std::string_view part) {
        // The count gives each call a new name, so that a second part in the same test is not
        // answered with the mesh of the first.
        const std::string name = fmt::format("part{}", ++_count);
        WriteAsset(fmt::format("models/{}.json", name), fmt::format(R"({{"type": "Mesh", "parts": [{}]}})", part));
        return Resources::Require<Mesh>(name).Triangles();
    }

private:
    int _count = 0;
};

// The volume comes out right only when the surface is closed and every triangle faces outwards.
TEST_F(ComposedMesh, SolidsEncloseTheirVolumeAndTheirNormalsFaceOutwards) {
    // The volumes come from formulas. The bevelled cube is a core of 1, six slabs of 0.5, twelve
    // quarter cylinders of π/16 and eight corners that make one sphere of π/6. The cylinder
    // narrows from radius 2 to 1 over a height of 3: π(4 + 2 + 1) = 7π. The last has cubes of side
    // 2, three on each side of the mirror: 6 × 8 = 48.
    const std::pair<const char*, float> cases[] = {
        {R"({"size": [1, 2, 3], "rotation": [10, 20, 30]})", 6},
        {R"({"size": 2, "bevel": 0.5, "detail": 64})", 1 + 3 + 0.75f * kPi + kPi / 6},
        {R"({"shape": "Sphere", "size": [1, 2, 3], "detail": 64})", kPi},
        {R"({"shape": "Capsule", "size": [2, 5, 2], "detail": 64})", 3 * kPi + 4 * kPi / 3},
        {R"({"shape": "Cylinder", "size": [4, 3, 4], "top": 0.5, "detail": 64})", 7 * kPi},
        {R"({"shape": "Cone", "size": [2, 3, 2], "detail": 64, "flat": true})", kPi},
        {R"({"shape": "Torus", "size": [6, 2, 6], "inner": 0.3333, "detail": 64})", 12 * kPi},  // Twelve-sided tube.
        {R"({"shape": "Lathe", "points": [[0, 0], [1, 0], [1, 0], [1, 2], [0, 2]], "detail": 64})", 2 * kPi},
        {R"({"shape": "Prism", "points": [[0, 0], [0, 2], [1, 2], [1, 1], [3, 1], [3, 0]]})", 4},
        {R"({"shape": "Star", "size": 2, "detail": 4})", 4 * std::sqrt(0.5f)},
        {R"({"parts": [{"position": [2, 0, 0], "count": 3, "step": [2, 0, 0]}], "size": 2, "mirror": true})", 48},
    };
    for (const auto& [part, expected] : cases) {
        const Geometry& geometry = Compose(part);
        float volume = 0;
        int inwardNormals = 0;
        for (std::size_t i = 0; i < geometry.indices.size(); i += 3) {
            const auto corner = [&](std::size_t k) { return geometry.vertices[geometry.indices[i + k]]; };
            const Vec3 face =
                glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
            // Adds the signed volume of the tetrahedron between the triangle and the origin;
            // triangles that face the origin subtract, so the solid may lie anywhere.
            volume += glm::dot(corner(0).position, face) / 6;
            for (std::size_t k = 0; k < 3; ++k)
                inwardNormals += !(glm::dot(Normalized(face * 1e3f), corner(k).normal) > 0.7f);
        }
        // One percent leaves room for the facets, which lie inside the round shape.
        EXPECT_NEAR(volume, expected, expected * 0.01f) << part;
        EXPECT_EQ(inwardNormals, 0) << part;
    }
}

TEST_F(ComposedMesh, RepeatsTurnAboutTheOriginAndGroupsTintTheirParts) {
    // The quad is so small that any of its vertices stands for its place. The second copy turns
    // from {0, 0, 2} to {2, 0, 0} and then rises by 1. The colours multiply per channel: 255 × 128
    // / 255 = 128, 128 × 255 / 255 = 128, and 0.
    const Geometry& geometry = Compose(
        R"({"color": "#FF8000", "parts": [{"shape": "Quad", "size": 0.001, "color": "#80FFFF", "position": [0, 0, 2],
            "count": 2, "turn": [0, 90, 0], "step": [0, 1, 0]}]})");
    EXPECT_LT(glm::distance(geometry.vertices.front().position, Vec3(0, 0, 2)), 0.01f);
    EXPECT_LT(glm::distance(geometry.vertices.back().position, Vec3(2, 1, 0)), 0.01f);
    EXPECT_EQ(geometry.vertices.back().color, (Pixel{128, 128, 0, 255}));
}

TEST_F(ComposedMesh, RefusesIncompleteAndAbsurdParts) {
    // In the last case each count is only 1000, but nested they ask for a million copies, so the
    // complaint is about the total.
    const std::pair<const char*, const char*> cases[] = {
        {"", "at least one"},
        {R"({"shape": "Prism", "points": [[0, 0], [1, 1]]})", "points"},
        {R"({"shape": "Lathe", "points": [[0, 0], [1, 1]], "colors": ["red"]})", "colors"},
        {R"({"shape": "Sphere", "detail": 100000})", "detail"},
        {R"({"count": 1000, "parts": [{"count": 1000}]})", "vertices"},
    };
    for (const auto& [part, complaint] : cases) {
        EXPECT_THAT([&] { Compose(part); }, ThrowsMessage<ContentError>(HasSubstr(complaint)));
    }
    // With a single vertex the only valid index is 0.
    EXPECT_THROW(Mesh(Geometry{{Vertex()}, {0, 0, 1}}), ArgumentOutOfRange);
}

}  // namespace
}  // namespace Qwyn

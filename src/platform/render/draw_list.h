#pragma once

#include <cstdint>
#include <glm/mat4x3.hpp>
#include <span>
#include <utility>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace Qwyn {

/// What one pass draws, gathered anew for each picture and merged into few calls. It keeps its memory.
class DrawList {
public:
    enum class Order : std::int32_t { GroundFirst, BackToFront };

    /// All that the instances of one call have in common.
    struct Key {
        friend auto operator<=>(const Key&, const Key&) = default;

        const Material* material = nullptr;
        const Mesh* mesh = nullptr;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::uint32_t features = 0;  ///< Of the surface shader.
        bool isMirrored = false;
        bool isGround = false;  ///< Large, and near enough to take shadows.
    };

    /// The shader inputs 4 to 8.
    struct Instance {
        friend bool operator==(const Instance&, const Instance&) = default;

        glm::mat4x3 toWorld;
        Pixel color;
    };

    struct Batch {
        Key key;
        std::uint32_t firstInstance = 0;
        std::uint32_t instanceCount = 0;
        std::uint32_t place = 0;  ///< Of its nearest instance, in the order of adding.
    };

    DrawList();

    void Clear() { _items.clear(); }
    /// Triangles that go on from those added last, for the same instance, only lengthen them.
    void Add(const Key& key, const Instance& instance, float depth);

    /// Sorts and merges what was added, and hands the instances to the device.
    std::span<const Batch> Prepare(Order order);
    /// With the program and the state that are set; it only chooses which faces are culled.
    void Draw(const Batch& batch) const;

private:
    struct Item {
        Key key;
        Instance instance;
        float depth;
    };

    std::vector<Item> _items;
    std::vector<const Item*> _sorted;
    std::vector<Instance> _instances;
    std::vector<Batch> _batches;
    Gl::Buffer _instanceBuffer;
};

}  // namespace Qwyn

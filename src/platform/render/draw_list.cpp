/*
 * Turns the surfaces added for a pass into instanced draw calls. `Add` collects items, `Prepare`
 * sorts them, merges neighbours with equal keys into batches and uploads their instances, and
 * `Draw` issues one batch. `Draw` reads the buffer that `Prepare` filled, so it must come after
 * it, and the batches hold only until the next `Prepare`.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include "platform/render/render_settings.h"

namespace Qwyn {
namespace {

// Room set aside at the start, not a limit: the lists grow beyond it.
constexpr std::size_t kUsualMostItems = 1024;

}  // namespace

DrawList::DrawList() {
    _items.reserve(kUsualMostItems);
    _sorted.reserve(kUsualMostItems);
    _instances.reserve(kUsualMostItems);
    _batches.reserve(kUsualMostItems);
}

void DrawList::Add(const Key& key, const Instance& instance, float depth) {
    if (key.firstIndex > 0 && !_items.empty()) {
        Item& last = _items.back();
        // Builds the key that would continue the last item, so one comparison covers every field.
        // After indices 0 to 299, a key with first index 300 and count 60 matches, and the last
        // item grows to 360. It keeps its first depth.
        Key next = last.key;
        next.firstIndex += std::exchange(next.indexCount, key.indexCount);
        if (next == key && last.instance == instance) {
            last.key.indexCount += key.indexCount;
            return;
        }
    }
    _items.push_back({key, instance, depth});
}

std::span<const DrawList::Batch> DrawList::Prepare(Order order) {
    _sorted.clear();
    // These point into `_items`, so their addresses follow the order of adding. An `Add` may move
    // the items, which is why the list is rebuilt each time.
    for (const Item& item : _items) _sorted.push_back(&item);
    // Ties go by the order of adding, so that surfaces in one plane do not flicker.
    std::ranges::sort(_sorted, [order](const Item* a, const Item* b) {
        if (order == Order::BackToFront) return std::tie(b->depth, a) < std::tie(a->depth, b);
        // Equal keys must be neighbours to merge, and within a key the nearest comes first.
        return std::tie(a->key, a->depth, a) < std::tie(b->key, b->depth, b);
    });

    _instances.clear();
    _batches.clear();
    for (const Item* item : _sorted) {
        if (_batches.empty() || _batches.back().key != item->key || !RenderPipeline::DynamicBatching) {
            // The item that opens a batch gives it its place; when sorted by key, that is the
            // nearest.
            const auto place = static_cast<std::uint32_t>(item - _items.data());
            _batches.push_back({item->key, static_cast<std::uint32_t>(_instances.size()), 0, place});
        }
        ++_batches.back().instanceCount;
        _instances.push_back(item->instance);
    }
    if (order == Order::GroundFirst) {
        // Batches can be reordered after merging because each one records where its instances
        // start.
        std::ranges::sort(_batches, {}, [](const Batch& batch) { return std::pair(!batch.key.isGround, batch.place); });
    }

    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
                 GL_STREAM_DRAW);
    return _batches;
}

void DrawList::Draw(const Batch& batch) const {
    constexpr GLuint kFirstInput = 4;
    const Key& key = batch.key;
    Gl::SetEnabled(GL_CULL_FACE, !key.material->doubleSided);
    // A mirroring transform reverses the winding of its triangles, so the front face is reversed
    // too.
    glFrontFace(key.isMirrored ? GL_CCW : GL_CW);

    key.mesh->Bind();
    // Attributes take their data from the array buffer bound at the time, so this comes after the
    // mesh is bound.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // The draw call takes no first instance, so the attributes start at the batch's bytes instead.
    const std::size_t start = batch.firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        Gl::SetAttribute(kFirstInput + column, 3, GL_FLOAT, sizeof(Instance), start + column * sizeof(Vec3), 1);
    }
    Gl::SetAttribute(kFirstInput + 4, 4, GL_UNSIGNED_BYTE, sizeof(Instance), start + offsetof(Instance, color), 1);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(key.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(key.firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(batch.instanceCount));

    ++RenderStats::Last().drawCalls;
    // Widened before multiplying, so that many instances do not overflow 32 bits.
    RenderStats::Last().triangles += std::int64_t{key.indexCount} / 3 * batch.instanceCount;
}

}  // namespace Qwyn

#include "platform/render/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Qwyn {
namespace {

/// How far towards the sun casters are looked for, in radii of the volume.
constexpr float kCasterReach = 3;

/// A sphere keeps its size as the camera turns, and so do the texels.
BoundingSphere EncloseView(const View& view, float distance) {
    const float spread = glm::length(view.halfExtent);
    const float depth = distance * std::min((1 + spread * spread) / 2, 1.0f);
    return {view.position + view.rotation * kForward * depth, std::hypot(distance - depth, distance * spread)};
}

}  // namespace

ShadowVolume::ShadowVolume(const View& view, Quat sunRotation, float distance, std::int32_t mapSize)
    : _distance(distance),
      _mapSize(mapSize),
      _lightDirection(sunRotation * kForward),
      _bounds(EncloseView(view, distance)),
      _worldToClip(Project(sunRotation)),
      _sunsView(_worldToClip),
      _receivers(view.WorldToClip(distance)) {}

Mat4 ShadowVolume::Project(Quat sunRotation) const {
    const Quat toSun = glm::conjugate(sunRotation);
    // Moving by whole texels keeps the edges of shadows from crawling.
    const Vec3 center = glm::round(toSun * _bounds.center / TexelWidth()) * TexelWidth();
    const Vec3 low = center - _bounds.radius * Vec3(1, 1, kCasterReach), high = center + _bounds.radius;
    return glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z, high.z) * glm::mat4_cast(toSun);
}

void ShadowMap::Draw(const ShadowVolume& volume, DrawList& casters, std::int32_t unit) {
    const FrameBuffer& buffer =
        FrameBuffer::Keep(_buffer, {volume.MapSize(), volume.MapSize(), GL_NONE, GL_DEPTH_COMPONENT16});
    buffer.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    _program.Use();
    glUniformMatrix4fv(_worldToClip, 1, GL_FALSE, &volume.WorldToClip()[0][0]);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 4);
    for (const DrawList::Batch& batch : casters.Prepare(DrawList::Order::GroundFirst)) casters.Draw(batch);
    glDisable(GL_POLYGON_OFFSET_FILL);

    buffer.BindDepth(unit);
    Gl::SetSampling(GL_LINEAR, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
}

}  // namespace Qwyn

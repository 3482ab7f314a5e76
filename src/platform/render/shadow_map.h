#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/draw_list.h"
#include "platform/render/frame_buffer.h"
#include "platform/render/frustum.h"
#include "platform/render/view.h"

namespace Qwyn {

/// The part of a view that has shadows, as the sun sees it.
class ShadowVolume {
public:
    ShadowVolume(const View& view, Quat sunRotation, float distance, std::int32_t mapSize);

    /// Whether something there could throw a shadow into view.
    bool TakesShadowFrom(const BoundingSphere& caster) const {
        return _sunsView.Touches(caster) && _receivers.TouchesSwept(caster, _lightDirection);
    }

    const Mat4& WorldToClip() const { return _worldToClip; }
    float Distance() const { return _distance; }
    std::int32_t MapSize() const { return _mapSize; }
    /// In the world.
    float TexelWidth() const { return 2 * _bounds.radius / _mapSize; }

private:
    Mat4 Project(Quat sunRotation) const;

    float _distance;
    std::int32_t _mapSize;
    Vec3 _lightDirection;
    BoundingSphere _bounds;
    Mat4 _worldToClip;
    Frustum _sunsView;
    Frustum _receivers;
};

/// The depth of the casters as the sun sees them.
class ShadowMap {
public:
    /// Draws the map, and binds it for comparing samplers to the texture unit.
    void Draw(const ShadowVolume& volume, DrawList& casters, std::int32_t unit);

private:
    Gl::Program _program{"shadow"};
    GLint _worldToClip = _program.Uniform("worldToClip");
    std::optional<FrameBuffer> _buffer;
};

}  // namespace Qwyn

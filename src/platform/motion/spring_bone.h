#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {

/// Lets its object swing about its own origin when its parent changes speed or turns, as if a weight hung on its tip.
/// It owns the object's local rotation while enabled, so it belongs on a child that only carries the looks.
class SpringBone final : public Component {
public:
    static void Describe(Fields<SpringBone>& fields);

private:
    void OnActivate() override;
    void OnFixedUpdate() override;
    void OnDeactivate() override;
    /// After whatever moves the parent.
    std::int32_t ExecutionOrder() const override { return 1000; }

    Vec3 _tip{0, 0, 0.5f};   ///< In the object's own axes, unscaled.
    float _frequency = 3;    ///< Swings a second.
    float _damping = 0.25f;  ///< 1 comes to rest without swinging.
    float _maxAngle = 35;

    Quat _restRotation;
    float _maxStray = 0;
    bool _hasAnchor = false;
    Vec3 _anchor;  ///< Where the tip would be at rest, in the world.
    Vec3 _anchorVelocity;
    Vec3 _stray;  ///< From the anchor to the tip.
    Vec3 _strayVelocity;
};

}  // namespace Qwyn

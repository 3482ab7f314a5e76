#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {

class Spline;

/// A viewpoint that a `CameraRig` can take. While it is enabled it moves its own object after its targets.
class VirtualCamera final : public Component {
public:
    static void Describe(Fields<VirtualCamera>& fields);
    /// The frame loop's entry.
    static void AdvanceAll();
    /// Of the enabled cameras, the one enabled last.
    static Ref<VirtualCamera> Live();

    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    /// Seconds that a rig takes to come over to this camera; 0 cuts.
    float BlendTime() const { return _blendTime; }
    /// What the picture is about: the object looked at, else the one followed.
    Ref<Transform> Subject() const { return _lookAt ? _lookAt : _follow; }

private:
    /// A point that trails a target.
    struct Trail {
        Vec3 target;
        Vec3 lag;  ///< In the heading frame.
    };

    void OnActivate() override;
    void OnDeactivate() override;

    void Advance();
    Vec3 PullToCurve(const Transform& target);
    Vec3 Chase(Trail& trail, Vec3 target, Quat heading) const;

    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vec3 _offset;      ///< From `_follow`, in the frame of its heading: level, with z the way it faces.
    Vec3 _lookOffset;  ///< From `_lookAt`, in the same frame.
    Vec3 _damping;     ///< Seconds of lag along each axis of that frame.
    float _turnDamping = 0;
    float _centring = 0;  ///< 1 ignores how far a target strays sideways from the `Spline` of its parent.
    float _fieldOfView = 60;
    float _blendTime = 0;

    bool _mustSnap = true;
    Vec3 _leaderPosition;
    float _leaderYaw = 0;
    float _turnLag = 0;
    Ref<Spline> _curve;
    float _curveDistance = 0;
    Trail _followTrail;
    Trail _lookTrail;
};

}  // namespace Qwyn

/*
 * Moves the enabled cameras after their targets, once in a call of AdvanceAll. Advance first finds
 * the leader's heading, smoothed by a turn lag, then the pull towards the curve, and last sets
 * position and view through Chase, which keeps a lag for each axis of that heading. A snap, set on
 * activation or by a sudden jump, clears the lags for one update.
 */
#include "platform/motion/virtual_camera.h"

#include <utility>

#include "platform/content/fields.h"
#include "platform/motion/spline.h"
#include "platform/runtime/roster.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

/// A target that goes further in one frame has been put elsewhere, and is followed at once.
constexpr float kSnapDistance = 5;

Roster<VirtualCamera> cameras;

/// The lag behind a target that went `way` further in this frame. It is exact for a target at constant speed, so uneven
/// frames do not shake the picture.
float Lag(float lag, float way, float damping) {
    if (damping <= 0) return 0;
    // No time has passed, so the whole way becomes lag and the trailing point stays where it was.
    if (Time::Delta() <= 0) return lag + way;
    // The lag at which a steady target settles: 10 units a second with a damping of 0.5 seconds
    // give 5.
    const float steady = way / Time::Delta() * damping;
    return steady + (lag - steady) * std::exp(-Time::Delta() / damping);
}

}  // namespace

void VirtualCamera::Describe(Fields<VirtualCamera>& fields) {
    fields.Add("follow", &VirtualCamera::_follow).Optional();
    fields.Add("lookAt", &VirtualCamera::_lookAt).Optional();
    fields.Add("offset", &VirtualCamera::_offset);
    fields.Add("lookOffset", &VirtualCamera::_lookOffset);
    fields.Add("damping", &VirtualCamera::_damping).Range(0, 60);
    fields.Add("turnDamping", &VirtualCamera::_turnDamping).Range(0, 60);
    fields.Add("centring", &VirtualCamera::_centring).Range(0, 1);
    fields.Add("fieldOfView", &VirtualCamera::_fieldOfView).Range(1, 170);
    fields.Add("blendTime", &VirtualCamera::_blendTime).Range(0, 60);
}

void VirtualCamera::AdvanceAll() {
    cameras.ForEach([](VirtualCamera& camera) { camera.Advance(); });
}

Ref<VirtualCamera> VirtualCamera::Live() { return cameras.Newest(); }

void VirtualCamera::OnActivate() {
    cameras.Add(*this);
    _mustSnap = true;
}

void VirtualCamera::OnDeactivate() { cameras.Remove(*this); }

void VirtualCamera::Advance() {
    const Ref<Transform> leader = _follow ? _follow : _lookAt;
    if (!leader) return;
    const Placement pose = leader->Drawn();
    // The exchange runs even when a snap is already due, so the stored position stays current.
    _mustSnap |= glm::distance(pose.position, std::exchange(_leaderPosition, pose.position)) > kSnapDistance;

    const Vec3 facing = pose.rotation * kForward;
    const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
    // Takes the short way round: from 179 to -179 degrees is a turn of 2, not -358.
    const float turn = std::remainder(yaw - std::exchange(_leaderYaw, yaw), 360.0f);
    _turnLag = _mustSnap ? 0 : Lag(_turnLag, turn, _turnDamping);
    const Quat heading = AngleAxis(yaw - _turnLag, kUp);

    const Vec3 pull = PullToCurve(*leader);
    if (_follow) Pose().SetPosition(Chase(_followTrail, pose.position + pull, heading) + heading * _offset);
    // Must come after the position is set, because the direction of view depends on it.
    if (_lookAt) Pose().LookAt(Chase(_lookTrail, _lookAt->Drawn().position + pull, heading) + heading * _lookOffset);
    // Cleared only after the lags and the curve projection have read it; without a leader the snap
    // stays due.
    _mustSnap = false;
}

Vec3 VirtualCamera::PullToCurve(const Transform& target) {
    const Ref<SceneObject> parent = target.Object().Parent();
    const Ref<Spline> spline = _centring > 0 && parent ? parent->Get<Spline>() : nullptr;
    if (!spline) return {};
    const Placement& space = parent->Pose().Drawn();
    const Vec3 point = space.Unapply(target.Drawn().position);
    const bool isOnNewCurve = std::exchange(_curve, spline) != spline;
    _curveDistance = _mustSnap || isOnNewCurve ? spline->Project(point) : spline->Project(point, _curveDistance);

    const CurveSample sample = spline->SampleAt(_curveDistance);
    const Vec3 right = sample.rotation * kRight;
    // Subtracting two points carried into the world leaves a vector free of the parent's position.
    return space.Apply(point - right * glm::dot(point - sample.location, right) * _centring) - space.Apply(point);
}

Vec3 VirtualCamera::Chase(Trail& trail, Vec3 target, Quat heading) const {
    const Vec3 way = glm::conjugate(heading) * (target - std::exchange(trail.target, target));
    for (int axis = 0; axis < 3; ++axis) {
        trail.lag[axis] = _mustSnap ? 0 : Lag(trail.lag[axis], way[axis], _damping[axis]);
    }
    return target - heading * trail.lag;
}

}  // namespace Qwyn

/*
 * Takes the live virtual camera's view apart into a pivot, an arm and an aim each frame, blends
 * that with an earlier view if need be, and puts it together again on the rig's own object. A
 * change of live camera starts a blend from the view last shown, even in the middle of another
 * blend. The first view after activation is taken without one.
 */
#include "platform/motion/camera_rig.h"

#include <utility>

#include "platform/content/fields.h"
#include "platform/motion/virtual_camera.h"
#include "platform/render/camera.h"
#include "platform/runtime/roster.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

Roster<CameraRig> rigs;

}  // namespace

CameraRig::Shot CameraRig::Shot::Of(const VirtualCamera& camera) {
    const Placement& eye = camera.Pose().Drawn();
    Shot shot{.subject = camera.Subject(), .fieldOfView = camera.FieldOfView()};
    shot.pivot = shot.subjectPosition = shot.subject ? shot.subject->Drawn().position : eye.position;
    shot.distance = glm::distance(eye.position, shot.pivot);
    // At distance 0 there is no arm to measure, so the eye's own direction stands in. An arm of
    // (0, -5, 5) gives yaw 0 and pitch 45.
    const Vec3 arm = shot.distance > 0 ? shot.pivot - eye.position : eye.rotation * kForward;
    shot.yaw = glm::degrees(std::atan2(arm.x, arm.z));
    shot.pitch = glm::degrees(std::atan2(-arm.y, std::hypot(arm.x, arm.z)));
    shot.aim = glm::conjugate(shot.Arm()) * eye.rotation;
    return shot;
}

CameraRig::Shot CameraRig::Shot::Towards(const Shot& other, float t) const {
    // The subject and its position come from `other`; a blend that is interrupted thus goes on to
    // follow the subject of the camera it was heading for.
    Shot shot = other;
    shot.pivot = Lerp(pivot, other.pivot, t);
    shot.yaw = Lerp(yaw, other.yaw, t);
    shot.pitch = Lerp(pitch, other.pitch, t);
    shot.distance = Lerp(distance, other.distance, t);
    shot.aim = glm::slerp(aim, other.aim, t);
    shot.fieldOfView = Lerp(fieldOfView, other.fieldOfView, t);
    return shot;
}

void CameraRig::Shot::FollowSubject() {
    if (!subject) return;
    const Vec3 position = subject->Drawn().position;
    pivot += position - std::exchange(subjectPosition, position);
}

void CameraRig::Describe(Fields<CameraRig>& fields) { fields.NeedsOnObject({Holding<Camera>()}); }

void CameraRig::AdvanceAll() {
    rigs.ForEach([](CameraRig& rig) { rig.Advance(); });
}

void CameraRig::OnActivate() {
    _camera = Object().Require<Camera>();
    _shown.reset();
    _blendFrom.reset();
    rigs.Add(*this);
}

void CameraRig::OnDeactivate() { rigs.Remove(*this); }

void CameraRig::Advance() {
    const Ref<VirtualCamera> live = VirtualCamera::Live();
    if (!live || !_camera) return;
    if (std::exchange(_live, live) != live && _shown) {
        _blendFrom = _shown;
        _blendElapsed = 0;
        _goalYaw = _shown->yaw;
    }
    _blendElapsed += Time::Delta();
    // A blend time of 0 ends the blend here, which also keeps the division below from dividing by
    // zero.
    if (_blendElapsed >= live->BlendTime()) _blendFrom.reset();

    Shot shot = Shot::Of(*live);
    // From a `_goalYaw` of 170, a yaw of -170 is counted as 190, so the plain `Lerp` in `Towards`
    // turns 20 degrees and not 340.
    if (_blendFrom) {
        // Counted on from the last frame, so that an arc near half a turn keeps to the side on which it began.
        shot.yaw = _goalYaw += std::remainder(shot.yaw - _goalYaw, 360.0f);
        _blendFrom->FollowSubject();
        shot = _blendFrom->Towards(shot, SmoothStep(0, 1, _blendElapsed / live->BlendTime()));
    }
    _shown = shot;
    Pose().SetPosition(shot.pivot - shot.Arm() * kForward * shot.distance);
    Pose().SetRotation(shot.Arm() * shot.aim);
    _camera->fieldOfView = shot.fieldOfView;
}

}  // namespace Qwyn

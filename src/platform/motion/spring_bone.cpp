/*
 * Swings an object about its origin like a damped spring, one fixed step at a time. Activation
 * stores the rest rotation. Each step then works out where the tip would be at rest, lets changes
 * in that point's speed push a world-space offset, and turns the object so that its tip follows
 * the offset. Deactivation puts the rest rotation back.
 */
#include "platform/motion/spring_bone.h"

#include <utility>

#include "platform/content/fields.h"
#include "platform/runtime/time.h"

namespace Qwyn {

void SpringBone::Describe(Fields<SpringBone>& fields) {
    fields.Add("tip", &SpringBone::_tip).Range(-1000, 1000);
    fields.Add("frequency", &SpringBone::_frequency).Range(0, 25);
    fields.Add("damping", &SpringBone::_damping).Range(0, 10);
    fields.Add("maxAngle", &SpringBone::_maxAngle).Range(0, 80);
}

void SpringBone::OnActivate() {
    _restRotation = Pose().LocalRotation();
    // The largest offset across the bone: a tip 0.5 long and 35 degrees give about 0.35. A zero
    // tip or angle gives 0, and OnFixedUpdate then leaves the object alone.
    _maxStray = glm::length(_tip) * std::tan(glm::radians(_maxAngle));
    _hasAnchor = false;
    _anchorVelocity = _stray = _strayVelocity = {};
}

void SpringBone::OnFixedUpdate() {
    constexpr float kStep = Time::kFixedStep;
    const Ref<SceneObject> parent = Object().Parent();
    if (!parent || _maxStray <= 0) return;
    const Placement& space = parent->Pose().World();
    const Quat rest = space.rotation * _restRotation;
    const Vec3 anchor = space.Apply(Pose().LocalPosition()) + rest * _tip;
    const Vec3 velocity = std::exchange(_hasAnchor, true) ? (anchor - _anchor) / kStep : Vec3();
    _anchor = anchor;

    // Only a change of speed stirs it, so it does not lean in a steady run. The step is implicit, and so always stable.
    _strayVelocity -= velocity - std::exchange(_anchorVelocity, velocity);
    const float rate = 2 * kPi * _frequency;
    _strayVelocity = (_strayVelocity - _stray * (rate * rate * kStep)) /
                     (1 + 2 * _damping * rate * kStep + rate * rate * kStep * kStep / 2);
    _stray += _strayVelocity * kStep;
    if (const float stray = glm::length(_stray); stray > _maxStray) {
        _stray *= _maxStray / stray;
        _strayVelocity = {};
    }

    // The part along the bone would only stretch it.
    const Vec3 along = Normalized(_tip);
    const Vec3 local = glm::conjugate(rest) * _stray;
    const Vec3 swung = Normalized(_tip + local - along * glm::dot(local, along));
    // The shortest turn from `along` to `swung`. What is left of the offset is sideways, so the
    // two cannot point opposite ways and the quaternion cannot be zero.
    Pose().SetLocalRotation(_restRotation * glm::normalize(Quat(1 + glm::dot(along, swung), glm::cross(along, swung))));
}

void SpringBone::OnDeactivate() { Pose().SetLocalRotation(_restRotation); }

}  // namespace Qwyn

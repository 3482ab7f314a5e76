/*
 * Keeps an object's local placement and derives two cached ones from it and its parents: the world
 * placement and the one to draw. Each setter goes through `Change`, which notes where the object
 * stood before the running fixed step and marks the caches of the object and its children stale.
 * Nothing is recomputed then; `World` and `Drawn` rebuild their cache when they are next read,
 * parents first.
 */
#include "platform/runtime/transform.h"

#include "platform/runtime/scene_object.h"
#include "platform/runtime/time.h"

namespace Qwyn {

void Transform::SetPosition(Vec3 position) { SetLocalPosition(ParentWorld().Unapply(position)); }

void Transform::SetRotation(Quat rotation) {
    // The conjugate undoes the parent's turn only while that is a unit quaternion, so every
    // rotation set here is normalized.
    SetLocalRotation(glm::normalize(glm::conjugate(ParentWorld().rotation) * rotation));
}

void Transform::Rotate(Vec3 eulerDegrees) { SetLocalRotation(glm::normalize(_local.rotation * Euler(eulerDegrees))); }

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    const Placement before = World();
    // An object that stands on the point only turns, and its local position is spared a needless
    // trip through the parent's inverse.
    if (before.position != point) SetPosition(point + turn * (before.position - point));
    SetRotation(turn * before.rotation);
}

void Transform::LookAt(Vec3 point, Vec3 up) {
    const Vec3 direction = Normalized(point - Position());
    if (direction != Vec3()) SetRotation(LookRotation(direction, up));
}

const Placement& Transform::Drawn() const {
    // A blended result holds only for the step and blend factor it was made with; an unblended one
    // holds until a change marks it stale.
    const bool isCurrent =
        !_drawnIsStale &&
        (!_drawnIsBlended || (_drawnAtStep == Time::FixedStepCount() && _drawnAtBlend == Time::StepBlend()));
    if (isCurrent) return _drawn;

    const Transform* parent = ParentPose();
    const Placement local = MovedInLastStep() ? Blend(_localBeforeStep, _local, Time::StepBlend()) : _local;
    _drawn = parent ? parent->Drawn().Apply(local) : local;
    // A child that did not move itself must still follow a blended parent. The parent's flag is up
    // to date here because its `Drawn` has just run.
    _drawnIsBlended = MovedInLastStep() || (parent && parent->_drawnIsBlended);
    _drawnAtStep = Time::FixedStepCount();
    _drawnAtBlend = Time::StepBlend();
    _drawnIsStale = false;
    return _drawn;
}

Vec3 Transform::StepVelocity() const { return (Position() - WorldBeforeStep().position) / Time::kFixedStep; }

const Transform* Transform::ParentPose() const { return _object._parent ? &_object._parent->_transform : nullptr; }

Placement Transform::ParentWorld() const { return ParentPose() ? ParentPose()->World() : Placement(); }

Placement Transform::WorldBeforeStep() const {
    const Placement& local = MovedInLastStep() ? _localBeforeStep : _local;
    return ParentPose() ? ParentPose()->WorldBeforeStep().Apply(local) : local;
}

bool Transform::MovedInLastStep() const { return _movedInStep == Time::FixedStepCount(); }

Placement& Transform::Change() {
    if (!Time::InFixedStep() || !_object.ActiveInHierarchy()) {
        // Forgetting the step makes `Drawn` use the new placement at once instead of sliding
        // towards it.
        _movedInStep = kNever;
    } else if (!MovedInLastStep()) {
        _movedInStep = Time::FixedStepCount();
        // Only the first change in a step saves the start, and it does so before the caller writes
        // through the returned reference. Later changes in the same step leave it alone.
        _localBeforeStep = _local;
    }
    Invalidate();
    return _local;
}

void Transform::Restore(const Placement& world, const Placement& worldBeforeStep) {
    SetLocal(ParentWorld().Unapply(world));
    if (MovedInLastStep()) _localBeforeStep = ParentPose()->WorldBeforeStep().Unapply(worldBeforeStep);
}

void Transform::Invalidate() {
    // A transform is refreshed only after its parents, so all that lies below a stale one is stale already.
    if (_worldIsStale && _drawnIsStale) return;
    _worldIsStale = true;
    _drawnIsStale = true;
    for (const auto& child : _object.Children()) child->Pose().Invalidate();
}

void Transform::RefreshWorld() const {
    _world = ParentPose() ? ParentPose()->World().Apply(_local) : _local;
    _worldIsStale = false;
    // Counts refreshes, not changes: three changes between two reads add 1. `Version` therefore
    // reads `World` first.
    ++_version;
}

}  // namespace Qwyn

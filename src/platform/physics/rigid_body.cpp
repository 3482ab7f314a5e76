/*
 * Links the transforms of dynamic objects to bodies in the simulation. SimulateAll prepares each
 * body, runs one shared step and copies the results back. The velocity is kept here between steps
 * and handed over anew each time, so a body can be thrown away and rebuilt without losing its
 * flight. Kinematic bodies stay out of the roster and so out of all this.
 */
#include "platform/physics/rigid_body.h"

#include "platform/content/fields.h"
#include "platform/physics/collider.h"
#include "platform/physics/simulation.h"
#include "platform/runtime/random.h"
#include "platform/runtime/roster.h"

namespace Qwyn {
namespace {

Roster<RigidBody> dynamicBodies;

Vec3 RandomSpin(float degrees) {
    const float most = glm::radians(degrees);
    return {Random::Range(-most, most), Random::Range(-most, most), Random::Range(-most, most)};
}

}  // namespace

void RigidBody::Describe(Fields<RigidBody>& fields) {
    fields.Add("mass", &RigidBody::_mass).Range(0.001, 1e6);
    fields.Add("drag", &RigidBody::_drag).Range(0, 1);
    fields.Add("tumble", &RigidBody::_tumble).Range(0, 3600);
    fields.Add("carry", &RigidBody::_carry).Range(0, 1);
    fields.Add("useGravity", &RigidBody::_useGravity);
    fields.Add("isKinematic", &RigidBody::_isKinematic);
}

void RigidBody::SimulateAll() {
    // Without dynamic bodies the simulation is not stepped at all.
    if (dynamicBodies.Size() == 0) return;
    // All bodies must be in place before the shared step, and results exist only after it, hence
    // the separate passes.
    dynamicBodies.ForEach([](RigidBody& body) { body.BeforeStep(); });
    Simulation::Step();
    dynamicBodies.ForEach([](RigidBody& body) { body.AfterStep(); });
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() = default;

void RigidBody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == _isKinematic) return;
    _isKinematic = isKinematic;
    OnDeactivate();
    if (IsActive()) OnActivate();
    // Must come after OnDeactivate, which sets the velocity to zero.
    if (!isKinematic) _velocity = Pose().StepVelocity() * _carry;
}

void RigidBody::AddImpulse(Vec3 impulse) {
    if (!_isKinematic) _velocity += impulse / _mass;
}

void RigidBody::OnCreate() {
    // Solid colliders enabled before the body was created may have become obstacles.
    for (const auto& component : Object().Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->NoticeBody();
    }
}

void RigidBody::OnActivate() {
    if (!_isKinematic) dynamicBodies.Add(*this);
}

void RigidBody::OnDeactivate() {
    dynamicBodies.Remove(*this);
    _body.reset();
    _velocity = {};
}

void RigidBody::BeforeStep() {
    if (!_body) _collider = SolidCollider();
    const bool isSolid = _collider && _collider->IsActive();
    // Only a change of the local placement counts as being put elsewhere: a parent does not carry a body in flight.
    const Placement& local = Pose().Local();
    // An exact comparison works because `_localAfterStep` is read back from the transform once
    // AfterStep has written to it.
    const bool wasPlaced = local.position != _localAfterStep.position || local.rotation != _localAfterStep.rotation;
    if (!_body || wasPlaced || isSolid != _body->IsSolid()) {
        const Placement& world = Pose().World();
        const Volume volume = _collider ? _collider->WorldVolume() : Volume{world.position, world.rotation};
        // The volume's centre can lie off the object's position. Kept in the body's frame, this
        // offset turns with the body, and AfterStep uses it to find the object again.
        _origin = glm::conjugate(world.rotation) * (world.position - volume.center);
        // A rebuilt body keeps its spin, and only the first one gets a random spin.
        _body = std::make_unique<DynamicBody>(volume, isSolid, _body ? _body->Spin() : RandomSpin(_tumble));
    }
    _body->Drive(_velocity, _useGravity, _drag);
}

void RigidBody::AfterStep() {
    const Placement where = _body->Where();
    _velocity = _body->Velocity();
    Pose().SetPosition(where.Apply(_origin));
    Pose().SetRotation(where.rotation);
    _localAfterStep = Pose().Local();
}

Ref<Collider> RigidBody::SolidCollider() const {
    for (const auto& component : Object().Components()) {
        auto* const collider = dynamic_cast<Collider*>(component.get());
        if (collider && !collider->IsTrigger()) return collider;
    }
    return {};
}

}  // namespace Qwyn

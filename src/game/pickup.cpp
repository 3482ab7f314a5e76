/*
 * Takes a pickup from its catch to its end. Init ties it to a tornado and a ring, SetRadius and
 * SetYPositions set up the orbit, and each fixed step eases it towards a moving point on that
 * orbit. The trap calls all end in RemoveList, which gives up the ring, hands the pickup to
 * physics and schedules its destruction.
 */
#include "game/pickup.h"

#include <utility>

#include "game/tornado.h"
#include "platform/content/fields.h"
#include "platform/motion/spring_bone.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

using namespace Qwyn;

namespace {

constexpr float kPushImpulse = 10;
constexpr float kLowestHeight = -3;
constexpr float kSpiralSlowness = 3;  ///< How much more lazily a pickup follows its orbit while that still shrinks.

float RandomPhase() { return Random::Range(0, 360); }

}  // namespace

void KvMove::Describe(Fields<KvMove>& fields) {
    fields.Add("_countDollar", &KvMove::_countDollar).Range(0, 1e9);  // A trap takes it back, so it is no loss.
    // Each fixed step closes at most the whole gap to the orbit; a pickup that could not close it would never arrive.
    fields.Add("_speed", &KvMove::_speed).Range(0.01, 1 / Time::kFixedStep);
    fields.Add("_speedUpdateRadius", &KvMove::_speedUpdateRadius).Range(0.01, 1000);
    fields.Add("_humanAnimator", &KvMove::_humanAnimator);
    fields.NeedsOnObject({Holding<RigidBody>(), Holding<BoxCollider>()});
    fields.NeededWithTag(kTag);
}

void KvMove::Init(KvTornado& tornado, std::shared_ptr<CircleTornado> ring) {
    _tornado = tornado;
    _circleTornado = std::move(ring);
    _humanAnimator->SetEnabled(true);
    // Drawn once per catch and applied in each fixed step, so every pickup spins at its own steady
    // rate.
    _rndRotation = Euler({0, Random::Range(0, 25), Random::Range(0, 5)});
}

void KvMove::SetYPositions(float y) {
    _isCircle = true;
    _yPositions = y;
    _angle = RandomPhase();
}

// Only a `distance` above `radius` shrinks; a smaller one stays the radius of the orbit.
void KvMove::SetRadius(float radius, float distance) {
    _currentRadius = distance;
    _radius = radius;
}

void KvMove::SetRandomPositions() {
    _angle += RandomPhase();
    Pose().SetLocalPosition(PointOnOrbit(_radius));
}

void KvMove::Remove() {
    // RemoveList empties the ring, so a second trap that hits the same pickup does nothing.
    if (_circleTornado) RemoveList();
}

void KvMove::RemoveAbyss() {
    if (!_circleTornado) return;
    _collider->SetEnabled(false);
    RemoveList();
}

void KvMove::Remove(Vec3 velocity) {
    if (!_circleTornado) return;
    // Fall runs inside this call and makes the body dynamic again, which must happen before the
    // impulse.
    RemoveAbyss();
    _rb->AddImpulse(velocity * kPushImpulse);
}

// Unlike the trap calls, this leaves the ring as it is and takes no value back.
void KvMove::AddForce(Vec3 impulse) {
    Fall();
    _rb->AddImpulse(impulse);
}

void KvMove::OnCreate() {
    _rb = Object().Get<RigidBody>();
    _collider = Object().Get<BoxCollider>();
}

void KvMove::OnFixedUpdate() {
    if (!_isCircle) return;
    _angle += Time::kFixedStep;
    const Vec3 target = PointOnOrbit(_currentRadius);
    float eagerness = _speed;
    if (_currentRadius > _radius) {
        _currentRadius -= Time::SmoothDelta() * _speedUpdateRadius;
        // A speed of 6 follows like 2 until the spiral has closed.
        eagerness /= kSpiralSlowness;
    }

    Transform& pose = Pose();
    pose.SetLocalPosition(Lerp(pose.LocalPosition(), target, Time::kFixedStep * eagerness));
    // Repeated products drift away from unit length, so the result is normalized each time.
    if (_isRandomRotation) pose.SetLocalRotation(glm::normalize(pose.LocalRotation() * _rndRotation));
}

void KvMove::RemoveList() {
    // The exchange empties the member before RemoveMoney runs, while the temporary keeps the ring
    // alive until the call returns. Callers must have checked that there is a ring.
    _tornado->RemoveMoney(*this, *std::exchange(_circleTornado, {}));
    Fall();
    Object().SetParent({});
    Object().SetTag("Untagged");
    Destroy(Object(), kLooseTime);
}

void KvMove::Fall() {
    _rb->SetUseGravity(true);
    _rb->SetIsKinematic(false);
    _isCircle = false;
}

Vec3 KvMove::PointOnOrbit(float radius) const {
    // The angle grows by 1 a second, so a speed of 2 makes a full turn in about 3.14 seconds.
    const float phase = _angle * _speed;
    return {std::cos(phase) * radius, _yPositions, std::sin(phase) * radius};
}

void PjObjectMoney::OnUpdate() {
    if (Pose().Position().y < kLowestHeight) Object().SetActive(false);
}

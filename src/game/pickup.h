#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/runtime/component.h"

namespace Qwyn {
class BoxCollider;
class RigidBody;
class SpringBone;
}  // namespace Qwyn

class CircleTornado;
class KvTornado;

/// A piece of money. It lies on the track until the tornado catches it, and orbits a ring until a trap knocks it out
/// or the run ends. Its object also has a rigid body, a box collider and the tag "Money".
class KvMove : public Qwyn::Component {
public:
    static constexpr std::string_view kTag = "Money";
    /// Seconds that a pickup lives on once it has left the tornado.
    static constexpr float kLooseTime = 2;

    static void Describe(Qwyn::Fields<KvMove>& fields);

    std::int32_t GetCountDollar() const { return _countDollar; }
    Qwyn::Ref<Qwyn::RigidBody> GetRigidBode() const { return _rb; }
    bool IsRandomRotation() const { return _isRandomRotation; }
    void SetIsRandomRotation(bool spins) { _isRandomRotation = spins; }

    /// Joins a ring of the tornado.
    void Init(KvTornado& tornado, std::shared_ptr<CircleTornado> ring);
    bool WasCaught() const { return static_cast<bool>(_tornado); }
    /// The tornado no longer holds it, so no trap can take its value back.
    void Release() { _circleTornado.reset(); }

    /// Starts the orbit at this height above the ring's centre, at a random phase.
    void SetYPositions(float y);
    /// The orbit spirals in from `distance` to `radius`.
    void SetRadius(float radius, float distance);
    /// Jumps to a random place on the ring.
    void SetRandomPositions();

    // What traps do. Each acts only on a pickup that the tornado holds, and takes its value back.
    void Remove();
    /// Falls through the level.
    void RemoveAbyss();
    /// Is thrown along `velocity`, and through whatever lies in the way.
    void Remove(Qwyn::Vec3 velocity);

    /// Ends the orbit and throws the pickup.
    void AddForce(Qwyn::Vec3 impulse);

private:
    void OnCreate() override;
    void OnFixedUpdate() override;

    void RemoveList();
    void Fall();
    Qwyn::Vec3 PointOnOrbit(float radius) const;

    std::int32_t _countDollar = 0;
    float _angle = 0;  ///< Radians once multiplied by `_speed`.
    float _radius = 0;
    bool _isCircle = false;
    bool _isRandomRotation = true;
    float _speed = 1;
    float _speedUpdateRadius = 1;
    Qwyn::Ref<Qwyn::SpringBone> _humanAnimator;
    float _currentRadius = 0;
    float _yPositions = 0;
    Qwyn::Ref<KvTornado> _tornado;
    Qwyn::Ref<Qwyn::RigidBody> _rb;
    Qwyn::Ref<Qwyn::BoxCollider> _collider;
    std::shared_ptr<CircleTornado> _circleTornado;  ///< Set while the tornado holds it.
    Qwyn::Quat _rndRotation;                        ///< The spin of one fixed step.
};

/// Switches off a pickup that has fallen below the level.
class PjObjectMoney : public Qwyn::Component {
private:
    void OnUpdate() override;
};

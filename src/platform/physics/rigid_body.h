#pragma once

#include <memory>

#include "platform/runtime/component.h"

namespace Qwyn {

class Collider;
class DynamicBody;

/// Makes the solid collider of its object a visitor of triggers. A kinematic body is moved through its transform and
/// costs the simulation nothing. A dynamic one flies through the world, whatever its parent does, and lands on
/// obstacles; without an enabled collider it falls through them.
class RigidBody final : public Component {
public:
    static void Describe(Fields<RigidBody>& fields);
    /// The frame loop's entry: one fixed step of all dynamic bodies.
    static void SimulateAll();

    RigidBody();
    ~RigidBody() override;

    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    /// A body that turns dynamic starts from rest, unless it has a `carry`.
    void SetIsKinematic(bool isKinematic);

    /// Changes the velocity by a world vector over the mass. A kinematic body ignores it.
    void AddImpulse(Vec3 impulse);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void BeforeStep();
    void AfterStep();
    /// The first of them gives the body its shape.
    Ref<Collider> SolidCollider() const;

    float _mass = 1;
    float _drag = 0;      ///< The share of its speed that it loses to the air in a second.
    float _tumble = 360;  ///< Greatest random spin about each axis on turning dynamic, in degrees a second.
    float _carry = 0;     ///< The share of its speed as a kinematic body that it keeps on turning dynamic.
    bool _useGravity = true;
    bool _isKinematic = false;

    Vec3 _velocity;
    Ref<Collider> _collider;
    Vec3 _origin;  ///< The object's position, seen from the centre of the body.
    Placement _localAfterStep;
    std::unique_ptr<DynamicBody> _body;
};

}  // namespace Qwyn

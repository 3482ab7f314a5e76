/*
 * Gives objects their shapes and sorts them by role on activation. Triggers and visitors are
 * handed to Triggers, while the other solid colliders build an Obstacle that asks for the world
 * volume whenever it is rebuilt. WorldVolume places the centre and leaves the sizes to the Shape
 * of the derived class.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/content/fields.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/simulation.h"
#include "platform/physics/triggers.h"

namespace Qwyn {
namespace {

constexpr double kLargest = 10'000;

}  // namespace

void Collider::Describe(Fields<Collider>& fields) {
    fields.Add("center", &Collider::_center).Range(-kLargest, kLargest);
    fields.Add("isTrigger", &Collider::_isTrigger);
}

Collider::Collider() = default;

Collider::~Collider() = default;

Volume Collider::WorldVolume() const {
    const Placement& world = Pose().World();
    Volume volume{world.Apply(_center), world.rotation};
    // A mirrored axis has a negative scale, which must not make a size negative.
    Shape(volume, glm::abs(world.scale));
    return volume;
}

bool Collider::IsVisitor() const { return static_cast<bool>(Object().Get<RigidBody>()); }

void Collider::OnActivate() {
    if (_isTrigger || IsVisitor()) return Triggers::Add(*this);
    _obstacle = std::make_unique<Obstacle>(Pose(), [this] { return std::vector{WorldVolume()}; });
}

void Collider::OnDeactivate() {
    Triggers::Remove(*this);
    _obstacle.reset();
}

void Collider::NoticeBody() {
    // Triggers, visitors and disabled colliders hold no obstacle, so there is nothing to convert.
    if (!_obstacle) return;
    _obstacle.reset();
    Triggers::Add(*this);
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("size", &BoxCollider::_size).Range(0, kLargest);
}

void BoxCollider::Shape(Volume& volume, Vec3 scale) const { volume.halfSize = _size * scale / 2.0f; }

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("radius", &SphereCollider::_radius).Range(0, kLargest);
}

void SphereCollider::Shape(Volume& volume, Vec3 scale) const {
    volume.radius = _radius * std::max({scale.x, scale.y, scale.z});
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("radius", &CapsuleCollider::_radius).Range(0, kLargest);
    fields.Add("height", &CapsuleCollider::_height).Range(0, kLargest);
}

void CapsuleCollider::Shape(Volume& volume, Vec3 scale) const {
    volume.radius = _radius * std::max(scale.x, scale.z);
    // Half of the straight part between the caps: height 2 and radius 0.5 give 0.5. A height below
    // twice the radius gives 0, which leaves a sphere.
    volume.halfSize.y = std::max(_height * scale.y / 2 - volume.radius, 0.0f);
}

}  // namespace Qwyn

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/physics/volume.h"
#include "platform/runtime/component.h"

namespace Qwyn {

class Obstacle;

/// The shape of an object, which follows its world pose and scale. While enabled it is one of three things:
/// - a trigger, which reports the visitors that enter it and stops nothing;
/// - a visitor, when it is solid and its object has a `RigidBody`, or when it is a `CharacterMover`;
/// - an obstacle, when it is solid and has no body. It stops dynamic bodies and character movers.
///
/// No other pairs meet: visitors pass through each other, and so do triggers.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& fields);

    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    Volume WorldVolume() const;

protected:
    /// Sets the half size and the radius for a world scale without negative axes.
    virtual void Shape(Volume& volume, Vec3 scale) const = 0;
    virtual bool IsVisitor() const;

private:
    friend class RigidBody;
    friend class Triggers;

    void OnActivate() override;
    void OnDeactivate() override;

    /// Makes a visitor of an obstacle whose object has been given a body.
    void NoticeBody();

    Vec3 _center;
    bool _isTrigger = false;

    std::unique_ptr<Obstacle> _obstacle;

    // What `Triggers` saw in the last step.
    std::uint64_t _serial = 0;  ///< New with each activation; 0 while it is not watched.
    std::optional<std::uint32_t> _seenVersion;
    bool _hasMoved = false;
    float _reach = 0;
    Volume _volume;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

private:
    void Shape(Volume& volume, Vec3 scale) const override;

    Vec3 _size{1};
};

/// Grows with the largest axis of the scale.
class SphereCollider final : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);

private:
    void Shape(Volume& volume, Vec3 scale) const override;

    float _radius = 0.5f;
};

/// Stands along y.
class CapsuleCollider : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

private:
    void Shape(Volume& volume, Vec3 scale) const override;

    float _radius = 0.5f;
    float _height = 2;  ///< Both caps included.
};

}  // namespace Qwyn

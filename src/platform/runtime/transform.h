#pragma once

#include <cstdint>

#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"

namespace Qwyn {

class SceneObject;

/// Where an object is. Names without "Local" are in world space.
class Transform final : public EngineObject {
public:
    explicit Transform(SceneObject& object) : _object(object) {}

    SceneObject& Object() const { return _object; }

    const Placement& Local() const { return _local; }
    Vec3 LocalPosition() const { return _local.position; }
    Quat LocalRotation() const { return _local.rotation; }
    Vec3 LocalScale() const { return _local.scale; }
    void SetLocal(const Placement& local) { Change() = local; }
    void SetLocalPosition(Vec3 position) { Change().position = position; }
    void SetLocalRotation(Quat rotation) { Change().rotation = rotation; }
    void SetLocalScale(Vec3 scale) { Change().scale = scale; }

    const Placement& World() const {
        if (_worldIsStale) RefreshWorld();
        return _world;
    }
    Vec3 Position() const { return World().position; }
    Quat Rotation() const { return World().rotation; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);

    /// Turns about the object's own axes.
    void Rotate(Vec3 eulerDegrees);
    /// Turns about a world axis through a world point: the position circles it and the rotation turns along.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Points the forward axis at `point`; does nothing when the object stands there.
    void LookAt(Vec3 point, Vec3 up = kUp);

    /// The world placement to draw. What was moved inside the last fixed step is blended between its last two steps;
    /// a change made outside a fixed step shows at once.
    const Placement& Drawn() const;

    /// How fast the last fixed step has moved it through the world, in units a second.
    Vec3 StepVelocity() const;

    /// Differs from its earlier value whenever `World` may have changed in between.
    std::uint32_t Version() const {
        World();
        return _version;
    }

private:
    friend class SceneObject;

    static constexpr std::int64_t kNever = -1;

    const Transform* ParentPose() const;
    Placement ParentWorld() const;
    Placement WorldBeforeStep() const;
    bool MovedInLastStep() const;
    Placement& Change();
    /// Takes up again, under a new parent, the world placements that it had now and before the last fixed step.
    void Restore(const Placement& world, const Placement& worldBeforeStep);
    void Invalidate();
    void RefreshWorld() const;

    SceneObject& _object;
    Placement _local;
    mutable Placement _world;
    mutable bool _worldIsStale = true;
    mutable bool _drawnIsStale = true;
    mutable bool _drawnIsBlended = false;
    mutable std::uint32_t _version = 0;
    std::int64_t _movedInStep = kNever;
    Placement _localBeforeStep;
    mutable Placement _drawn;
    mutable float _drawnAtBlend = 0;
    mutable std::int64_t _drawnAtStep = kNever;
};

}  // namespace Qwyn

#pragma once

#include "platform/physics/collider.h"

namespace Qwyn {

/// The capsule of a walking figure. Triggers notice it however it is moved; it has no weight and pushes nothing.
class CharacterMover final : public CapsuleCollider {
public:
    static void Describe(Fields<CharacterMover>& fields);

    /// Moves the object by a world vector, sliding along the obstacles in its way. Does nothing while disabled.
    void Move(Vec3 motion);

private:
    bool IsVisitor() const override { return true; }
};

}  // namespace Qwyn

#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {

/// Circles its object around a target, about the world's up axis. It aims at the target once, when it starts.
class QwynMoveByOrbit : public Component {
public:
    static void Describe(Fields<QwynMoveByOrbit>& fields);

    Ref<Transform> target;
    float speedMod = 10;  ///< Degrees a second.

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Spins its object in place about the world's x, y and z axes, in that order.
class QwynTransformRotate : public Component {
public:
    static void Describe(Fields<QwynTransformRotate>& fields);

    void OnEditFrame() override { OnUpdate(); }

    Vec3 eulerAnglesSpeed;  ///< Degrees a second.

private:
    void OnUpdate() override;
};

}  // namespace Qwyn

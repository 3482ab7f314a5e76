#pragma once

#include "platform/runtime/component.h"

/// A prop that keeps turning towards a target, which jitters about in front of it while it is aiming.
class PjPistolRandom : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<PjPistolRandom>& fields);

    /// Shows the target and sets it jittering.
    void StartIEnumerator();
    void StopIEnumerator();

private:
    void OnUpdate() override;

    Qwyn::Routine Jitter();

    Qwyn::Ref<Qwyn::Transform> target;
    Qwyn::Vec3 _posTarget;  ///< The local position that the target drifts to.
};

#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {
class Animator;
class Camera;
}  // namespace Qwyn

/// Keeps its screen element over an object of the world.
class DxTartgetUiMove : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<DxTartgetUiMove>& fields);

private:
    void OnStart() override;
    void OnFixedUpdate() override;

    Qwyn::Ref<Qwyn::Transform> _target;
    float _offsetY = 2;  ///< World units above the target.
    Qwyn::Ref<Qwyn::Camera> _main;
};

/// Resets the animation of its screen element when that hides.
class DxWellUiController : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<DxWellUiController>& fields);

private:
    void OnCreate() override;
    void OnDeactivate() override;

    Qwyn::Ref<Qwyn::Animator> _animator;
};

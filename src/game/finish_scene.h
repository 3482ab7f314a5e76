#pragma once

#include <vector>

#include "platform/runtime/component.h"

namespace Qwyn {
class Animator;
}

/// One of the crowd at the finish. It wears one of its looks, chosen in its first frame.
class DxActor : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<DxActor>& fields);

    void SetRandomModel();
    void SetStateDance(bool dances);

private:
    void OnCreate() override;
    void OnStart() override { SetRandomModel(); }

    Qwyn::Ref<Qwyn::Animator> _animator;
    std::vector<Qwyn::Ref<Qwyn::SceneObject>> _models;
};

/// The crowd of a level, which dances at the win.
class DxFinalScene : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<DxFinalScene>& fields);

    void SetState(bool dances);

private:
    std::vector<Qwyn::Ref<DxActor>> _actors;
};

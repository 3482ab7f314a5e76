#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {
class CharacterMover;
}

/// Walks the character mover of its object over the ground by the keyboard's axes, for test scenes.
class KvTorandoController : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<KvTorandoController>& fields);

    Qwyn::Vec3 PlayerPositions() const { return Pose().Position(); }
    void SetPlayerPositions(Qwyn::Vec3 position) { Pose().SetPosition(position); }

private:
    void OnCreate() override;
    void OnFixedUpdate() override;

    float _speed = 1;
    Qwyn::Ref<Qwyn::CharacterMover> _controller;
};

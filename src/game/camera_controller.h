#pragma once

#include "game/game_state.h"
#include "platform/runtime/component.h"

namespace Qwyn {
class VirtualCamera;
}

/// Hands the picture to the cut-scene camera at the end zone, and back to the game's camera in the next lobby.
class PjCameraController : public Qwyn::Component {
public:
    static constexpr bool kOnePerScene = true;  ///< Two would hand the one picture back and forth.
    static void Describe(Qwyn::Fields<PjCameraController>& fields);

    /// Switches inside this call. A failure is logged and does not reach the caller.
    void SetState(GameState state) { StartRoutine(Switch(state)); }

private:
    void OnStart() override;

    Qwyn::Routine Switch(GameState state);

    Qwyn::Ref<Qwyn::VirtualCamera> cameraGame;
    Qwyn::Ref<Qwyn::VirtualCamera> cameraCatScene;
    Qwyn::Vec3 _stPosCameraStart;
};

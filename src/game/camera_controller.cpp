#include "game/camera_controller.h"

#include "platform/content/fields.h"
#include "platform/motion/virtual_camera.h"

using namespace Qwyn;

void PjCameraController::Describe(Fields<PjCameraController>& fields) {
    fields.Add("cameraGame", &PjCameraController::cameraGame);
    fields.Add("cameraCatScene", &PjCameraController::cameraCatScene);
    fields.Operation("SetState", &PjCameraController::SetState);
}

void PjCameraController::OnStart() { _stPosCameraStart = cameraGame->Pose().Position(); }

Routine PjCameraController::Switch(GameState state) {
    RequireMember("state", state);
    if (state == GameState::Lobby) {
        // Enabled anew, so that it takes up the runner at its new place at once, with none of the lag of a run.
        cameraGame->SetEnabled(false);
        cameraGame->SetEnabled(true);
        cameraCatScene->SetEnabled(false);
    } else if (state == GameState::CatScene) {
        cameraGame->SetEnabled(false);
        cameraGame->Pose().SetPosition(_stPosCameraStart);
        cameraCatScene->SetEnabled(true);
    }
    co_return;
}

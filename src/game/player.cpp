/*
 * Turns changes of the runner's state into calls on its tornado and track mover, and passes money
 * and the arrival at the end zone to the game manager. Init must supply the manager before
 * AddDollar is called, and SetSpline the track before a run.
 */
#include "game/player.h"

#include "game/game_manager.h"
#include "game/tornado.h"
#include "platform/content/fields.h"
#include "platform/motion/spline.h"

using namespace Qwyn;

void PjPlayerController::Describe(Fields<PjPlayerController>& fields) {
    fields.Add("_mover", &PjPlayerController::_mover);
    fields.Add("playerStats", &PjPlayerController::playerStats);
    fields.Operation("SetPlayerState", &PjPlayerController::SetPlayerState);
    fields.NeedsOnObject({Holding<KvTornado>()});
}

void PjPlayerController::Init(PjGameManager& manager) { _manager = manager; }

void PjPlayerController::SetStatePlayer(PlayerState state) {
    // Setting `Run` twice does not build the rings again. As the state starts at `Disable`,
    // setting that first has no effect either.
    if (state == _playerState) return;
    _playerState = state;
    RequireMember("state", state);
    if (state == PlayerState::Disable) {
        _tornado->Clear();
    } else if (state == PlayerState::Idle) {
        // A run left for the lobby takes none of its pickups along.
        _tornado->Empty();
    } else if (state == PlayerState::Run) {
        _tornado->Init();
        _mover->SetSettings(playerStats);
    }
}

void PjPlayerController::AddDollar(std::int32_t count) { _manager->AddMoney(count); }

void PjPlayerController::SetSpline(Spline& spline) {
    _mover->SetSpline(spline);
    // Level gives the spawn pose in the track's own space, which is the local space of this
    // parent's children.
    Object().SetParent(spline.Object());
}

void PjPlayerController::OnCreate() { _tornado = Object().Get<KvTornado>(); }

void PjPlayerController::OnFixedUpdate() {
    RequireMember("state", _playerState);
    // `ForwardRun` passes the check above but does not move the runner.
    if (_playerState == PlayerState::Run) _mover->Move(Pose());
}

void PjPlayerCollider::Describe(Fields<PjPlayerCollider>& fields) {
    fields.Add("gameManager", &PjPlayerCollider::gameManager);
}

void PjPlayerCollider::OnTriggerEnter(SceneObject& other) {
    if (other.Tag() == kEndZoneTag) gameManager->SetStateGame(GameState::CatScene);
}

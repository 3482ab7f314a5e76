#pragma once

#include <cstdint>
#include <string_view>

#include "game/track_mover.h"
#include "platform/runtime/component.h"

class KvTornado;
class PjGameManager;

enum class PlayerState : std::int32_t { Disable, Idle, Run, ForwardRun };

/// The runner. It holds the player's state, and in `Run` has the track mover carry it along.
class PjPlayerController : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<PjPlayerController>& fields);

    void Init(PjGameManager& manager);

    PlayerState StatePlayer() const { return _playerState; }
    /// Entering `Run` builds the tornado's rings; entering `Disable` throws off all that it holds, and entering `Idle`
    /// takes it away.
    void SetStatePlayer(PlayerState state);
    void SetPlayerState(PlayerState state) { SetStatePlayer(state); }

    void AddDollar(std::int32_t count);
    /// Takes the level's track, and becomes a child of its object.
    void SetSpline(Qwyn::Spline& spline);

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    /// After the pickups' own step, so that those which the win throws off leave with the speed of their orbit.
    std::int32_t ExecutionOrder() const override { return 1; }

    Qwyn::Ref<TargetExampleSplineBoids> _mover;
    PlayerStats playerStats;
    PlayerState _playerState = PlayerState::Disable;
    Qwyn::Ref<KvTornado> _tornado;
    Qwyn::Ref<PjGameManager> _manager;
};

/// Starts the cut scene when the player enters the end zone.
class PjPlayerCollider : public Qwyn::Component {
public:
    /// Of the trigger at the end of a level, where the finish scene begins.
    static constexpr std::string_view kEndZoneTag = "EndZone";

    static void Describe(Qwyn::Fields<PjPlayerCollider>& fields);

private:
    void OnTriggerEnter(Qwyn::SceneObject& other) override;

    Qwyn::Ref<PjGameManager> gameManager;
};

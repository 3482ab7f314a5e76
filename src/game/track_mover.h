#pragma once

#include "platform/content/bindable_event.h"
#include "platform/runtime/component.h"

namespace Qwyn {
class QwynInputSystem;
class Spline;
}  // namespace Qwyn

struct PlayerStats {
    static void Describe(Qwyn::Fields<PlayerStats>& fields);

    float forwardSpeed = 2;        ///< Units a second along the curve.
    float horizontalSpeed = 0.5f;  ///< Scales the drag axis.
};

/// Carries the runner along the level's curve, and sideways by the drag axis of its own object.
class TargetExampleSplineBoids : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<TargetExampleSplineBoids>& fields);

    /// Goes to the start of a new curve. The sideways offset is carried over from the last run.
    void SetSpline(Qwyn::Spline& spline);
    void SetSettings(const PlayerStats& stats) { _playerStats = stats; }
    /// One fixed step of `target`, which is a child of the curve's object.
    void Move(Qwyn::Transform& target);

    /// Raised at every step that is spent at the end of the curve.
    Qwyn::BindableEvent<> HandleLevelComplete;

private:
    void OnStart() override;

    bool _isMove = false;
    float _localPosVertical = 0;  ///< Height above the curve.
    float _widthSpline = 0;       ///< How far to either side the runner can go.
    float _currentPositionSpline = 0;
    Qwyn::Ref<Qwyn::QwynInputSystem> _inputSystem;
    float _localPosHorizontal = 0;
    PlayerStats _playerStats;
    Qwyn::Ref<Qwyn::Spline> _spline;
};

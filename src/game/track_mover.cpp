/*
 * Moves the runner along a curve one fixed step at a time. SetSpline and SetSettings supply the
 * curve and the speeds; each Move then advances the distance, steers sideways and writes the pose
 * through PlaceAt. Move does nothing until a curve is set and the move flag is on.
 */
#include "game/track_mover.h"

#include "game/level.h"
#include "game/spline_placement.h"
#include "input/drag_axis.h"
#include "platform/content/fields.h"
#include "platform/motion/spline.h"
#include "platform/runtime/time.h"

using namespace Qwyn;

void PlayerStats::Describe(Fields<PlayerStats>& fields) {
    fields.Add("forwardSpeed", &PlayerStats::forwardSpeed).Range(0.01, 1000);  // At 0 a run never ends.
    fields.Add("horizontalSpeed", &PlayerStats::horizontalSpeed);
}

void TargetExampleSplineBoids::Describe(Fields<TargetExampleSplineBoids>& fields) {
    fields.Add("_isMove", &TargetExampleSplineBoids::_isMove);
    fields.Add("_localPosVertical", &TargetExampleSplineBoids::_localPosVertical);
    fields.Add("_widthSpline", &TargetExampleSplineBoids::_widthSpline).Range(0, 1000);
    fields.Add("HandleLevelComplete", &TargetExampleSplineBoids::HandleLevelComplete);
    fields.NeedsOnObject({Holding<QwynInputSystem>()});
}

void TargetExampleSplineBoids::SetSpline(Spline& spline) {
    // Setting the same curve again keeps the distance already covered.
    if (_spline.Get() == &spline) return;
    _spline = spline;
    _currentPositionSpline = Level::kStart * spline.Length();
}

void TargetExampleSplineBoids::Move(Transform& target) {
    if (!_isMove || !_spline) return;
    const float length = _spline->Length();
    // MoveTowards stops at the length and does not overshoot. At speed 2 a step of 0.02 s adds
    // 0.04.
    _currentPositionSpline = MoveTowards(_currentPositionSpline, length, Time::Delta() * _playerStats.forwardSpeed);

    // Steering goes by the frame's time and not by the step's, so it is tuned for 60 frames a second.
    const float steered = _localPosHorizontal + _inputSystem->Horizontal() * _playerStats.horizontalSpeed;
    // The blend scales steering by the frame time: an axis of 0.4 at speed 0.5 shifts the runner
    // 0.004 in 0.02 s.
    _localPosHorizontal =
        std::clamp(Lerp(_localPosHorizontal, steered, Time::SmoothDelta()), -_widthSpline, _widthSpline);
    PlaceAt(target, _spline->SampleAt(_currentPositionSpline), {_localPosHorizontal, _localPosVertical, 0});

    if (_currentPositionSpline >= length) HandleLevelComplete.Raise();
}

void TargetExampleSplineBoids::OnStart() { _inputSystem = Object().Get<QwynInputSystem>(); }

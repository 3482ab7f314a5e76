/*
 * Moves a target to and fro between two bounds. Each fixed step takes the next value from PinPong
 * and writes it to one component of the local position, leaving the other two as they were.
 */
#include "game/mover.h"

#include "platform/content/fields.h"
#include "platform/runtime/time.h"

using namespace Qwyn;

void DxMover::Settings::Describe(Fields<Settings>& fields) {
    fields.Add("MinValue", &Settings::MinValue);
    fields.Add("MaxValue", &Settings::MaxValue);
    fields.Add("MoveType", &Settings::MoveType);
    fields.InOrder("MinValue", "MaxValue");
}

void DxMover::Describe(Fields<DxMover>& fields) {
    fields.Add("_settings", &DxMover::_settings);
    fields.Add("_target", &DxMover::_target);
    fields.Add("_speedMove", &DxMover::_speedMove).Range(0, 2000);
}

void DxMover::OnFixedUpdate() {
    Vec3 position = _target->LocalPosition();
    _currentValue = _pinPong.Pong(_currentValue, _settings.MinValue, _settings.MaxValue, Time::kFixedStep * _speedMove);
    RequireMember("MoveType", _settings.MoveType);
    // The enumerator serves as the axis index, 0 for x to 2 for z, so the check above has to come
    // first.
    position[static_cast<int>(_settings.MoveType)] = _currentValue;
    _target->SetLocalPosition(position);
}

#include "input/drag_axis.h"

#include "input/pointer_controls.h"
#include "platform/runtime/application.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

/// The share of its distance to the pointer that the anchor makes up in a second.
constexpr float kAnchorRate = 2;

/// A screen without a size gives no deflection.
float InHalfScreens(float pixels, float halfScreen) { return halfScreen > 0 ? pixels / halfScreen : 0; }

}  // namespace

void QwynInputSystem::StartInput(const ActionContext& /*context*/) {
    _startPosition = PointerPosition();
    _isDownTouch = true;
}

void QwynInputSystem::EndInput(const ActionContext& /*context*/) { Release(); }

void QwynInputSystem::OnCreate() {
    _halfScreen = Vec2(Screen::Width, Screen::Height) * 0.5f;
    _playerInput = std::make_shared<PointerControls>();
}

void QwynInputSystem::OnActivate() {
    if (!_playerInput) return;
    InputAction& run = _playerInput->Player().Run();
    run.Started.Subscribe(this, &QwynInputSystem::StartInput);
    run.Canceled.Subscribe(this, &QwynInputSystem::EndInput);
    _playerInput->Enable();
}

void QwynInputSystem::OnUpdate() {
    if (!_isDownTouch) return;
    const Vec2 position = PointerPosition();
    const Vec2 offset = position - _startPosition;
    _axes = {InHalfScreens(offset.x, _halfScreen.x), InHalfScreens(offset.y, _halfScreen.y)};
    _startPosition = Lerp(_startPosition, position, kAnchorRate * Time::SmoothDelta());
}

void QwynInputSystem::OnDeactivate() {
    if (!_playerInput) return;
    InputAction& run = _playerInput->Player().Run();
    run.Started.Unsubscribe(this);
    run.Canceled.Unsubscribe(this);
    _playerInput->Disable();
    Release();  // The release of a press that is still held will not be heard.
}

Vec2 QwynInputSystem::PointerPosition() const {
    const PointerControls::PlayerActions player = _playerInput->Player();
    return {player.GetAxisX().ReadValue<float>(), player.GetAxisY().ReadValue<float>()};
}

void QwynInputSystem::Release() {
    _axes = {};
    _isDownTouch = false;
}

}  // namespace Qwyn

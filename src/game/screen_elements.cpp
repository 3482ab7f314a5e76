/*
 * Holds two small helpers for screen elements. One eases its element towards the screen point of a
 * world target on each fixed step, and the other sets its animator's reset trigger on
 * deactivation.
 */
#include "game/screen_elements.h"

#include "game/easing.h"
#include "platform/content/fields.h"
#include "platform/motion/animator.h"
#include "platform/render/camera.h"

using namespace Qwyn;

namespace {

constexpr std::string_view kReset = "Reset";

}  // namespace

void DxTartgetUiMove::Describe(Fields<DxTartgetUiMove>& fields) {
    fields.Add("_target", &DxTartgetUiMove::_target).Optional();
    fields.Add("_offsetY", &DxTartgetUiMove::_offsetY);
}

// The main camera is looked up once, so a later change of main camera is not followed.
void DxTartgetUiMove::OnStart() { _main = Camera::Main(); }

void DxTartgetUiMove::OnFixedUpdate() {
    if (!_target) return;
    Pose().SetPosition(EaseTowards(Pose().Position(), _main->WorldToScreenPoint(_target->Position() + kUp * _offsetY)));
}

void DxWellUiController::Describe(Fields<DxWellUiController>& fields) { fields.SetsOnAnimator({.triggers = {kReset}}); }

void DxWellUiController::OnCreate() { _animator = Object().Get<Animator>(); }

void DxWellUiController::OnDeactivate() {
    if (_animator) _animator->SetTrigger(kReset);
}

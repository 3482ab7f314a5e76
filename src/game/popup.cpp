/*
 * Sums up intakes that follow each other closely in one popup. Show opens a popup if none accepts
 * intakes, adds the count and triggers the bump. The popup's own routine, started as it opens,
 * ends the intake after a fixed time, and its enabled flag tells Show to open the next one.
 */
#include "game/popup.h"

#include "game/counter_text.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "platform/motion/animator.h"

using namespace Qwyn;

namespace {

constexpr double kIntakeWindow = 0.4;
constexpr float kFadeOut = 1;

constexpr std::string_view kPush = "Push";  ///< The trigger of a bump as the sum grows.
constexpr std::string_view kHide = "Hide";  ///< The trigger of the close.

// The count is tested first, so that a popup without children is never asked for its first.
bool HasText(const SceneObject& popup) { return popup.ChildCount() > 0 && popup.Child(0).Get<Text>(); }

}  // namespace

void DxTextShowObject::Describe(Fields<DxTextShowObject>& fields) {
    fields.NeedsOnObject({Holding<Animator>()});
    fields.SetsOnAnimator({.triggers = {kHide}});
}

void DxTextShowObject::OnCreate() { _animator = Object().Get<Animator>(); }

Routine DxTextShowObject::CloseText() {
    // Later intakes do not extend this wait: of intakes at 0, 0.3 and 0.5 seconds, the first two
    // share a popup and the third opens another.
    co_await Seconds(kIntakeWindow);
    _animator->SetTrigger(kHide);
    // Cleared before the fade, so an intake during it goes to a new popup and not to one that is
    // vanishing.
    SetIsEnabled(false);
    Destroy(Object(), kFadeOut);
}

void DxShowText::Describe(Fields<DxShowText>& fields) {
    fields.Add("_prefabText", &DxShowText::_prefabText)
        .NeedsOnRoot({Holding<DxTextShowObject>(), Holding<Animator>(), {"holds a Text in its first child", HasText}});
    fields.Add("_content", &DxShowText::_content);
    fields.SetsOnAnimator("_prefabText", &DxShowText::_prefabText, {.triggers = {kPush}});
}

void DxShowText::Show(std::int32_t count) {
    if (!_currentText || !_currentText->IsEnabled()) InitTextUI();
    _currentValue = SaturatingAdd(_currentValue, count);
    if (!_currentTextUi) return;
    _currentTextUi->SetText(CounterText(_currentValue));
    _animator->SetTrigger(kPush);
}

void DxShowText::InitTextUI() {
    const SceneObject& popup = _prefabText->Instantiate(*_content);
    _currentText = popup.Require<DxTextShowObject>();
    _animator = popup.Require<Animator>();
    _currentTextUi = popup.Child(0).Get<Text>();
    _currentValue = 0;
    // Only starts the countdown; the popup stays open for the intake window.
    _currentText->Hide();
}

void DxShowText::Clear() {
    // Goes through the children because `_currentText` knows just the latest popup, while older
    // ones may still be fading. Other children stay.
    for (const auto& child : _content->Children()) {
        if (!child->Get<DxTextShowObject>()) continue;
        child->SetActive(false);
        Destroy(*child);
    }
    // Without these references the next Show opens a new popup.
    _currentText = {};
    _currentTextUi = {};
    _animator = {};
    _currentValue = 0;
}

/*
 * Small components that scene objects carry. One applies the font of the UI settings to a text;
 * the others switch a sprite, a canvas group or a pair of objects between two states, at once and
 * within the call. The `Describe` functions list fields and operations under names.
 */
#include "ui/widgets.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/font.h"
#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "ui/ui_manager.h"

namespace Qwyn {

// Without a text, a manager or its settings, the object keeps the font it has.
void QwynUIText::OnStart() {
    const Ref<Text> text = Object().Get<Text>();
    if (!text || !QwynUiManager::HasInstance()) return;
    if (const Ref<QwynUiManagerSettings> settings = QwynUiManager::Instance()->settings) {
        text->SetFont(settings->fontAsset);
    }
}

void QwynUiToggle::Describe(Fields<QwynUiToggle>& fields) {
    fields.Add("imageController", &QwynUiToggle::imageController);
    fields.Add("onToggle", &QwynUiToggle::onToggle);
    fields.Add("offToggle", &QwynUiToggle::offToggle);
    fields.Add("handleState", &QwynUiToggle::handleState);
    fields.Operation("Click", &QwynUiToggle::Click);
    fields.Operation("SetStateToggle", &QwynUiToggle::SetStateToggle);
}

void QwynUiToggle::SetStateToggle(bool value) {
    handleState.Raise(value);
    stateToggle = value;
    imageController->SetSprite(value ? onToggle : offToggle);
}

void QwynShowHideCanvasGroup::Describe(Fields<QwynShowHideCanvasGroup>& fields) {
    fields.Add("showSpeed", &QwynShowHideCanvasGroup::showSpeed);
    fields.Add("hideSpeed", &QwynShowHideCanvasGroup::hideSpeed);
    fields.Operation("Show", &QwynShowHideCanvasGroup::Show);
    fields.Operation("Hide", &QwynShowHideCanvasGroup::Hide);
    fields.NeedsOnObject({Holding<CanvasGroup>()});
}

void QwynShowHideCanvasGroup::OnCreate() {
    EngineLog::Info("Awake UI canvas");
    _canvasGroup = Object().Require<CanvasGroup>();
    // Forced, because `_shown` is already false and a plain call would return before it touched
    // the group.
    Hide(true);
}

// A plain call for the current state does nothing. A forced one writes all three properties but
// returns false, so `Show(true)` gives 0 even when the group was hidden before.
bool QwynShowHideCanvasGroup::Change(bool shown, bool force) {
    if (!force && shown == _shown) return false;
    _shown = shown;
    _canvasGroup->SetInteractable(shown);
    _canvasGroup->SetBlocksRaycasts(shown);
    _canvasGroup->SetAlpha(shown ? 1 : 0);
    return !force;
}

void QwynOnOffUi::Describe(Fields<QwynOnOffUi>& fields) {
    fields.Add("on", &QwynOnOffUi::on);
    fields.Add("off", &QwynOnOffUi::off);
    fields.Operation("OnOff", &QwynOnOffUi::OnOff);
}

void QwynOnOffUi::OnOff(bool isOn) {
    on->SetActive(isOn);
    off->SetActive(!isOn);
}

}  // namespace Qwyn

/*
 * Keeps a quality for effects in a shared asset and swaps the effects object of each active
 * listener when it changes. SetQuality stores the value and raises an event, and each subscribed
 * QwynEffects answers by replacing its child. The number of the quality is also the index into
 * prefabEffects, so 2, High, picks the third template.
 */
#include "ui/quality/effects.h"

#include <fmt/format.h>

#include "platform/content/fields.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/errors.h"

namespace Qwyn {

void QwynEffectsManager::Describe(Fields<QwynEffectsManager>& fields) {
    fields.Add("handleQualityEffects", &QwynEffectsManager::handleQualityEffects);
    fields.Operation("SetQuality", &QwynEffectsManager::SetQuality);
    fields.Operation("SetGlobalQuality", &QwynEffectsManager::SetGlobalQuality);
}

void QwynEffectsManager::SetQuality(std::int32_t idQuality) {
    const auto quality = static_cast<QualityEffect>(idQuality);
    // Stored before the event, so that a listener asking EffectQuality already gets the new value.
    _effectQuality = quality;
    handleQualityEffects.Raise(quality);
    RequireMember("idQuality", quality);
}

void QwynEffectsManager::SetGlobalQuality(std::int32_t idQuality) { QualitySettings::SetLevel(idQuality); }

void QwynEffects::Describe(Fields<QwynEffects>& fields) {
    fields.Add("effectsManager", &QwynEffects::effectsManager).Optional();
    fields.Add("prefabEffects", &QwynEffects::prefabEffects).Optional();
}

void QwynEffects::OnActivate() {
    // The event tells only of changes, so the present quality is applied by hand. On a later
    // activation this also replaces the child left from the one before, as OnDeactivate doesn't
    // remove it.
    ChangeQuality(effectsManager->EffectQuality());
    effectsManager->handleQualityEffects.Subscribe(this, &QwynEffects::ChangeQuality);
}

void QwynEffects::OnDeactivate() {
    if (effectsManager) effectsManager->handleQualityEffects.Unsubscribe(this);
}

void QwynEffects::ChangeQuality(QualityEffect qualityEffect) {
    if (_currentObjectEffects) Destroy(*_currentObjectEffects);
    // A negative quality turns into a huge index here, so the single upper bound below refuses it
    // too.
    const auto index = static_cast<std::size_t>(qualityEffect);
    if (index >= prefabEffects.size() || !prefabEffects[index]) {
        throw std::out_of_range(fmt::format("\"{}\" has no template in prefabEffects for the quality {}",
                                            Object().Name(), static_cast<std::int32_t>(qualityEffect)));
    }
    _currentObjectEffects = prefabEffects[index]->Instantiate(Object());
}

}  // namespace Qwyn

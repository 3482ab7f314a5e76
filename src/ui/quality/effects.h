#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/bindable_event.h"
#include "platform/content/template.h"
#include "platform/runtime/component.h"

namespace Qwyn {

enum class QualityEffect : std::int32_t { Low, Medium, High };

using QwynHandleQualityEffects = BindableEvent<QualityEffect>;

/// The quality of effects, which is `Low` at the start of every run.
class QwynEffectsManager final : public Asset {
public:
    static void Describe(Fields<QwynEffectsManager>& fields);

    QualityEffect EffectQuality() const { return _effectQuality; }
    /// A value that is no `QualityEffect` is stored and announced before it is refused.
    void SetQuality(std::int32_t idQuality);
    /// Sets the engine's quality level, and leaves that of the effects.
    void SetGlobalQuality(std::int32_t idQuality);

    QwynHandleQualityEffects handleQualityEffects;

private:
    QualityEffect _effectQuality = QualityEffect::Low;
};

/// Shows, as its child, the one of its effects that goes with the manager's quality.
class QwynEffects final : public Component {
public:
    static void Describe(Fields<QwynEffects>& fields);

    Ref<QwynEffectsManager> effectsManager;
    std::vector<Ref<Template>> prefabEffects;  ///< By `QualityEffect`.

private:
    void OnActivate() override;
    void OnDeactivate() override;

    void ChangeQuality(QualityEffect qualityEffect);

    Ref<SceneObject> _currentObjectEffects;
};

/// Has no behaviour.
class demo final : public Component {};

}  // namespace Qwyn

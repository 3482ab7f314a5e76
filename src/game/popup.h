#pragma once

#include <cstdint>

#include "platform/content/template.h"
#include "platform/runtime/component.h"

namespace Qwyn {
class Animator;
class Text;
}  // namespace Qwyn

/// One floating "x" popup. Its first child holds the text.
class DxTextShowObject : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<DxTextShowObject>& fields);

    /// Whether it still takes intakes.
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool isEnabled) { _isEnabled = isEnabled; }

    /// Stays open for a moment, then fades and goes.
    void Hide() { StartRoutine(CloseText()); }

private:
    void OnCreate() override;

    Qwyn::Routine CloseText();

    Qwyn::Ref<Qwyn::Animator> _animator;
    bool _isEnabled = true;
};

/// Shows the pickups of a short moment as one sum, in a popup.
class DxShowText : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<DxShowText>& fields);

    /// Adds to the open popup, or to a new one.
    void Show(std::int32_t count);
    /// Opens a new popup at 0.
    void InitTextUI();
    /// Takes every popup away at once, those that fade too.
    void Clear();

private:
    Qwyn::Ref<Qwyn::Template> _prefabText;
    Qwyn::Ref<Qwyn::SceneObject> _content;
    Qwyn::Ref<Qwyn::Text> _currentTextUi;
    Qwyn::Ref<DxTextShowObject> _currentText;
    std::int32_t _currentValue = 0;
    Qwyn::Ref<Qwyn::Animator> _animator;
};

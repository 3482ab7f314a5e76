#pragma once

#include <cstdint>

#include "core/event_handles.h"
#include "platform/runtime/component.h"

namespace Qwyn {

class CanvasGroup;
class Image;
class Sprite;

/// Gives the text of its object the font of the UI settings.
class QwynUIText : public Component {
private:
    void OnStart() override;
};

/// An on/off button of two sprites. It starts off, but shows the scene's sprite until it is first set.
class QwynUiToggle : public Component {
public:
    static void Describe(Fields<QwynUiToggle>& fields);

    bool StateToggle() const { return stateToggle; }
    /// Raises `handleState` first, also when nothing changes, so its listeners still read the old state here.
    void SetStateToggle(bool value);
    void Click() { SetStateToggle(!stateToggle); }

    QwynEventHandleBool handleState;

private:
    Ref<Image> imageController;
    Ref<Sprite> onToggle;
    Ref<Sprite> offToggle;
    bool stateToggle = false;
};

/// Shows or hides the canvas group of its object at once. It starts hidden.
class QwynShowHideCanvasGroup : public Component {
public:
    static void Describe(Fields<QwynShowHideCanvasGroup>& fields);

    /// Returns `showSpeed` for a change that was not forced, and otherwise 0. Nothing animates.
    std::int32_t Show(bool force) { return Change(true, force) ? showSpeed : 0; }
    /// Returns `hideSpeed` likewise.
    std::int32_t Hide(bool force) { return Change(false, force) ? hideSpeed : 0; }

private:
    void OnCreate() override;

    /// True for a change that was not forced.
    bool Change(bool shown, bool force);

    std::int32_t showSpeed = 250;
    std::int32_t hideSpeed = 250;
    Ref<CanvasGroup> _canvasGroup;
    bool _shown = false;
};

/// Shows one of two objects.
class QwynOnOffUi : public Component {
public:
    static void Describe(Fields<QwynOnOffUi>& fields);

    void OnOff(bool isOn);

private:
    Ref<SceneObject> on;
    Ref<SceneObject> off;
};

/// A marker without behaviour.
class QwynCustomUiElements : public Component {};

}  // namespace Qwyn

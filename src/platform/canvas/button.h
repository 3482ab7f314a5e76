#pragma once

#include "platform/content/bindable_event.h"
#include "platform/runtime/component.h"

namespace Qwyn {

/// Answers to a pointer on any raycast target on its object or below it. While it is held it is drawn smaller; its
/// transform is left to others.
class Button : public Component {
public:
    static void Describe(Fields<Button>& fields);

    /// Active, and within no canvas group that is not interactable.
    bool AcceptsPointer() const;

    /// The size that it is drawn in, 1 at rest.
    float DrawnScale() const;

    /// As the pointer goes down on it.
    BindableEvent<> onPointerDown;
    /// As the pointer that went down on it is lifted over it.
    BindableEvent<> onClick;

protected:
    virtual void Click() { onClick.Raise(); }

    void OnDeactivate() override;

private:
    friend class UiInputModule;

    void OnUpdate() override;

    float _pressScale = 0.92f;
    bool _isHeld = false;
    float _depth = 0;  ///< Eases to 1 while it is held.
};

}  // namespace Qwyn

/*
 * Listens to the "point" action and turns its samples into press, drag and release events. The
 * controls are built on creation, then enabled and disabled with the component. What a sample
 * becomes depends on its contact and on whether m_Dragging is already set.
 */
#include "input/pointer_manager.h"

#include "input/pointer_controls.h"
#include "platform/content/fields.h"

namespace Qwyn {

void PointerInputManager::Describe(Fields<PointerInputManager>& fields) {
    fields.Add("m_UseMouse", &PointerInputManager::m_UseMouse);
    fields.Add("m_UsePen", &PointerInputManager::m_UsePen);
    fields.Add("m_UseTouch", &PointerInputManager::m_UseTouch);
}

void PointerInputManager::SyncBindingMask() {
    // Before OnCreate there is nothing to mask; OnCreate calls this again once the controls exist.
    if (!m_Controls) return;
    if (m_UseMouse && m_UsePen && m_UseTouch) {
        m_Controls->Asset().SetMask(std::nullopt);
        return;
    }
    m_Controls->Asset().SetMask(
        BindingMask{{m_UseMouse ? "Mouse" : "", m_UsePen ? "Pen" : "", m_UseTouch ? "Touch" : ""}});
}

void PointerInputManager::OnCreate() {
    m_Controls = std::make_shared<PointerControls>();
    InputAction& point = m_Controls->Pointer().Point();
    point.Performed.Subscribe(this, &PointerInputManager::OnSample);
    point.Canceled.Subscribe(this, &PointerInputManager::OnSample);
    SyncBindingMask();
}

void PointerInputManager::OnActivate() {
    if (m_Controls) m_Controls->Enable();
}

void PointerInputManager::OnDeactivate() {
    if (m_Controls) m_Controls->Disable();
}

void PointerInputManager::OnSample(const ActionContext& context) {
    auto sample = context.ReadValue<PointerInput>();
    // Mouse and pen get fixed ids in place of the one read; a finger keeps its touch id.
    if (context.Device() == DeviceKind::Mouse) sample.InputId = Helpers::kLeftMouseInputId;
    if (context.Device() == DeviceKind::Pen) sample.InputId = Helpers::kPenInputId;

    // Contact on, on, off gives Pressed, Dragged, Released. If one of two fingers lifts, the flag
    // clears and the other's next sample is raised as Pressed.
    if (!sample.Contact) {
        Released.Raise(sample, context.TimeStamp());
        m_Dragging = false;
    } else if (m_Dragging) {
        Dragged.Raise(sample, context.TimeStamp());
    } else {
        Pressed.Raise(sample, context.TimeStamp());
        m_Dragging = true;
    }
}

}  // namespace Qwyn

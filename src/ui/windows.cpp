/*
 * The assets of the window system: a window instantiates its template once, and a group switches
 * its windows together. `InitWindows` has to run first, since a window without an instance ignores
 * `ChangeState`. Opening a group goes through the manager, which closes the groups and keeps the
 * history; closing one leaves the history alone.
 */
#include "ui/windows.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/content/fields.h"
#include "ui/ui_manager.h"

namespace Qwyn {

void QwynUiElement::Describe(Fields<QwynUiElement>& fields) {
    fields.Add("nameElements", &QwynUiElement::nameElements);
}

void QwynUiWindow::Describe(Fields<QwynUiWindow>& fields) {
    fields.Add("prefabWindow", &QwynUiWindow::prefabWindow).Required();
    fields.Operation("ChangeState", &QwynUiWindow::ChangeState);
}

void QwynUiWindow::Init(SceneObject& parent) {
    // A window that two groups list comes here twice and keeps its first instance.
    if (_initWindow) return;
    _initWindow = prefabWindow->Instantiate(parent);
    GetAllElements();
    _initWindow->SetActive(false);
}

void QwynUiWindow::ChangeState(bool state) {
    if (_initWindow) _initWindow->SetActive(state);
}

const std::vector<Ref<QwynUiElement>>& QwynUiWindow::ListQwynUiElements() const {
    if (!_elements) throw std::invalid_argument(fmt::format("the window \"{}\" has not been created", Name()));
    return *_elements;
}

void QwynUiWindow::GetAllElements() {
    // Set even when no child has an element, so that an empty list differs from a window that was
    // not created.
    _elements.emplace();
    for (const auto& child : _initWindow->Children()) {
        if (const Ref<QwynUiElement> element = child->Get<QwynUiElement>()) _elements->push_back(element);
    }
}

void QwynUiWindowGroup::Describe(Fields<QwynUiWindowGroup>& fields) {
    fields.Add("nameGroup", &QwynUiWindowGroup::nameGroup);
    fields.Add("windows", &QwynUiWindowGroup::windows);
    fields.Operation("OpenWindow", &QwynUiWindowGroup::OpenWindow);
    fields.Operation("CloseWindow", &QwynUiWindowGroup::CloseWindow);
    fields.Operation("OpenLastWindow", &QwynUiWindowGroup::OpenLastWindow);
}

void QwynUiWindowGroup::InitWindows(SceneObject& parent) const {
    for (const Ref<QwynUiWindow>& window : windows) window->Init(parent);
}

void QwynUiWindowGroup::OpenWindow() {
    // Opening an open group again adds no second history entry.
    if (isEnabledWindow || !QwynUiManager::HasInstance()) return;
    // Closing comes before showing: a window shared with the group being closed would otherwise
    // end up hidden.
    QwynUiManager::Instance()->CloseAllGroup();
    QwynUiManager::Instance()->openWindowGroups.emplace_back(this);
    ShowWindows(true);
}

void QwynUiWindowGroup::CloseWindow() {
    if (isEnabledWindow && QwynUiManager::HasInstance()) ShowWindows(false);
}

void QwynUiWindowGroup::OpenLastWindow() {
    if (QwynUiManager::HasInstance()) QwynUiManager::Instance()->OpenLastWindow();
}

void QwynUiWindowGroup::ShowWindows(bool shown) {
    for (const Ref<QwynUiWindow>& window : windows) window->ChangeState(shown);
    isEnabledWindow = shown;
}

}  // namespace Qwyn

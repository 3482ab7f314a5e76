#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/template.h"
#include "platform/runtime/component.h"

namespace Qwyn {

/// Gives an object directly below a window's root a name by which `QwynUiManager::GetUiElement` finds it.
class QwynUiElement : public Component {
public:
    static void Describe(Fields<QwynUiElement>& fields);

    bool GetElement(std::string_view nameUi) const { return nameElements == nameUi; }
    /// The object's `T`, when this element bears the name.
    template <class T>
    Ref<T> IsType(std::string_view nameUi) const {
        return GetElement(nameUi) ? Object().Get<T>() : nullptr;
    }

private:
    std::string nameElements;
};

/// A template and its one instance, which every user of the asset shares.
class QwynUiWindow : public Asset {
public:
    static void Describe(Fields<QwynUiWindow>& fields);

    /// Makes the instance, hidden, unless it exists. An existing one stays where it is.
    void Init(SceneObject& parent);
    void ChangeState(bool state);

    Ref<SceneObject> InitWindow() const { return _initWindow; }
    /// In sibling order. Throws `std::invalid_argument` before `Init`.
    const std::vector<Ref<QwynUiElement>>& ListQwynUiElements() const;

private:
    void GetAllElements();

    Ref<Template> prefabWindow;
    Ref<SceneObject> _initWindow;
    std::optional<std::vector<Ref<QwynUiElement>>> _elements;
};

/// Windows that open and close together. At most one group is open. Without a UI manager its operations do nothing.
class QwynUiWindowGroup : public Asset {
public:
    static void Describe(Fields<QwynUiWindowGroup>& fields);

    void InitWindows(SceneObject& parent) const;
    /// Closes every other group, and enters this one in the manager's history.
    void OpenWindow();
    void CloseWindow();
    /// The manager's back action, for buttons that are bound to this asset.
    void OpenLastWindow();

    bool IsEnabledWidnow() const { return isEnabledWindow; }
    void SetIsEnabledWidnow(bool isOpen) { isEnabledWindow = isOpen; }

    std::string nameGroup;
    std::vector<Ref<QwynUiWindow>> windows;

private:
    void ShowWindows(bool shown);

    bool isEnabledWindow = false;
};

}  // namespace Qwyn

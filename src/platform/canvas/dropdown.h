#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/button.h"
#include "platform/canvas/text.h"
#include "platform/content/template.h"

namespace Qwyn {

/// A button that shows one of several options, and on a click lists them all in front of every canvas.
class Dropdown final : public Button {
public:
    static void Describe(Fields<Dropdown>& fields);

    /// The index of the chosen option.
    std::int32_t Value() const { return _value; }
    /// Keeps the index within the options, and raises `onValueChanged` when it changes.
    void SetValue(std::int32_t value);

    BindableEvent<std::int32_t> onValueChanged;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void Click() override;

    std::int32_t Clamped(std::int32_t value) const;
    void ShowCaption();
    SceneObject& AddItem(std::int32_t index, SceneObject& list);
    void Close();

    std::vector<std::string> _options;
    std::int32_t _value = 0;
    Ref<Text> _caption;
    Ref<Template> _list;  ///< The panel behind the items, with a layout that arranges them.
    Ref<Template> _item;  ///< A button with a text, and an image that shows on the chosen one only.
    Ref<SceneObject> _popup;
};

}  // namespace Qwyn

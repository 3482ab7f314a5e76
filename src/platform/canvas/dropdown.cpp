/*
 * Shows the chosen option on a button and lets the player pick another from a list. A click builds
 * a temporary root canvas with a blocker and one item per option. Clicking an item or the blocker
 * destroys that canvas, and an item also passes its index to `SetValue`, which updates the caption
 * before raising the event.
 */
#include "platform/canvas/dropdown.h"

#include <limits>

#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/content/fields.h"

namespace Qwyn {
namespace {

constexpr float kGap = 6;  ///< Canvas units between the button and its list.

/// A list of that height below the button, or above it where there is no room, in the space of a root canvas.
Rect ListArea(const SceneObject& button, float height) {
    const Rect screen = Canvas::Area();
    const Rect pixels = RectTransform::OnScreen(button);
    const Rect own{screen.min + pixels.min / Canvas::ScaleFactor(), screen.min + pixels.max / Canvas::ScaleFactor()};
    float bottom = own.min.y - kGap - height;
    // With a screen from y 0 to 150 and a button from 20 to 60, a list 100 high would start below
    // at -86. Above, it would start at 66, but the screen's top holds it down to 50, over part of
    // the button.
    if (bottom < screen.min.y) bottom = std::min(own.max.y + kGap, screen.max.y - height);
    return {{own.min.x, bottom}, {own.max.x, bottom + height}};
}

}  // namespace

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Inherit<Button>();
    fields.Add("options", &Dropdown::_options).Longest(kLongestLabel);
    fields.Add("value", &Dropdown::_value);
    fields.Add("caption", &Dropdown::_caption).Optional();
    fields.Add("list", &Dropdown::_list).NeedsOnRoot({Holding<RectTransform>()});
    fields.Add("item", &Dropdown::_item).NeedsOnRoot({Holding<Text>(), Holding<Image>(), Holding<Button>()});
    fields.Add("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::SetValue(std::int32_t value) {
    value = Clamped(value);
    if (value == _value) return;
    _value = value;
    ShowCaption();
    onValueChanged.Raise(value);
}

void Dropdown::OnActivate() {
    // The stored index may lie outside the options, and is corrected here without raising
    // `onValueChanged`.
    _value = Clamped(_value);
    ShowCaption();
}

void Dropdown::OnDeactivate() {
    Button::OnDeactivate();
    Close();
}

void Dropdown::Click() {
    Close();
    _popup = SceneObject::Create("Dropdown List");
    _popup->Add<Canvas>().SetSortOrder(std::numeric_limits<std::int32_t>::max());

    SceneObject& blocker = SceneObject::Create("Blocker", _popup);
    blocker.Add<Image>().SetTint({});
    blocker.Add<Button>().onClick.Subscribe(this, &Dropdown::Close);

    SceneObject& list = _list->Instantiate(_popup);
    float height = 0;
    for (std::int32_t index = 0; index < std::ssize(_options); ++index) {
        height += RectTransform::Of(AddItem(index, list)).Size().y;
    }
    list.Require<RectTransform>().Cover(ListArea(Object(), height), Canvas::Area());
    Button::Click();
}

std::int32_t Dropdown::Clamped(std::int32_t value) const {
    // With three options, 5 becomes 2 and -1 becomes 0. With none, the upper limit is -1 and the
    // result still 0, so `ShowCaption` checks for emptiness itself.
    return std::max(std::min(value, static_cast<std::int32_t>(_options.size()) - 1), 0);
}

void Dropdown::ShowCaption() {
    if (_caption && !_options.empty()) _caption->SetText(_options[static_cast<std::size_t>(Clamped(_value))]);
}

SceneObject& Dropdown::AddItem(std::int32_t index, SceneObject& list) {
    const std::string& option = _options[static_cast<std::size_t>(index)];
    SceneObject& item = _item->Instantiate(list);
    item.SetName(option);
    item.Require<Text>().SetText(option);
    if (index != _value) item.Require<Image>().SetTint({});
    item.Require<Button>().onClick.Subscribe(this, [this, index] {
        // Closing comes first, so `_popup` is already empty when the listeners of `onValueChanged`
        // run.
        Close();
        SetValue(index);
    });
    return item;
}

void Dropdown::Close() {
    if (_popup) Destroy(*std::exchange(_popup, nullptr));
}

}  // namespace Qwyn

/*
 * Checks a JSON document and fills an `InputActionSet` from it, failing at the member that is
 * wrong. One reader serves the whole document, because ids must be unique across its maps, actions
 * and bindings. Within a map the actions are read before the bindings, which find their action by
 * name and test controls against its expected layout. The order of bindings matters too: a
 * composite opens a source, and the parts after it add their controls to that source.
 */
#include "platform/input/action_set_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/runtime/enum_names.h"

namespace Qwyn {
namespace {

// A missing member reads like an empty text, so callers need not tell the two apart.
std::string_view TextAt(const Json& record, std::string_view key) {
    const Json* member = record.Find(key);
    return member ? std::string_view(member->AsText()) : std::string_view();
}

bool FlagAt(const Json& record, std::string_view key) {
    const Json* member = record.Find(key);
    return member && member->AsFlag();
}

std::span<const Json> ListAt(const Json& record, std::string_view key) {
    const Json* member = record.Find(key);
    return member ? member->AsList() : std::span<const Json>();
}

void ExpectEmpty(const Json& record, std::string_view key) {
    if (!TextAt(record, key).empty()) record.At(key).Fail("none are available here; expected an empty text");
}

/// "Mouse;Pen" are two groups; empty names are dropped.
std::vector<std::string> SplitGroups(std::string_view text) {
    std::vector<std::string> groups;
    for (std::size_t from = 0, to = 0; from < text.size(); from = to + 1) {
        // Without the `min`, a last name with no semicolon after it would set `to` to npos, and
        // `to + 1` would wrap to 0 and start over. "Mouse;;Pen" gives 0 to 5, then 6 to 6, which
        // is dropped, then 7 to 10.
        to = std::min(text.find(';', from), text.size());
        if (to > from) groups.emplace_back(text.substr(from, to - from));
    }
    return groups;
}

// Without a layout any control will do. A pattern may match several controls, and a single one
// that does not fit fails the whole path. An empty list is no error here.
std::vector<const InputControl*> ResolvePath(const Json& path, std::optional<ControlLayout> layout) {
    auto controls = InputControl::Resolve(path.AsText());
    if (!controls)
        path.Fail(fmt::format("{} is no control; expected one such as <Mouse>/position", Quoted(path.AsText())));
    for (const InputControl* control : *controls) {
        if (layout && !control->Fits(*layout)) path.Fail(fmt::format("expected a {} control", EnumName(*layout)));
    }
    return std::move(*controls);
}

ControlScheme ReadScheme(const Json& json) {
    json.AllowOnly({"name", "bindingGroup", "devices"});
    ControlScheme scheme{json.At("name").AsText(), json.At("bindingGroup").AsText(), {}};
    for (const Json& device : ListAt(json, "devices")) {
        device.AllowOnly({"devicePath", "isOptional", "isOR"});
        scheme.devices.push_back(
            {device.At("devicePath").AsText(), FlagAt(device, "isOptional"), FlagAt(device, "isOR")});
    }
    return scheme;
}

}  // namespace

void ActionSetReader::Read(const Json& document, InputActionSet& set) {
    document.AllowOnly({"name", "maps", "controlSchemes"});
    set._name = TextAt(document, "name");
    ActionSetReader reader;
    for (const Json& map : document.At("maps").AsList()) {
        const Json& name = map.At("name");
        if (std::ranges::count(set._maps, name.AsText(), &InputActionMap::Name) > 0) name.Fail("this name is taken");
        reader.ReadMap(map, set._maps.emplace_back());
    }
    for (const Json& scheme : ListAt(document, "controlSchemes")) set._controlSchemes.push_back(ReadScheme(scheme));
}

void ActionSetReader::ReadMap(const Json& json, InputActionMap& map) {
    json.AllowOnly({"name", "id", "actions", "bindings"});
    ReadId(json);
    map._name = json.At("name").AsText();
    for (const Json& action : ListAt(json, "actions")) ReadAction(action, map);
    for (const Json& binding : ListAt(json, "bindings")) ReadBinding(binding, map);
}

void ActionSetReader::ReadAction(const Json& json, InputActionMap& map) {
    json.AllowOnly({"name", "type", "id", "expectedControlType", "processors", "interactions", "initialStateCheck"});
    ReadId(json);
    ExpectEmpty(json, "processors");
    const Json& name = json.At("name");
    if (map.FindAction(name.AsText())) name.Fail("this name is taken");

    // A deque keeps its elements in place when it grows at the end, so the address used as a key
    // below stays good.
    InputAction& action = map._actions.emplace_back();
    action._name = name.AsText();
    action._initialStateCheck = FlagAt(json, "initialStateCheck");

    const auto type = EnumFromName<ActionType>(json.At("type").AsText());
    if (!type) json.At("type").Fail("expected Value, Button or PassThrough");
    const std::string_view interaction = TextAt(json, "interactions");
    if (!interaction.empty() && interaction != "Press") json.At("interactions").Fail("expected Press or an empty text");
    // "Press" turns any type into a button, yet the type must still be a valid name.
    action._type = interaction.empty() ? *type : ActionType::Button;

    const std::string_view layoutName = TextAt(json, "expectedControlType");
    const auto layout = EnumFromName<ControlLayout>(layoutName);
    // An unknown name fails, but a missing one leaves the layout open, and plain bindings of the
    // action then take any control.
    if (!layout && !layoutName.empty()) json.At("expectedControlType").Fail("expected a layout such as Button or Axis");
    _expectedLayouts[&action] = layout;
}

void ActionSetReader::ReadBinding(const Json& json, InputActionMap& map) {
    json.AllowOnly(
        {"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"});
    ReadId(json);
    ExpectEmpty(json, "interactions");
    ExpectEmpty(json, "processors");
    const Json& path = json.At("path");
    // Stored before it is checked, because the bound controls keep a pointer to this entry. Later
    // bindings do not move it.
    const InputBinding& binding = map._bindings.emplace_back(
        InputBinding{std::string(TextAt(json, "name")), path.AsText(), SplitGroups(TextAt(json, "groups")),
                     json.At("action").AsText(), FlagAt(json, "isComposite"), FlagAt(json, "isPartOfComposite")});
    InputAction* action = map.FindAction(binding.action);
    if (!action) json.At("action").Fail(fmt::format("expected an action of the map \"{}\"", map._name));

    // Returns before `_composing` is touched, so several parts can follow one composite. Any plain
    // binding closes it.
    if (binding.isPartOfComposite) return ReadPart(json, binding, *action);
    _composing = binding.isComposite ? action : nullptr;
    if (binding.isComposite) {
        const BindingComposite* composite = BindingComposite::Find(binding.path);
        if (!composite) path.Fail(fmt::format("{} is no registered kind of composite", Quoted(binding.path)));
        action->_sources.push_back({composite, {}});
        return;
    }
    for (const InputControl* control : ResolvePath(path, _expectedLayouts[action])) {
        action->_sources.push_back({nullptr, {{control, &binding}}});
    }
}

void ActionSetReader::ReadPart(const Json& json, const InputBinding& binding, InputAction& action) const {
    // `_composing` survives from one map to the next, but it holds an address, so a part at the
    // head of a map matches no action there.
    if (_composing != &action || binding.isComposite) {
        json.At("isPartOfComposite").Fail("expected a composite of the same action before its parts");
    }
    // This is the composite, since a plain binding added after it would have cleared `_composing`.
    ActionSource& source = action._sources.back();
    const std::span<const CompositePart> parts = source.composite->Parts();
    const auto part = std::ranges::find(parts, binding.name, &CompositePart::name);
    if (part == parts.end()) json.At("name").Fail(fmt::format("the composite has no part {}", Quoted(binding.name)));

    // The part sets the layout here; the one that the action expects is not applied to parts.
    for (const InputControl* control : ResolvePath(json.At("path"), part->layout)) {
        // The place in `Parts` is the number by which the composite reads: "left" of "2DVector" is
        // third and becomes 2.
        source.controls.push_back({control, &binding, static_cast<std::size_t>(part - parts.begin())});
    }
}

void ActionSetReader::ReadId(const Json& owner) {
    const Json* id = owner.Find("id");
    // The id is optional, but one that is given must be new to the whole document.
    if (id && !_ids.insert(id->AsText()).second) id->Fail("this id is taken");
}

}  // namespace Qwyn

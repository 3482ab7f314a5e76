/*
 * Finds the properties that text addresses name, and writes animated values to them. Parse splits
 * a text into an object path and a property, FindAll matches the address against a tree of
 * objects, and each match becomes an AnimatedProperty that remembers where to write. Pose values
 * are applied on top of the pose found at that moment, while a component's field is overwritten in
 * memory, as one to four floats.
 */
#include "platform/motion/animated_property.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/content/types.h"

namespace Qwyn {
namespace {

using Kind = PropertyAddress::Kind;

/// 0 for a type that is not made of floats alone.
std::int32_t LanesOf(const std::type_info& type) {
    if (type == typeid(float)) return 1;
    if (type == typeid(Vec2)) return 2;
    if (type == typeid(Vec3)) return 3;
    return type == typeid(Vec4) || type == typeid(Color) ? 4 : 0;
}

void FindField(PropertyAddress& address, std::string_view property) {
    const std::size_t point = property.find('.');
    address.component = Types::Find(property.substr(0, point));
    // A text without a point is looked up whole as a component and rejected here. The lines below
    // rely on Fail not returning.
    if (point == std::string_view::npos || !address.component || !address.component->addTo) {
        address.origin.Fail("expected position, rotation, scale or Component.field");
    }
    const std::vector<Field>& fields = address.component->describe().fields;
    const auto field = std::ranges::find(fields, property.substr(point + 1), &Field::name);
    // An unknown field and one of an unsuitable type both give 0 lanes and so fail alike.
    address.lanes = field == fields.end() ? 0 : LanesOf(field->valueType->type);
    if (address.lanes == 0)
        address.origin.Fail(fmt::format("there is no number, vector or colour {}", Quoted(property)));
    address.field = &*field;
}

Ref<Component> ComponentOf(const SceneObject& object, const ContentType& type) {
    for (const auto& component : object.Components()) {
        // Compares the exact dynamic type, so a component of a derived class does not match. The
        // first match wins.
        if (const Component& candidate = *component; typeid(candidate) == type.type) return *component;
    }
    return {};
}

}  // namespace

PropertyAddress PropertyAddress::Parse(std::string_view text, const Json& origin) {
    // The last colon divides: "Icon:Image.color" gives the path "Icon" and the property
    // "Image.color".
    const std::size_t colon = text.rfind(':');
    const bool hasPath = colon != std::string_view::npos;
    const std::string_view property = hasPath ? text.substr(colon + 1) : text;
    PropertyAddress address{
        .text = std::string(text), .path = std::string(text.substr(0, hasPath ? colon : 0)), .origin = origin};
    if (property == "position") {
        address.kind = Kind::Position;
    } else if (property == "rotation") {
        address.kind = Kind::Rotation;
    } else if (property == "scale") {
        address.kind = Kind::Scale;
    } else {
        address.kind = Kind::Field;
        FindField(address, property);
    }
    return address;
}

std::vector<AnimatedProperty> AnimatedProperty::FindAll(const PropertyAddress& address, SceneObject& root) {
    std::vector<AnimatedProperty> found;
    const auto take = [&](Ref<SceneObject> object) {
        if (object && (!address.component || ComponentOf(*object, *address.component))) {
            found.push_back({address, *object});
        }
    };
    const std::string_view path = address.path;
    const std::string_view first = path.substr(0, path.find('/'));
    // These paths are resolved from the root alone. Any other may begin at each object in the tree
    // that bears its first name, so one address can yield several properties.
    if (path.empty() || path.starts_with('.')) {
        take(root.FindPath(path));
    } else {
        root.ForEachInTree([&](SceneObject& object) {
            // For "Arm/Hand" the rest starts at 4. For "Arm" alone, 4 would lie past the end and
            // substr would throw, hence the minimum.
            if (object.Name() == first) take(object.FindPath(path.substr(std::min(first.size() + 1, path.size()))));
        });
    }
    if (found.empty())
        address.origin.Fail(fmt::format("{} has no {} to animate", Quoted(root.Name()), Quoted(address.text)));
    return found;
}

AnimatedProperty::AnimatedProperty(const PropertyAddress& address, SceneObject& object)
    : _kind(address.kind), _lanes(address.lanes), _object(object), _restPose(object.Pose().Local()) {
    // Scale is a factor, so 1 leaves the object as it was.
    if (_kind == Kind::Scale) _rest = Vec4(1);
    if (_kind == Kind::Field) {
        _component = ComponentOf(object, *address.component);
        // The cast gives the address of the whole object, which can differ from that of its
        // Component base.
        _field = address.field->locate(dynamic_cast<void*>(_component.Get()));
        std::memcpy(static_cast<void*>(&_rest), _field, sizeof(float) * _lanes);
    }
}

void AnimatedProperty::Set(Vec4 value) const {
    if (!_object) return;
    switch (_kind) {
        case Kind::Position: return _object->Pose().SetLocalPosition(_restPose.position + Vec3(value));
        case Kind::Rotation: return _object->Pose().SetLocalRotation(_restPose.rotation * Euler(Vec3(value)));
        case Kind::Scale: return _object->Pose().SetLocalScale(_restPose.scale * Vec3(value));
        case Kind::Field:
            // The pointer leads into the component, so it may be used only while the component
            // exists.
            if (_component) std::memcpy(_field, &value, sizeof(float) * _lanes);
    }
}

}  // namespace Qwyn

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/json.h"
#include "platform/runtime/component.h"

namespace Qwyn {

struct ContentType;
struct Field;

/// What a track of a clip drives: "scale", "ArmL:rotation" or "Icon:Image.color". Every value is handled as four lanes.
struct PropertyAddress {
    enum class Kind : std::int32_t { Position, Rotation, Scale, Field };

    /// `text` has no axis suffix. Fails at `origin` for an unknown class or field, or one that cannot be animated.
    static PropertyAddress Parse(std::string_view text, const Json& origin);

    std::string text;
    std::string path;
    Kind kind = Kind::Position;
    std::int32_t lanes = 3;
    const ContentType* component = nullptr;
    const Field* field = nullptr;
    Json origin;
};

/// One property of one object. Position, rotation and scale count from the pose that the object had when it was found.
class AnimatedProperty {
public:
    /// The property on each object at or below `root` that the address names. None is a `ContentError`.
    static std::vector<AnimatedProperty> FindAll(const PropertyAddress& address, SceneObject& root);

    /// The value that leaves the object as it was found.
    Vec4 Rest() const { return _rest; }
    /// Does nothing once the object or the component is gone.
    void Set(Vec4 value) const;

private:
    AnimatedProperty(const PropertyAddress& address, SceneObject& object);

    PropertyAddress::Kind _kind;
    std::int32_t _lanes;
    Ref<SceneObject> _object;
    Ref<Component> _component;
    void* _field = nullptr;  ///< Inside `_component`.
    Placement _restPose;
    Vec4 _rest;
};

}  // namespace Qwyn

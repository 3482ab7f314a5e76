#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/content/fields.h"

namespace Qwyn {

/// A component or asset class that content files can name.
struct ContentType {
    /// The first component of exactly this class.
    Ref<Component> FindOn(const SceneObject& object) const;

    const std::type_info& type;
    const Description& (*describe)();
    Component& (*addTo)(SceneObject& object) = nullptr;  ///< Null for an asset.
    Asset& (*createAsset)() = nullptr;                   ///< Null for a component.
    std::string_view folder;
};

class Types {
public:
    /// Makes a component or an asset known under its class name. A module does this in its `registerTypes`.
    template <class T>
    static void Register() {
        ContentType entry{typeid(T), &DescriptionOf<T>};
        if constexpr (std::is_base_of_v<Component, T>) {
            entry.addTo = [](SceneObject& object) -> Component& { return object.Add<T>(); };
        } else {
            entry.createAsset = []() -> Asset& { return Asset::Create<T>(); };
            entry.folder = T::kFolder;
        }
        Add(entry);
    }

    static const ContentType* Find(std::string_view name);
    static const ContentType* Find(const std::type_info& type);
    /// The object's class, which must be registered.
    static const ContentType& Of(const EngineObject& object);
    /// The component class that every object with this tag must hold, or null.
    static const ContentType* NeededWithTag(std::string_view tag);
    /// Makes a tag known to content, for the code that meets it. "Untagged" and the tags of `NeededWithTag` are known.
    static void AddTag(std::string_view tag);
    /// Content may give an object only a known tag.
    static bool IsKnownTag(std::string_view tag);
    /// In alphabetical order.
    static std::vector<std::string_view> KnownTags();

private:
    static void Add(const ContentType& entry);
};

}  // namespace Qwyn

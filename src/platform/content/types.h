#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/content/fields.h"

namespace Qwyn {

/// A component or asset class that content files can name.
struct ContentType {
    const std::type_info& type;
    const Description& (*describe)();
    Component& (*addTo)(SceneObject& object) = nullptr;  ///< Null for an asset.
    Asset& (*createAsset)() = nullptr;                   ///< Null for a component.
};

class Types {
public:
    /// Makes components and assets known under their class names. A module does this in its `registerTypes`.
    template <class... Classes>
    static void Register() {
        (RegisterOne<Classes>(), ...);
    }

    static const ContentType* Find(std::string_view name);
    static const ContentType* Find(const std::type_info& type);

private:
    template <class T>
    static void RegisterOne() {
        ContentType entry{typeid(T), &DescriptionOf<T>};
        if constexpr (std::is_base_of_v<Component, T>) {
            entry.addTo = [](SceneObject& object) -> Component& { return object.Add<T>(); };
        } else {
            entry.createAsset = []() -> Asset& { return Asset::Create<T>(); };
        }
        Add(entry);
    }

    static void Add(const ContentType& entry);
};

}  // namespace Qwyn

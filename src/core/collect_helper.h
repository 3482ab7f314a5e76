#pragma once

#include <algorithm>
#include <stdexcept>

namespace Qwyn {

/// Merging of maps, and iteration with an early stop.
class VbCollectHelper {
public:
    /// A key that is present gets the new value.
    template <class Map>
    static void AddRangeOverride(Map& dic, const Map& dicToAdd) {
        for (const auto& [key, value] : dicToAdd) dic.insert_or_assign(key, value);
    }

    /// A key that is present keeps its value.
    template <class Map>
    static void AddRangeNewOnly(Map& dic, const Map& dicToAdd) {
        for (const auto& [key, value] : dicToAdd) dic.try_emplace(key, value);
    }

    /// A key that is present is a `std::invalid_argument`; the pairs before it stay added.
    template <class Map>
    static void AddRange(Map& dic, const Map& dicToAdd) {
        for (const auto& [key, value] : dicToAdd) {
            if (!dic.try_emplace(key, value).second) throw std::invalid_argument("The map already holds this key");
        }
    }

    /// Whether the map holds at least one of the keys.
    template <class Map, class Keys>
    static bool ContainsKeys(const Map& dic, const Keys& keys) {
        return std::ranges::any_of(keys, [&dic](const auto& key) { return dic.contains(key); });
    }

    template <class Source, class Action>
    static void ForEach(Source&& source, Action action) {
        for (auto&& element : source) action(element);
    }

    /// Stops at the first element for which `func` is true.
    template <class Source, class Func>
    static void ForEachOrBreak(Source&& source, Func func) {
        for (auto&& element : source) {
            if (func(element)) return;
        }
    }
};

}  // namespace Qwyn

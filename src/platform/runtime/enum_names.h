#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime/errors.h"

namespace Qwyn {
namespace Detail {

constexpr std::size_t kNamedEnumValues = 64;

/// The compiler spells a member as "kValue = Scope::Name]", and any other value as "kValue = (Scope)7]".
template <auto kValue>
constexpr auto SpellEnumValue() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_suffix(1);
    text.remove_prefix(text.find_last_of(":) ") + 1);
    return text.front() >= '0' && text.front() <= '9' ? std::string_view() : text;
}

template <class Enum, std::size_t... kValues>
constexpr std::array<std::string_view, kNamedEnumValues> SpellEnum(std::index_sequence<kValues...>) {
    return {SpellEnumValue<static_cast<Enum>(kValues)>()...};
}

}  // namespace Detail

/// The member names of an enumeration by value, read from its declaration; empty where a value has no member.
/// Only the values 0 to 63 are looked at.
template <class Enum>
inline constexpr auto kEnumNames = Detail::SpellEnum<Enum>(std::make_index_sequence<Detail::kNamedEnumValues>());

/// The name of the member, or empty text for a value outside the enumeration.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    const auto index = static_cast<std::size_t>(value);
    return index < kEnumNames<Enum>.size() ? kEnumNames<Enum>[index] : std::string_view();
}

/// Throws an `ArgumentOutOfRange` that names `parameter` for a value outside the enumeration.
template <class Enum>
void RequireMember(std::string_view parameter, Enum value) {
    if (EnumName(value).empty()) throw ArgumentOutOfRange(parameter, value);
}

/// The member with exactly this name.
template <class Enum>
constexpr std::optional<Enum> EnumFromName(std::string_view name) {
    for (std::size_t value = 0; value < kEnumNames<Enum>.size(); ++value) {
        if (!name.empty() && kEnumNames<Enum>[value] == name) return static_cast<Enum>(value);
    }
    return std::nullopt;
}

}  // namespace Qwyn

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/errors.h"

namespace Qwyn {

/// One named value of an enumeration.
struct EnumMember {
    std::int64_t value;
    std::string_view name;
};

namespace Detail {

// The values looked at: 0 to 255, every single bit above them, and -128 to -1. Read as unsigned, that is their order.
constexpr std::size_t kSmallValues = 256;
constexpr std::size_t kHighBits = 24;
constexpr std::size_t kNegativeValues = 128;
constexpr std::size_t kScannedValues = kSmallValues + kHighBits + kNegativeValues;

constexpr std::uint32_t ScannedBits(std::size_t index) {
    if (index < kSmallValues) return static_cast<std::uint32_t>(index);
    if (index < kSmallValues + kHighBits) return std::uint32_t{kSmallValues} << (index - kSmallValues);
    return static_cast<std::uint32_t>(index - kScannedValues);
}

template <class Enum>
constexpr Enum ScannedValue(std::size_t index) {
    static_assert(sizeof(Enum) == sizeof(std::uint32_t), "enumerations are 32 bits wide");
    return static_cast<Enum>(ScannedBits(index));
}

template <std::size_t kCount>
struct Spelling {
    std::array<EnumMember, kCount> members{};
    std::size_t count = 0;
};

/// One instantiation spells every value. The compiler lists them as "kValues = {Scope::Name, (Scope)7, ...}", or
/// between angle brackets; a scope may hold brackets of its own, as in "{anonymous}" or "(anonymous namespace)".
template <class Enum, Enum... kValues>
constexpr auto SpellValues() {
    constexpr std::string_view kText = __PRETTY_FUNCTION__;
    constexpr std::string_view kList = "kValues = ";
    const char* at = __PRETTY_FUNCTION__ + kText.find(kList) + kList.size() + 1;

    Spelling<sizeof...(kValues)> spelling;
    for (const Enum value : {kValues...}) {
        const char* name = at;
        bool isNamed = true;
        for (std::int32_t depth = 0; depth > 0 || (*at != ',' && *at != '}' && *at != '>'); ++at) {
            if (*at == '{' || *at == '<' || *at == '(') ++depth;
            if (*at == '}' || *at == '>' || *at == ')') --depth;
            if (*at == ':') name = at + 1;
            if (*at == ':' || *at == ')') isNamed = *at == ':';
        }
        if (isNamed) {
            const auto size = static_cast<std::size_t>(at - name);
            spelling.members[spelling.count++] = {static_cast<std::int64_t>(value), std::string_view(name, size)};
        }
        at += 2;
    }
    return spelling;
}

template <class Enum, std::size_t... kIndices>
constexpr auto SpellEnum(std::index_sequence<kIndices...>) {
    return SpellValues<Enum, ScannedValue<Enum>(kIndices)...>();
}

template <class Enum>
inline constexpr auto kSpelling = SpellEnum<Enum>(std::make_index_sequence<kScannedValues>());

template <class Enum>
constexpr auto NamedMembers() {
    std::array<EnumMember, kSpelling<Enum>.count> members{};
    for (std::size_t index = 0; index < members.size(); ++index) members[index] = kSpelling<Enum>.members[index];
    return members;
}

}  // namespace Detail

/// The members of an enumeration, read from its declaration, for content, logs and parsing alike. They are found
/// among the values 0 to 255, the single bits above them and -128 to -1, and come in that order.
template <class Enum>
inline constexpr auto kEnumMembers = Detail::NamedMembers<Enum>();

/// The name of the member, or empty text for a value outside the enumeration.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    for (const EnumMember& member : kEnumMembers<Enum>) {
        if (member.value == static_cast<std::int64_t>(value)) return member.name;
    }
    return {};
}

/// Throws an `ArgumentOutOfRange` that names `parameter` for a value outside the enumeration.
template <class Enum>
void RequireMember(std::string_view parameter, Enum value) {
    if (EnumName(value).empty()) throw ArgumentOutOfRange(parameter, value);
}

/// The member with exactly this name.
template <class Enum>
constexpr std::optional<Enum> EnumFromName(std::string_view name) {
    for (const EnumMember& member : kEnumMembers<Enum>) {
        if (member.name == name) return static_cast<Enum>(member.value);
    }
    return std::nullopt;
}

}  // namespace Qwyn

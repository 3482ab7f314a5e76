#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/enum_names.h"

namespace Qwyn {

/// The names and values that an enumeration is known by, for matchers to compare.
template <class Enum>
std::vector<std::pair<std::string_view, std::int64_t>> Members() {
    std::vector<std::pair<std::string_view, std::int64_t>> members;
    for (const EnumMember& member : kEnumMembers<Enum>) members.emplace_back(member.name, member.value);
    return members;
}

}  // namespace Qwyn

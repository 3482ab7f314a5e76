#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/runtime/enum_names.h"

namespace Qwyn {

/// Reads an enumeration from a number, from a member's name in either case, or from several names between commas,
/// whose values are combined as flags.
class QwynEnumUtil {
public:
    template <class T>
    static bool CanBeParsedToEnum(std::string_view value) {
        return Parse(value, kEnumMembers<T>).has_value();
    }

    /// After a failure `result` is the value 0.
    template <class T>
    static bool TryParseEnum(std::string_view value, T& result) {
        const std::optional<std::int64_t> number = Parse(value, kEnumMembers<T>);
        result = static_cast<T>(number.value_or(0));
        return number.has_value();
    }

    /// A failure is a warning in the log, and gives the value 0.
    template <class T>
    static T ParseEnum(std::string_view value) {
        T result{};
        if (!TryParseEnum(value, result)) WarnOfFailure(value);
        return result;
    }

private:
    static std::optional<std::int64_t> Parse(std::string_view value, std::span<const EnumMember> members);
    static void WarnOfFailure(std::string_view value);
};

}  // namespace Qwyn

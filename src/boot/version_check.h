#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace Qwyn {

/// Compares versions of the form major.minor.patch. A text ends at its first a, b, f or p, so "1.2.3f1" is 1.2.3.
/// A part that is missing or no number counts as 0.
class QwynVersionCheck {
public:
    struct Version {
        friend auto operator<=>(const Version&, const Version&) = default;

        std::int32_t major = 0;
        std::int32_t minor = 0;
        std::int32_t patch = 0;
    };

    static std::int32_t PartialVersion(std::string_view version, std::int32_t index);
    static std::int32_t MajorVersion(std::string_view version) { return PartialVersion(version, 0); }
    static std::int32_t MinorVersion(std::string_view version) { return PartialVersion(version, 1); }
    static std::int32_t PatchVersion(std::string_view version) { return PartialVersion(version, 2); }
    static Version Parse(std::string_view version);

    static bool LessThan(std::string_view a, std::string_view b) { return Parse(a) < Parse(b); }
    static bool LessThanOrEqual(std::string_view a, std::string_view b) { return Parse(a) <= Parse(b); }
    static bool GreaterThan(std::string_view a, std::string_view b) { return Parse(a) > Parse(b); }
    static bool GreaterThanOrEqual(std::string_view a, std::string_view b) { return Parse(a) >= Parse(b); }
    static bool Equal(std::string_view a, std::string_view b) { return Parse(a) == Parse(b); }
};

}  // namespace Qwyn

/*
 * Extracts the numeric parts of a version text, on which the comparisons in the header rest.
 */
#include "boot/version_check.h"

#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"

namespace Qwyn {

std::int32_t QwynVersionCheck::PartialVersion(std::string_view version, std::int32_t index) {
    if (index < 0) throw ArgumentOutOfRange("index", index);
    // For "1.12.3f1" and index 1 the text is cut to "1.12.3", one point is skipped to leave
    // "12.3", and the result is 12.
    std::string_view rest = version.substr(0, version.find_first_of("abfp"));
    for (; index > 0; --index) {
        const std::size_t point = rest.find('.');
        if (point == std::string_view::npos) return 0;
        rest.remove_prefix(point + 1);
    }
    return ParseWrittenInteger(rest.substr(0, rest.find('.'))).value_or(0);
}

QwynVersionCheck::Version QwynVersionCheck::Parse(std::string_view version) {
    return {MajorVersion(version), MinorVersion(version), PatchVersion(version)};
}

}  // namespace Qwyn

#include "core/enum_util.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace Qwyn {
namespace {

std::optional<std::int32_t> FindMember(std::string_view name, std::span<const std::string_view> names) {
    const auto member = std::ranges::find_if(names, [name](auto known) { return EqualsIgnoringCase(known, name); });
    if (name.empty() || member == names.end()) return std::nullopt;
    return static_cast<std::int32_t>(member - names.begin());
}

}  // namespace

std::optional<std::int32_t> QwynEnumUtil::Parse(std::string_view value, std::span<const std::string_view> names) {
    if (const auto number = ParseWrittenInteger(value)) return number;

    std::int32_t flags = 0;
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find(',', start), value.size());
        const auto member = FindMember(Trimmed(value.substr(start, end - start)), names);
        if (!member) return std::nullopt;
        flags |= *member;
        start = end + 1;
    }
    return flags;
}

void QwynEnumUtil::WarnOfFailure(std::string_view value) {
    EngineLog::Warning(fmt::format("Enum Parsing failed: \"{}\" is neither a member nor a number", value));
}

}  // namespace Qwyn

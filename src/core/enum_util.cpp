#include "core/enum_util.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace Qwyn {
namespace {

std::optional<std::int64_t> FindMember(std::string_view name, std::span<const EnumMember> members) {
    const auto member =
        std::ranges::find_if(members, [name](const EnumMember& known) { return EqualsIgnoringCase(known.name, name); });
    if (member == members.end()) return std::nullopt;
    return member->value;
}

}  // namespace

std::optional<std::int64_t> QwynEnumUtil::Parse(std::string_view value, std::span<const EnumMember> members) {
    if (const auto number = ParseWrittenInteger(value)) return number;

    std::int64_t flags = 0;
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find(',', start), value.size());
        const auto member = FindMember(Trimmed(value.substr(start, end - start)), members);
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

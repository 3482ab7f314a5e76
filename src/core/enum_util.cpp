/*
 * Turns text into the bits of an enumeration value. `Read` decides between a number, which must
 * fit the underlying type, and a comma-separated list of names, whose values are combined. `Parse`
 * keeps only the value, while `WarnOfFailure` reads the same text again to find the reason for the
 * log, so both follow the same rules.
 */
#include "core/enum_util.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/host/unicode.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

/// What the text gives, or why it gives nothing.
struct Reading {
    std::optional<std::int64_t> value;
    std::string_view unnamed;  ///< The first text between commas that names no member.
};

/// Written as a decimal integer with an optional sign, whether or not it fits.
bool IsWrittenInteger(std::string_view text) {
    // Only one sign is taken off, so "+-5" is not an integer and is looked up as a name.
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && std::ranges::all_of(text, [](char letter) { return letter >= '0' && letter <= '9'; });
}

/// The bits of the number in an integer of this kind, or nothing when it does not fit.
std::optional<std::int64_t> FittingNumber(std::string_view text, bool isSigned, std::size_t bits) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (isSigned) {
        const auto number = ParseNumber<std::int64_t>(text);
        // For 8 bits the shift by 57 leaves seven ones, 127, and the range is -128 to 127. For 64
        // bits the lower bound, written as `-largest - 1`, does not overflow.
        const auto largest = static_cast<std::int64_t>(~std::uint64_t{0} >> (65 - bits));
        if (!number || *number > largest || *number < -largest - 1) return std::nullopt;
        return number;
    }
    const auto number = ParseNumber<std::uint64_t>(text);
    // For 8 bits the shift by 56 leaves 255; for 64 bits nothing is shifted out.
    if (!number || *number > ~std::uint64_t{0} >> (64 - bits)) return std::nullopt;
    // An unsigned number above the signed maximum keeps its bits here and appears negative until
    // it is cast to the enumeration.
    return static_cast<std::int64_t>(*number);
}

Reading Read(std::string_view value, std::span<const EnumMember> members, bool isSigned, std::size_t bits) {
    // A number that does not fit ends here without `unnamed` being set, which is why
    // `WarnOfFailure` tests the text again to choose its message.
    if (IsWrittenInteger(Trimmed(value))) return {FittingNumber(Trimmed(value), isSigned, bits), {}};

    std::int64_t flags = 0;
    // The comparison includes the end, so empty text and the piece after a closing comma are
    // looked up as an empty name and fail, instead of passing as 0.
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find(',', start), value.size());
        const std::string_view name = Trimmed(value.substr(start, end - start));
        const auto member = std::ranges::find_if(
            members, [name](const EnumMember& known) { return Unicode::EqualsIgnoringCase(known.name, name); });
        if (member == members.end()) return {std::nullopt, name};
        // With `Left` as 1 and `Right` as 2, "left, RIGHT" gives 3.
        flags |= member->value;
        start = end + 1;
    }
    return {flags, {}};
}

}  // namespace

std::optional<std::int64_t> QwynEnumUtil::Parse(std::string_view value, std::span<const EnumMember> members,
                                                Numbers numbers) {
    return Read(value, members, numbers.isSigned, numbers.bits).value;
}

void QwynEnumUtil::WarnOfFailure(std::string_view value, std::span<const EnumMember> members, Numbers numbers,
                                 const std::type_info& type) {
    const Reading reading = Read(value, members, numbers.isSigned, numbers.bits);
    const std::string failure = IsWrittenInteger(Trimmed(value))
                                    ? fmt::format("{} is outside the range of {}", Trimmed(value), ShortTypeName(type))
                                    : fmt::format("\"{}\" names no member of {}", reading.unnamed, ShortTypeName(type));
    EngineLog::Warning("Enum Parsing failed: " + failure);
}

}  // namespace Qwyn

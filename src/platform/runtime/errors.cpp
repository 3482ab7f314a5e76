/*
 * Builds the texts of errors whose message needs formatting or escaping.
 */
#include "platform/runtime/errors.h"

#include <fmt/format.h>

namespace Qwyn {

std::string ArgumentOutOfRange::Message(std::string_view parameter, std::int64_t value) {
    return fmt::format("{} is out of range: {}", parameter, value);
}

// Separate from the signed form so that a value above the largest signed one is not printed as
// negative.
std::string ArgumentOutOfRange::Message(std::string_view parameter, std::uint64_t value) {
    return fmt::format("{} is out of range: {}", parameter, value);
}

std::string ContentError::Shown(std::string message) {
    // The search resumes at the backslash just written, which is no NUL, so the loop ends.
    for (std::size_t at = message.find('\0'); at != std::string::npos; at = message.find('\0', at)) {
        message.replace(at, 1, "\\0");
    }
    return message;
}

}  // namespace Qwyn

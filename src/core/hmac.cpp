/*
 * Prints each byte of the keyed hash as two digits, so 10 becomes "0a".
 */
#include "core/hmac.h"

#include <fmt/format.h>

#include "platform/services/keyed_hash.h"

namespace Qwyn {

std::string QwynHmac::Hash(std::string_view key, std::string_view data) {
    return fmt::format("{:02x}", fmt::join(HmacSha256(key, data), ""));
}

}  // namespace Qwyn

/*
 * Computes a keyed digest of 32 raw bytes, or throws.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Qwyn {

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view data);

}  // namespace Qwyn

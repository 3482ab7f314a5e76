#include "platform/services/keyed_hash.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Qwyn {

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view data) {
    std::array<std::uint8_t, 32> digest{};
    // To the library a null key means that none is given, which is not the same as an empty one.
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.empty() ? "" : key.data(), key.size(),
                   reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(), digest.size(),
                   nullptr)) {
        throw std::runtime_error("HMAC-SHA256 is not available");
    }
    return digest;
}

}  // namespace Qwyn

#pragma once

#include <string>
#include <string_view>

namespace Qwyn {

class QwynHmac {
public:
    /// The HMAC-SHA256 of the text, as 64 lower-case hexadecimal digits.
    static std::string Hash(std::string_view key, std::string_view data);
};

}  // namespace Qwyn

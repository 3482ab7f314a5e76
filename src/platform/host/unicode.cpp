#include "platform/host/unicode.h"

#include <utf8proc.h>

namespace Qwyn {

char32_t Unicode::Take(std::string_view& text) {
    utf8proc_int32_t character = 0;
    const auto length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
    text.remove_prefix(length > 0 ? static_cast<std::size_t>(length) : 1);
    return length > 0 ? static_cast<char32_t>(character) : U'\uFFFD';
}

std::u32string Unicode::Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += Take(text);
    return characters;
}

std::string Unicode::Encode(char32_t character) {
    utf8proc_uint8_t bytes[4];
    return std::string(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
}

Unicode::Category Unicode::CategoryOf(char32_t character) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(character))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LT: return Category::Capital;
        case UTF8PROC_CATEGORY_LL: return Category::Lowercase;
        case UTF8PROC_CATEGORY_ND: return Category::Digit;
        default: return Category::Other;
    }
}

char32_t Unicode::ToLower(char32_t character) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(character)));
}

}  // namespace Qwyn

/*
 * Wraps utf8proc to split UTF-8 into characters, encode, classify and fold them. `Decode` repeats
 * `Take` until nothing is left, and `EqualsIgnoringCase` compares folded copies unless both texts
 * are ASCII. Malformed UTF-8 does not throw: `Take` replaces it and `Folded` gives it back.
 */
#include "platform/host/unicode.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/runtime/text.h"

namespace Qwyn {
namespace {

bool IsAscii(std::string_view text) {
    // Where `char` is signed, a byte such as 0xC3 is negative and would pass as ASCII without the
    // cast.
    return std::ranges::all_of(text, [](char letter) { return static_cast<unsigned char>(letter) < 0x80; });
}

}  // namespace

char32_t Unicode::Take(std::string_view& text) {
    utf8proc_int32_t character = 0;
    const auto length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
    // The length is negative for malformed bytes. Dropping one byte then lets the next call start
    // just after it, so `Decode` always moves on: the bytes FF 61 give U+FFFD and then "a".
    text.remove_prefix(length > 0 ? static_cast<std::size_t>(length) : 1);
    return length > 0 ? static_cast<char32_t>(character) : U'\uFFFD';
}

std::u32string Unicode::Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += Take(text);
    return characters;
}

std::string Unicode::Encode(char32_t character) {
    // Four bytes hold the longest UTF-8 sequence. A value above U+10FFFF encodes to no bytes, and
    // so to an empty string.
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

// Maps one character to one; a character without a lowercase form comes back unchanged.
char32_t Unicode::ToLower(char32_t character) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(character)));
}

std::string Unicode::Folded(std::string_view text) {
    utf8proc_uint8_t* folded = nullptr;
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD);
    const auto length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &folded, options);
    // On an error utf8proc hands over no buffer, so there is nothing to free.
    if (length < 0) return std::string(text);
    // The buffer comes from `malloc`, so it has to go to `free`, even if building the string
    // throws.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(folded, std::free);
    return std::string(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
}

bool Unicode::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Outside ASCII a letter may fold to ASCII, as the Kelvin sign does to k, so both must be of ASCII alone.
    if (IsAscii(a) && IsAscii(b)) return Qwyn::EqualsIgnoringCase(a, b);
    return Folded(a) == Folded(b);
}

}  // namespace Qwyn

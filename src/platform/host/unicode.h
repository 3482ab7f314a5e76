#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Qwyn {

/// Characters as Unicode knows them, whatever the culture.
class Unicode {
public:
    /// `Capital` is an uppercase or a titlecase letter, and `Digit` a decimal one.
    enum class Category : std::int32_t { Other, Capital, Lowercase, Digit };

    /// Removes the first character of a text that is not empty. Each byte that is not valid UTF-8 gives U+FFFD.
    static char32_t Take(std::string_view& text);
    static std::u32string Decode(std::string_view text);
    static std::string Encode(char32_t character);

    static Category CategoryOf(char32_t character);
    static char32_t ToLower(char32_t character);

    /// The text with every letter in the one case of Unicode's full case folding, and composed (NFC), so that texts
    /// that read alike in any case and any composition are the same: "STRASSE" and "Straße", "CAFÉ" and "café". Text
    /// that is not valid UTF-8 is given back as it is.
    static std::string Folded(std::string_view text);
    /// Whether the two are the same when folded. Text of ASCII alone is compared as it stands, without a copy.
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
};

}  // namespace Qwyn

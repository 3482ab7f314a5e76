#pragma once

#include <string>
#include <string_view>

namespace Qwyn {

/// How the device's language writes numbers and letters. Until the host or a test sets one, it is the invariant
/// culture, which writes a decimal point.
class Culture {
public:
    /// `name` is a language with an optional country, such as "ru" or "de-CH"; empty is the invariant culture.
    static void Set(std::string_view name);
    /// Takes the language that the user prefers.
    static void SetFromDevice();

    static char DecimalSeparator();
    /// The shortest text that reads back as `value`: "12.5", "100", "1E-05".
    static std::string General(float value);
    /// Exactly this many decimals; halves round away from zero.
    static std::string Fixed(double value, int decimals);

    /// Lower-cases UTF-8 text. In Turkish and Azerbaijani "I" becomes the dotless "ı".
    static std::string ToLower(std::string_view text);
};

}  // namespace Qwyn

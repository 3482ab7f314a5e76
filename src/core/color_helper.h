#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/color.h"

namespace Qwyn {

class ColorHelper {
public:
    /// Reads up to four hexadecimal bytes, red to alpha, ignoring "#", "0x" and "$". Channels that the text lacks are
    /// those of opaque black, and only an empty text gives the fallback. Throws `std::invalid_argument` at a bad byte.
    static Color HexStrToColor(std::string_view hexStrColor, Color fallbackColor = {});

    /// Wraps the text in a colour tag, without alpha.
    static std::string ColorText(std::string_view text, Color color);
};

}  // namespace Qwyn

/*
 * Converts between colours and hexadecimal text. Reading first strips the prefixes wherever they
 * stand, then takes two digits at a time and fills the channels in order; writing clamps and
 * rounds each channel before it is printed as two digits. No state is kept between calls.
 */
#include "core/color_helper.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/runtime/math.h"
#include "platform/runtime/text.h"

namespace Qwyn {
namespace {

constexpr std::size_t kDigitsOfByte = 2;

void RemoveAll(std::string& text, std::string_view piece) {
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
}

float ReadChannel(std::string_view digits) {
    const auto byte = ParseNumber<std::uint8_t>(Trimmed(digits), 16);
    if (!byte) throw std::invalid_argument(fmt::format("\"{}\" is not a hexadecimal byte", digits));
    return static_cast<float>(*byte) / 255;
}

/// Halves round to the even neighbour.
long ToByte(float channel) { return std::lrint(Clamp01(channel) * 255); }

}  // namespace

Color ColorHelper::HexStrToColor(std::string_view hexStrColor, Color fallbackColor) {
    if (hexStrColor.empty()) return fallbackColor;

    std::string digits(hexStrColor);
    for (const std::string_view prefix : {"#", "0x", "$"}) RemoveAll(digits, prefix);

    Color color = kBlack;
    std::string_view rest = digits;
    // The array order is the order of the digits in the text, so it must stay red, green, blue,
    // alpha.
    for (float* channel : {&color.r, &color.g, &color.b, &color.a}) {
        // A single leftover digit is ignored: "FF8" sets red to 1 and leaves green at 0.
        if (rest.size() < kDigitsOfByte) break;
        *channel = ReadChannel(rest.substr(0, kDigitsOfByte));
        rest.remove_prefix(kDigitsOfByte);
    }
    return color;
}

std::string ColorHelper::ColorText(std::string_view text, Color color) {
    // A channel of 0.5 scales to 127.5, rounds to the even 128 and prints as "80".
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                       text);
}

}  // namespace Qwyn

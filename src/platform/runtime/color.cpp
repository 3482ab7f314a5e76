/*
 * Turns colour text into channels from 0 to 1: hex digits after a hash sign, or a known name in
 * any case, whose digits take the same path. Other text gives no value.
 */
#include "platform/runtime/color.h"

#include <cstdint>
#include <utility>

#include "platform/runtime/text.h"

namespace Qwyn {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "00FFFF"},   {"black", "000000"},   {"blue", "0000FF"},   {"brown", "A52A2A"}, {"cyan", "00FFFF"},
    {"gray", "808080"},   {"green", "008000"},   {"grey", "808080"},   {"lime", "00FF00"},  {"fuchsia", "FF00FF"},
    {"maroon", "800000"}, {"magenta", "FF00FF"}, {"navy", "000080"},   {"olive", "808000"}, {"orange", "FFA500"},
    {"purple", "800080"}, {"red", "FF0000"},     {"silver", "C0C0C0"}, {"teal", "008080"},  {"white", "FFFFFF"},
    {"yellow", "FFFF00"}};

std::optional<Color> FromHexDigits(std::string_view digits) {
    // Up to four digits are one per channel, more are two, so only lengths 3, 4, 6 and 8 pass.
    // Five digits fail on the remainder, ten on the count.
    const std::size_t width = digits.size() > 4 ? 2 : 1;
    const std::size_t count = digits.size() / width;
    if (digits.size() % width != 0 || count < 3 || count > 4) return std::nullopt;

    // Alpha stays 1 when only three channels are given.
    float channels[] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = ParseNumber<std::uint8_t>(digits.substr(i * width, width), 16);
        if (!value) return std::nullopt;
        // Divides by the largest value of that width, so F and FF both give 1, while 8 gives 8/15.
        channels[i] = static_cast<float>(*value) / (width == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (text.starts_with('#')) return FromHexDigits(text.substr(1));
    for (const auto& [name, digits] : kNamedColors) {
        if (EqualsIgnoringCase(text, name)) return FromHexDigits(digits);
    }
    return std::nullopt;
}

}  // namespace Qwyn

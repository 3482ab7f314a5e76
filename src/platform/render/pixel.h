/*
 * Converts colours between floating-point channels and bytes, clamping to 0 to 1 on the way in; a
 * default pixel is opaque white.
 */
#pragma once

#include <cstdint>

#include "platform/runtime/color.h"
#include "platform/runtime/math.h"

namespace Qwyn {

/// A colour in four bytes, as textures and vertices keep it.
struct Pixel {
    static constexpr Pixel From(Color color) { return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}; }
    static constexpr std::uint8_t Byte(float channel) {
        // The added half rounds to the nearest byte, as the cast truncates: 0.5 becomes 128.
        return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f);
    }

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend bool operator==(const Pixel&, const Pixel&) = default;

    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

}  // namespace Qwyn

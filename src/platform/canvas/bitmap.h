#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/pixel.h"

namespace Qwyn {

/// A rasterised sprite or glyph. Like a texture's, its pixels run from the bottom-left corner and have straight alpha.
struct Bitmap {
    static constexpr std::int32_t kMaxSide = 2040;  ///< With a margin, it fits the smallest texture limit.

    Bitmap() = default;
    /// Clear white.
    Bitmap(std::int32_t columns, std::int32_t rows)
        : width(columns), height(rows), pixels(static_cast<std::size_t>(columns * rows), Pixel{.a = 0}) {}

    Pixel& At(std::int32_t x, std::int32_t y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    Pixel At(std::int32_t x, std::int32_t y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Pixel> pixels;
    Vec2 bearing;  ///< Of a glyph: pixels from the pen to the bottom-left corner.
};

}  // namespace Qwyn

#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <cstddef>
#include <ostream>

#include "platform/render/texture.h"

namespace Qwyn {

inline void PrintTo(const Color& color, std::ostream* stream) {
    *stream << '(' << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ')';
}

/// Matches a `Color` that is, but for rounding, the one that the HTML text names.
MATCHER_P(LooksLike, html, "") {
    const Color gap = arg - Color::FromHtml(html).value();
    return std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b), std::abs(gap.a)}) < 0.012f;
}

/// Of two pictures of one size.
inline std::size_t CountDifferentPixels(const Texture& first, const Texture& second) {
    const std::span<const Pixel> a = first.Pixels(), b = second.Pixels();
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

}  // namespace Qwyn

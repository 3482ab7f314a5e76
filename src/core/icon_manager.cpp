/*
 * Makes, caches and transforms small textures. Solid colours, rotation and `ResizeTexture` all go
 * through `Painted`, which asks a function for the colour of each target pixel; `Resize` instead
 * draws into a render target and reads the result back. Two maps keep the shared icons, one by
 * path and one by colour and size, and nothing here removes their entries.
 */
#include "core/icon_manager.h"

#include <array>
#include <bit>
#include <map>
#include <string>
#include <tuple>

#include "platform/content/resources.h"
#include "platform/render/render_target.h"

namespace Qwyn {
namespace {

/// The colour by its bits, which can be ordered even when a channel is not a number.
using ColorBits = std::array<std::uint32_t, 4>;

// `std::less<>` lets a `string_view` be looked up without building a string.
std::map<std::string, Ref<Texture>, std::less<>> icons;
// Equal bits are needed for a match, so 0.0 and -0.0 in a channel give separate icons.
std::map<std::tuple<ColorBits, std::int32_t, std::int32_t>, Ref<Texture>> colorIcons;

// Fills the texture row by row, with x running fastest, and returns it. `colorAt` receives
// whole-number coordinates, those of the pixel's low corner and not of its middle.
template <class ColorAt>
Texture& Painted(Texture& texture, ColorAt colorAt) {
    std::vector<Pixel> pixels;
    // The cast comes before the product, so that it is not computed in 32 bits.
    pixels.reserve(static_cast<std::size_t>(texture.Width()) * texture.Height());
    for (std::int32_t y = 0; y < texture.Height(); ++y) {
        for (std::int32_t x = 0; x < texture.Width(); ++x) pixels.push_back(Pixel::From(colorAt(Vec2(x, y))));
    }
    texture.SetPixels(std::move(pixels));
    return texture;
}

Vec2 SizeOf(const Texture& texture) { return Vec2(texture.Width(), texture.Height()); }

/// Beyond the last column or row, the last.
Color Clamped(const Texture& source, float x, float y) {
    return source.GetPixel(std::min(Saturate(x), source.Width() - 1), std::min(Saturate(y), source.Height() - 1));
}

// Blends along x within the two nearest rows, then between those rows along y. At x = 2.25 a row
// gives three quarters of column 2 and one quarter of column 3; at a whole number both columns are
// the same and the weight is 0.
Color Bilinear(const Texture& source, Vec2 at) {
    const Vec2 low = glm::floor(at), high = glm::ceil(at);
    const auto row = [&](float y) { return Lerp(Clamped(source, low.x, y), Clamped(source, high.x, y), at.x - low.x); };
    return Lerp(row(low.y), row(high.y), at.y - low.y);
}

/// The mean of the source pixels that the area between the two corners touches, in source pixels.
Color Average(const Texture& source, Vec2 lowCorner, Vec2 highCorner) {
    // Rounding outwards takes in pixels that are only partly covered, and they count in full: an
    // area from 1.5 to 3 averages columns 1 and 2.
    const glm::ivec2 low(glm::max(glm::floor(lowCorner), 0.0f));
    const glm::ivec2 high(glm::min(glm::ceil(highCorner), SizeOf(source)));
    Color sum;
    for (std::int32_t y = low.y; y < high.y; ++y) {
        for (std::int32_t x = low.x; x < high.x; ++x) sum = sum + source.GetPixel(x, y);
    }
    return sum * (1.0f / static_cast<float>((high.x - low.x) * (high.y - low.y)));
}

}  // namespace

Texture& QwynIconManager::GetIcon(Color color, std::int32_t width, std::int32_t height) {
    // A new key inserts an empty reference, which the next line fills in place. If creating the
    // texture throws, the entry stays empty and the next call tries again.
    Ref<Texture>& icon = colorIcons[{std::bit_cast<ColorBits>(color), width, height}];
    if (!icon) icon = Painted(Asset::Create<Texture>(width, height), [color](Vec2) { return color; });
    return *icon;
}

Texture& QwynIconManager::GetIconFromHtmlColorString(std::string_view htmlString, Color fallback) {
    return GetIcon(GetColorFromHtml(htmlString, fallback));
}

Ref<Texture> QwynIconManager::GetIconAtPath(std::string_view path) {
    if (const auto known = icons.find(path); known != icons.end()) return known->second;
    Ref<Texture> icon = Resources::Api().Load(path, AssetType::Of<Texture>()).As<Texture>();
    if (!icon) icon = Asset::Create<Texture>();
    icons.emplace(path, icon);
    return icon;
}

Color QwynIconManager::GetColorFromHtml(std::string_view htmlString, Color fallback) {
    return Color::FromHtml(htmlString).value_or(fallback);
}

// Works backwards: for each target pixel it finds the source point that lands there, so no target
// pixel is left unpainted between others.
Texture& QwynIconManager::Rotate(const Texture& tex, float angle) {
    const Vec2 center = SizeOf(tex) / 2.0f;
    return Painted(Asset::Create<Texture>(tex.Width(), tex.Height()), [&](Vec2 pixel) {
        // The half moves from the pixel's corner to its middle. In a width of 3 the centre is 1.5,
        // so column 1 has an arm of 0 and stays in place.
        const Vec2 arm = pixel + 0.5f - center;
        return getPixel(tex, center.x + rot_x(angle, arm.x, arm.y), center.y + rot_y(angle, arm.x, arm.y));
    });
}

// With `rot_y` this turns a point about the origin: at 90 degrees (1, 0) becomes (0, 1). `Rotate`
// applies it to the place being read, so the picture itself turns the opposite way.
float QwynIconManager::rot_x(float angle, float x, float y) {
    return std::cos(glm::radians(angle)) * x - std::sin(glm::radians(angle)) * y;
}

float QwynIconManager::rot_y(float angle, float x, float y) {
    return std::sin(glm::radians(angle)) * x + std::cos(glm::radians(angle)) * y;
}

Color QwynIconManager::getPixel(const Texture& tex, float x, float y) {
    // The upper bounds are exclusive, and a coordinate that is not a number fails the comparisons
    // and reads as clear.
    const bool isInside = x >= 0 && x < SizeOf(tex).x && y >= 0 && y < SizeOf(tex).y;
    return isInside ? tex.GetPixel(Saturate(x), Saturate(y)) : Color();
}

Texture& QwynIconManager::ResizeTexture(const Texture& pSource, ImageFilterMode pFilterMode, float pScale) {
    const Vec2 from = SizeOf(pSource);
    // Halves go to the even neighbour in the default rounding mode: 5 pixels at a scale of 0.5
    // become 2.
    const Vec2 to(std::nearbyint(from.x * pScale), std::nearbyint(from.y * pScale));
    Texture& target = Asset::Create<Texture>(Saturate(to.x), Saturate(to.y), TextureFormat::Rgba32, false);
    return Painted(target, [&](Vec2 pixel) {
        // Uses the rounded size and not `pScale`, so that the target spans the whole source: from
        // 5 columns to 2, column 1 reads at 2.5.
        const Vec2 at = pixel / to * from;
        switch (pFilterMode) {
            case ImageFilterMode::Nearest: return Clamped(pSource, std::nearbyint(at.x), std::nearbyint(at.y));
            case ImageFilterMode::Biliner: return Bilinear(pSource, at);
            // The corners are those of the target pixel, projected onto the source: from 4 columns
            // to 2, column 1 covers 2 to 4.
            case ImageFilterMode::Average: return Average(pSource, pixel * from / to, (pixel + 1.0f) * from / to);
        }
        return Color();
    });
}

Texture& QwynIconManager::Resize(Texture& source, std::int32_t newWidth, std::int32_t newHeight) {
    // Set before the copy, so that the scaling picks single source pixels and does not blend
    // neighbours.
    source.SetFilter(FilterMode::Point);
    RenderTarget target(newWidth, newHeight);
    target.CopyFrom(source);
    Texture& resized = Asset::Create<Texture>(newWidth, newHeight);
    target.ReadInto(resized);
    return resized;
}

}  // namespace Qwyn

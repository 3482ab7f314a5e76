#pragma once

#include <cstdint>
#include <string_view>

#include "platform/render/texture.h"

namespace Qwyn {

enum class ImageFilterMode : std::int32_t { Nearest, Biliner, Average };

/// Small textures. The `GetIcon` family shares what it returns; the caller destroys every other result.
class QwynIconManager {
public:
    /// A texture of one colour.
    static Texture& GetIcon(Color color, std::int32_t width = 1, std::int32_t height = 1);
    static Texture& GetIconFromHtmlColorString(std::string_view htmlString, Color fallback = kBlack);
    /// A path without a texture gets a placeholder of one pixel, and keeps it.
    static Ref<Texture> GetIconAtPath(std::string_view path);
    static Color GetColorFromHtml(std::string_view htmlString, Color fallback = kBlack);

    /// The picture turned clockwise about its centre, in degrees. What no pixel of it covers is clear.
    static Texture& Rotate(const Texture& tex, float angle);
    static float rot_x(float angle, float x, float y);
    static float rot_y(float angle, float x, float y);
    /// Clear outside the texture.
    static Color getPixel(const Texture& tex, float x, float y);

    /// A scale that leaves no pixel is an `ArgumentOutOfRange`.
    static Texture& ResizeTexture(const Texture& pSource, ImageFilterMode pFilterMode, float pScale);
    /// Scales on the graphics device, and leaves the source with point sampling.
    static Texture& Resize(Texture& source, std::int32_t newWidth, std::int32_t newHeight);
};

}  // namespace Qwyn

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/texture.h"
#include "platform/runtime/math.h"

namespace Qwyn {

struct Bitmap;

/// A picture from an SVG file, rasterised when it is first shown and at the size that it is shown in.
///
/// The `<svg>` element gives its `width` and `height` in canvas units. With `data-border="left bottom right top"`, or
/// one number for all four, the sprite is sliced: its borders keep their size while the middle stretches. With
/// `data-soft="true"` it is rasterised in its own size only, which is all that a gradient or a glow needs.
///
/// As a texture, such as a material's, it has one pixel for each canvas unit.
class Sprite final : public Texture {
public:
    static Asset& Import(const std::filesystem::path& file);

    /// Throws a `LineContentError` for text that is no well-formed SVG picture of a usable size, that holds a value
    /// that cannot be drawn as it is written, or that holds too much to draw quickly.
    explicit Sprite(std::string svg);

    Vec2 Size() const { return _size; }
    /// Left, bottom, right and top.
    Vec4 Border() const { return _border; }
    bool IsSliced() const { return _border != Vec4(0); }
    bool IsSoft() const { return _isSoft; }
    /// Never the same for two sprites.
    std::uint32_t Id() const { return _id; }

    /// The picture in its own proportions, `width` pixels wide or as near to that as the size of a bitmap allows.
    Bitmap Rasterise(std::int32_t width) const;

private:
    /// The picture as the rasteriser is given it, and what its `<svg>` element says.
    struct Picture {
        std::string svg;
        Vec2 size;
        Vec4 border;
        bool isSoft = false;
    };

    explicit Sprite(Picture picture);
    static Picture Read(std::string text);

    std::vector<Pixel> Paint() const override;

    std::string _svg;
    std::string _file;  ///< Below the assets folder; empty for a picture that code made.
    Vec2 _size;
    Vec4 _border;
    bool _isSoft = false;
    std::uint32_t _id;
};

}  // namespace Qwyn

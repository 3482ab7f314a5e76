/*
 * Keeps a picture in memory, bottom row first and with straight alpha, and a premultiplied copy on
 * the device for drawing. Pixels come from ImportPng or SetPixels, or else from Paint at the first
 * need. SetPixels and SetPixel mark the device copy as out of date, and the next Bind sends the
 * whole picture again, so several changes between two binds cost one upload. PNG files run from
 * the top, so reading and saving both turn the rows over.
 */
#include "platform/render/texture.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/render/gl.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Owned(SDL_Surface* surface) {
    // SDL reports a failure as null, with the reason in SDL_GetError.
    if (!surface) throw std::runtime_error(SDL_GetError());
    return {surface, &SDL_FreeSurface};
}

/// A surface's rows run from the top; `y` counts from the bottom.
std::byte* RowOf(const SDL_Surface& surface, std::int32_t y) {
    // In a surface 4 rows high, y = 0 gives row 3. The step is the pitch, since a row may be
    // padded beyond its pixels.
    return static_cast<std::byte*>(surface.pixels) + static_cast<std::ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

/// Rows are premultiplied and sent a band at a time, so that the picture is not held twice beside the device's copy.
constexpr std::size_t kBandPixels = 64 * 1024;

/// The levels that make a full chain of mip maps.
GLsizei LevelsOf(std::int32_t width, std::int32_t height) {
    GLsizei levels = 1;
    // The longer side decides: 300 × 100 halves through 150, 75, 37, 18, 9, 4 and 2 to 1, which
    // makes 9 levels.
    for (std::int32_t side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

/// Into the bound texture, whose storage is made at the first upload: with all its levels at once, since a driver
/// that adds them later holds the picture twice meanwhile.
void Upload(std::span<const Pixel> straight, std::int32_t width, std::int32_t height, bool hasMipLevels,
            bool hasStorage) {
    // Storage of this kind is fixed once made and cannot be made again for the same texture, so
    // later uploads only replace pixels.
    if (!hasStorage) glTexStorage2D(GL_TEXTURE_2D, hasMipLevels ? LevelsOf(width, height) : 1, GL_RGBA8, width, height);
    // A picture 1000 pixels wide goes up 65 rows at a time, and one wider than a band still goes
    // row by row.
    const auto bandRows = static_cast<std::int32_t>(std::max<std::size_t>(1, kBandPixels / width));
    std::vector<Pixel> band;
    for (std::int32_t y = 0; y < height; y += bandRows) {
        const std::int32_t rows = std::min(bandRows, height - y);
        const auto rowsOfPixels =
            straight.subspan(static_cast<std::size_t>(y) * width, static_cast<std::size_t>(rows) * width);
        band.assign(rowsOfPixels.begin(), rowsOfPixels.end());
        for (Pixel& pixel : band) {
            // Adding 127 rounds to the nearest: 5 at alpha 100 gives 627 / 255 = 2, where plain
            // division gives 1. Alpha 255 leaves a channel unchanged.
            for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
                *channel = static_cast<std::uint8_t>((*channel * pixel.a + 127) / 255);
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
}

}  // namespace

struct Texture::DeviceCopy {
    Gl::Texture name;
    bool hasStorage = false;
    // Cleared when pixels change, while hasStorage stays set.
    bool isCurrent = false;
};

Texture::Texture(std::int32_t width, std::int32_t height, TextureFormat format, bool hasMipLevels)
    : _width(CheckedSide(width)), _height(CheckedSide(height)), _format(format), _hasMipLevels(hasMipLevels) {}

Texture::~Texture() = default;

std::int32_t Texture::CheckedSide(std::int32_t side) {
    if (side < 1 || side > kMaxSide) throw ArgumentOutOfRange("side of a texture", side);
    return side;
}

Texture& Texture::ImportPng(const std::filesystem::path& file) {
    // The reader keeps its own errors and warnings, and gives the size before any pixel is decoded.
    png_image image{.version = PNG_IMAGE_VERSION};
    // Frees what the reader holds on every way out, exceptions included.
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading(&image, png_image_free);
    const auto fail = [&] {
        throw ContentError(fmt::format("the picture cannot be read: {}", std::string_view(image.message)));
    };
    if (!png_image_begin_read_from_file(&image, file.c_str())) fail();
    // Stands before the memory for the pixels is taken, so a header that claims a huge size costs
    // nothing.
    if (image.width < 1 || image.width > kMaxPictureSide || image.height < 1 || image.height > kMaxPictureSide) {
        throw ContentError(fmt::format("expected a picture of 1 to {} pixels a side, and this one claims {} × {}",
                                       kMaxPictureSide, image.width, image.height));
    }
    const auto width = static_cast<std::int32_t>(image.width), height = static_cast<std::int32_t>(image.height);
    Texture& texture = Create<Texture>(width, height);
    texture._pixels.resize(texture.PixelCount());
    // The reader converts grey, palette and opaque pictures to this as well, so the rows can go
    // straight into Pixel.
    image.format = PNG_FORMAT_RGBA;
    // Negative: the last row of the file, its bottom one, comes first in memory.
    const auto stride = -static_cast<png_int_32>(width * sizeof(Pixel) / sizeof(png_byte));
    if (!png_image_finish_read(&image, nullptr, texture._pixels.data(), stride, nullptr)) fail();
    return texture;
}

void Texture::SavePng(const std::filesystem::path& file) const {
    const Surface surface = Owned(SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32));
    for (std::int32_t y = 0; y < _height; ++y) {
        std::memcpy(RowOf(*surface, y), &Pixels()[IndexOf(0, y)], _width * sizeof(Pixel));
    }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), SDL_GetError()));
    }
}

Texture& Texture::Copy() const {
    // Paints the source if that has not happened yet, so the copy gets finished pixels. It shares
    // no device copy with the source and uploads its own at its first Bind.
    const std::span<const Pixel> pixels = Pixels();
    Texture& copy = Create<Texture>(_width, _height, _format, _hasMipLevels);
    copy.SetName(Name());
    copy.SetFilter(_filter);
    copy.SetPixels({pixels.begin(), pixels.end()});
    return copy;
}

std::span<const Pixel> Texture::Pixels() const {
    // Empty means not painted yet, as a side is at least 1. A result of the wrong size throws
    // before it is stored, so the next call paints again.
    if (_pixels.empty()) {
        std::vector<Pixel> painted = Paint();
        if (painted.size() != PixelCount()) throw ArgumentOutOfRange("count of pixels", painted.size());
        _pixels = std::move(painted);
    }
    return _pixels;
}

void Texture::SetPixels(std::vector<Pixel> pixels) {
    // Checked before anything is replaced, so a wrong count leaves the old pixels in place.
    if (pixels.size() != PixelCount()) throw ArgumentOutOfRange("count of pixels", pixels.size());
    if (_format == TextureFormat::Rgb24) {
        for (Pixel& pixel : pixels) pixel.a = 255;
    }
    _pixels = std::move(pixels);
    if (_deviceCopy) _deviceCopy->isCurrent = false;
}

Color Texture::GetPixel(std::int32_t x, std::int32_t y) const { return Pixels()[IndexOf(x, y)].ToColor(); }

void Texture::SetPixel(std::int32_t x, std::int32_t y, Color color) {
    if (_format == TextureFormat::Rgb24) color.a = 1;
    // Called for its effect: without it _pixels could still be empty, and the write below would
    // land outside it.
    Pixels();
    _pixels[IndexOf(x, y)] = Pixel::From(color);
    if (_deviceCopy) _deviceCopy->isCurrent = false;
}

void Texture::Bind(std::int32_t unit, WrapMode wrap) const {
    if (!_deviceCopy) _deviceCopy = std::make_unique<DeviceCopy>();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _deviceCopy->name);
    if (!_deviceCopy->isCurrent) {
        // The exchange passes on whether storage existed and marks it as made. Upload and
        // glGenerateMipmap both act on the texture bound above, and the smaller levels are derived
        // from the one just sent.
        Upload(Pixels(), _width, _height, _hasMipLevels, std::exchange(_deviceCopy->hasStorage, true));
        if (_hasMipLevels) glGenerateMipmap(GL_TEXTURE_2D);
        _deviceCopy->isCurrent = true;
    }
    const GLenum filter = _filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Set at each bind, since filter and wrap may differ from the last time. Mip levels serve only
    // linear filtering, and only where the picture is shrunk.
    Gl::SetSampling(filter == GL_LINEAR && _hasMipLevels ? GL_LINEAR_MIPMAP_LINEAR : filter, filter,
                    wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

std::vector<Pixel> Texture::Paint() const { return std::vector<Pixel>(PixelCount()); }

std::size_t Texture::IndexOf(std::int32_t x, std::int32_t y) const {
    if (x < 0 || x >= _width) throw ArgumentOutOfRange("x", x);
    if (y < 0 || y >= _height) throw ArgumentOutOfRange("y", y);
    // In a picture 10 wide, (3, 2) gives 23. The cast comes first, so the product is not formed in
    // 32 bits.
    return static_cast<std::size_t>(y) * _width + x;
}

}  // namespace Qwyn

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/pixel.h"
#include "platform/runtime/asset.h"

namespace Qwyn {

enum class TextureFormat : std::int32_t { Rgba32, Rgb24 };
enum class FilterMode : std::int32_t { Point, Bilinear };
enum class WrapMode : std::int32_t { Clamp, Repeat };

/// A picture in main memory, which the graphics device receives when it is first drawn. Pixels run row by row from the
/// bottom-left corner and have straight alpha.
class Texture : public Asset {
public:
    static constexpr std::string_view kFolder = "sprites";
    static constexpr std::int32_t kMaxSide = 8192;
    /// Of a picture read from a file, whose pixels and the device's copy with its mip maps are held together while it
    /// is first drawn: a quarter of what 8192 pixels a side would take.
    static constexpr std::int32_t kMaxPictureSide = 4096;

    /// Starts white. A side outside 1 to `kMaxSide` is an `ArgumentOutOfRange`.
    explicit Texture(std::int32_t width = 1, std::int32_t height = 1, TextureFormat format = TextureFormat::Rgba32,
                     bool hasMipLevels = true);
    ~Texture() override;

    /// Returns `side` when a texture can have it.
    static std::int32_t CheckedSide(std::int32_t side);

    static Texture& ImportPng(const std::filesystem::path& file);
    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
    /// A new texture with the same name, pixels and settings.
    Texture& Copy() const;

    std::int32_t Width() const { return _width; }
    std::int32_t Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    bool HasMipLevels() const { return _hasMipLevels; }
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter) { _filter = filter; }

    std::span<const Pixel> Pixels() const;
    /// Takes one pixel for each of the texture's. A 24-bit texture drops their alpha.
    void SetPixels(std::vector<Pixel> pixels);
    /// A place outside the texture is an `ArgumentOutOfRange`.
    Color GetPixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, Color color);

    /// For the engine layer's drawing. The device's copy has premultiplied alpha, and follows every change.
    void Bind(std::int32_t unit = 0, WrapMode wrap = WrapMode::Clamp) const;

protected:
    /// Makes the pixels when they are first needed, so that a picture which is never drawn costs nothing.
    virtual std::vector<Pixel> Paint() const;

private:
    struct DeviceCopy;

    std::size_t PixelCount() const { return static_cast<std::size_t>(_width) * _height; }
    std::size_t IndexOf(std::int32_t x, std::int32_t y) const;

    std::int32_t _width;
    std::int32_t _height;
    TextureFormat _format;
    bool _hasMipLevels;
    FilterMode _filter = FilterMode::Bilinear;
    mutable std::vector<Pixel> _pixels;
    mutable std::unique_ptr<DeviceCopy> _deviceCopy;
};

}  // namespace Qwyn

#include "platform/canvas/sprite.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <memory>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/drawing_cost.h"
#include "platform/canvas/svg_text.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/storage/files.h"

namespace Qwyn {
namespace {

std::uint32_t lastId = 0;

/// The value of an attribute of the `<svg>` element, or empty text.
std::string Attribute(std::string_view svg, std::string_view name) {
    svg.remove_prefix(std::min(svg.find("<svg"), svg.size()));
    const std::string_view element = svg.substr(0, svg.find('>'));
    const std::string opening = fmt::format(" {}=\"", name);
    const std::size_t start = element.find(opening);
    if (start == std::string_view::npos) return {};
    const std::string_view rest = element.substr(start + opening.size());
    return std::string(rest.substr(0, rest.find('"')));
}

/// None when the text holds anything else, a unit for example.
std::vector<float> Numbers(const std::string& text) {
    if (text.find_first_not_of("0123456789. ") != std::string::npos) return {};
    std::vector<float> numbers;
    SvgNumbers reader(text);
    while (const std::optional<double> number = reader.Next()) numbers.push_back(static_cast<float>(*number));
    return numbers;
}

float ReadSide(std::string_view svg, std::string_view name) {
    const std::vector<float> numbers = Numbers(Attribute(svg, name));
    if (numbers.size() != 1 || numbers[0] < 1 || numbers[0] > Bitmap::kMaxSide) {
        throw ContentError(
            fmt::format("expected an <svg> element whose {} is a plain number from 1 to {}", name, Bitmap::kMaxSide));
    }
    return numbers[0];
}

Vec4 ReadBorder(std::string_view svg, Vec2 size) {
    const std::string text = Attribute(svg, "data-border");
    if (text.empty()) return {};
    std::vector<float> sides = Numbers(text);
    if (sides.size() == 1) sides.resize(4, sides[0]);
    if (sides.size() != 4 || sides[0] + sides[2] > size.x || sides[1] + sides[3] > size.y) {
        throw ContentError("data-border: expected one number or four, for borders that fit the picture");
    }
    return {sides[0], sides[1], sides[2], sides[3]};
}

}  // namespace

Asset& Sprite::Import(const std::filesystem::path& file) {
    Sprite& sprite = Create<Sprite>(ReadWholeFile(file).value_or(""));
    sprite._file = file.lexically_relative(Application::Info.assetsFolder).generic_string();
    return sprite;
}

Sprite::Sprite(std::string svg)
    : Texture(Saturate(ReadSide(svg, "width")), Saturate(ReadSide(svg, "height"))),
      _svg(std::move(svg)),
      _size(ReadSide(_svg, "width"), ReadSide(_svg, "height")),
      _border(ReadBorder(_svg, _size)),
      _isSoft(Attribute(_svg, "data-soft") == "true"),
      _id(++lastId) {
    // At the largest, which no bitmap exceeds, so that no screen can show the picture at a greater cost.
    CheckDrawing(_svg, Bitmap::kMaxSide, kMostSecondsToDraw);
}

std::vector<Pixel> Sprite::Paint() const {
    Bitmap bitmap = Rasterise(Width());
    // A size with a fraction may round to another number of rows.
    bitmap.pixels.resize(static_cast<std::size_t>(Width()) * Height(), Pixel{.a = 0});
    return std::move(bitmap.pixels);
}

Bitmap Sprite::Rasterise(std::int32_t width) const {
    const float aspect = _size.x / _size.y;
    width = std::max(std::min(width, Saturate(Bitmap::kMaxSide * std::min(aspect, 1.0f))), 1);
    Bitmap bitmap(width, std::max(Saturate(std::round(width / aspect)), 1));

    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(_svg.data(), static_cast<int>(_svg.size())), SDL_RWclose);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_LoadSizedSVG_RW(source.get(), width, 0),
                                                                           SDL_FreeSurface);
    if (!surface) {
        const std::string sprite = _file.empty() ? fmt::format("the sprite \"{}\"", Name()) : _file;
        throw ContentError(fmt::format("{}: the picture cannot be drawn: {}", sprite, IMG_GetError()));
    }

    // The surface's sides are rounded up, and its rows run from the top.
    const auto rowBytes = static_cast<std::size_t>(std::min(bitmap.width, surface->w)) * sizeof(Pixel);
    for (std::int32_t row = 0; row < std::min(bitmap.height, surface->h); ++row) {
        const char* from = static_cast<const char*>(surface->pixels) + row * surface->pitch;
        std::memcpy(static_cast<void*>(&bitmap.At(0, bitmap.height - 1 - row)), from, rowBytes);
    }
    return bitmap;
}

}  // namespace Qwyn

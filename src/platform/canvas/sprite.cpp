/*
 * Turns SVG text into a picture of known size and borders, and draws it at the width that is asked
 * for. The constructor has `Read` check the text, put it in the form for the rasteriser and take
 * what the svg element says, and then refuses a picture that costs too much to draw. `Rasterise`
 * hands the kept text to SDL_image and turns the rows over, and `Paint` uses it for the texture's
 * own pixels.
 */
#include "platform/canvas/sprite.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/drawing_cost.h"
#include "platform/canvas/svg_text.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/storage/files.h"

namespace Qwyn {
namespace {

std::uint32_t lastId = 0;

// A unit is no trouble here: a width of 64px has become 64 before this reads it. A missing
// attribute holds no number and fails like a wrong one.
float ReadSide(const SvgElement& svg, std::string_view name) {
    SvgNumbers numbers(svg.Find(name));
    const std::optional<double> side = numbers.Next();
    if (!side || !numbers.HasEnded() || *side < 1 || *side > Bitmap::kMaxSide) {
        throw LineContentError(svg.line, fmt::format("expected an <svg> element whose {} is a number from 1 to {}",
                                                     name, Bitmap::kMaxSide));
    }
    return static_cast<float>(*side);
}

std::vector<double> Numbers(std::string_view text) {
    std::vector<double> numbers;
    SvgNumbers reader(text);
    while (const std::optional<double> number = reader.Next()) numbers.push_back(*number);
    return numbers;
}

Vec4 ReadBorder(const SvgElement& svg, Vec2 size) {
    const std::string_view text = svg.Find("data-border");
    if (text.empty()) return {};
    std::vector<double> sides = Numbers(text);
    if (sides.size() == 1) sides.resize(4, sides[0]);
    // The count is tested first, as there is no smallest of no numbers. Opposite borders share a
    // side: 12 and 9 do not fit a picture 20 wide.
    if (sides.size() != 4 || std::ranges::min(sides) < 0 || sides[0] + sides[2] > size.x ||
        sides[1] + sides[3] > size.y) {
        throw LineContentError(svg.line, "data-border: expected one number or four, for borders that fit the picture");
    }
    return {sides[0], sides[1], sides[2], sides[3]};
}

/// The box maps the shapes onto the picture at float precision, and at a scale at which they can be seen.
void CheckViewBox(const SvgElement& svg, Vec2 size) {
    const std::string_view text = svg.Find("viewBox");
    if (text.data() == nullptr) return;
    constexpr double kMostScale = 1'000, kMostOffset = 100;
    const std::vector<double> box = Numbers(text);
    // Multiplied rather than divided, so that a width of 0 or less fails too. For a picture 100
    // wide, the box may be from 0.1 to 100000 wide.
    const bool fits = box.size() == 4 && box[2] * kMostScale >= size.x && box[2] <= size.x * kMostScale &&
                      box[3] * kMostScale >= size.y && box[3] <= size.y * kMostScale &&
                      std::abs(box[0]) <= box[2] * kMostOffset && std::abs(box[1]) <= box[3] * kMostOffset;
    if (!fits) {
        throw LineContentError(
            svg.line,
            fmt::format("viewBox: expected a left, top, width and height, the width and height from 1/{0:.0f} "
                        "to {0:.0f} times the picture's, and the corner no farther from 0 than {1:.0f} "
                        "times them",
                        kMostScale, kMostOffset));
    }
}

}  // namespace

Asset& Sprite::Import(const std::filesystem::path& file) {
    Sprite& sprite = Create<Sprite>(ReadWholeFile(file).value_or(""));
    sprite._file = file.lexically_relative(Application::Info.assetsFolder).generic_string();
    return sprite;
}

// Read before anything is built, as the base class needs the size before the members exist.
Sprite::Sprite(std::string svg) : Sprite(Read(std::move(svg))) {}

Sprite::Sprite(Picture picture)
    : Texture(Saturate(picture.size.x), Saturate(picture.size.y)),
      _svg(std::move(picture.svg)),
      _size(picture.size),
      _border(picture.border),
      _isSoft(picture.isSoft),
      _id(++lastId) {
    // At the largest, which no bitmap exceeds, so that no screen can show the picture at a greater cost.
    CheckDrawing(_svg, Bitmap::kMaxSide, kMostSecondsToDraw);
}

Sprite::Picture Sprite::Read(std::string text) {
    Picture picture{.svg = SvgToRasterise(std::move(text))};
    SvgElements elements(picture.svg);
    // `SvgToRasterise` throws for text without an svg element, so there is a first one. It views
    // `picture.svg`, which must stay unchanged until the last read.
    const SvgElement& svg = *elements.Next();
    picture.size = {ReadSide(svg, "width"), ReadSide(svg, "height")};
    picture.border = ReadBorder(svg, picture.size);
    CheckViewBox(svg, picture.size);
    picture.isSoft = svg.Find("data-soft") == "true";
    return picture;
}

std::vector<Pixel> Sprite::Paint() const {
    Bitmap bitmap = Rasterise(Width());
    // A size with a fraction may round to another number of rows.
    bitmap.pixels.resize(static_cast<std::size_t>(Width()) * Height(), Pixel{.a = 0});
    return std::move(bitmap.pixels);
}

Bitmap Sprite::Rasterise(std::int32_t width) const {
    const float aspect = _size.x / _size.y;
    // The limit holds for both sides: at an aspect of 0.5 the width stops at half of `kMaxSide`,
    // where the height reaches it. A width of 0 becomes 1.
    width = std::max(std::min(width, Saturate(Bitmap::kMaxSide * std::min(aspect, 1.0f))), 1);
    Bitmap bitmap(width, std::max(Saturate(std::round(width / aspect)), 1));

    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(_svg.data(), static_cast<int>(_svg.size())), SDL_RWclose);
    // A height of 0 lets SDL_image derive it from the picture's proportions. The call leaves the
    // source open, so `source` closes it.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_LoadSizedSVG_RW(source.get(), width, 0),
                                                                           SDL_FreeSurface);
    if (!surface) {
        const std::string sprite = _file.empty() ? fmt::format("the sprite \"{}\"", Name()) : _file;
        throw ContentError(fmt::format("{}: the picture cannot be drawn: {}", sprite, IMG_GetError()));
    }

    // The surface's sides are rounded up, and its rows run from the top.
    const auto rowBytes = static_cast<std::size_t>(std::min(bitmap.width, surface->w)) * sizeof(Pixel);
    // Only the rows and columns that both have are copied, one row at a time because the surface's
    // pitch may exceed the width of its pixels.
    for (std::int32_t row = 0; row < std::min(bitmap.height, surface->h); ++row) {
        const char* from = static_cast<const char*>(surface->pixels) + row * surface->pitch;
        std::memcpy(static_cast<void*>(&bitmap.At(0, bitmap.height - 1 - row)), from, rowBytes);
    }
    return bitmap;
}

}  // namespace Qwyn

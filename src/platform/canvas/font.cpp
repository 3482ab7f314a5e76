#include "platform/canvas/font.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform/canvas/bitmap.h"
#include "platform/content/fields.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

std::uint32_t lastId = 0;

/// Stamps a soft disc on each pixel of the glyph's edge. Unlike a stroked outline, this closes small counters cleanly.
/// The bitmap has a margin wider than `spread`.
Bitmap Grown(const Bitmap& glyph, float spread) {
    const auto reach = static_cast<std::int32_t>(std::ceil(spread));
    std::vector<std::int32_t> disc;
    for (std::int32_t y = -reach; y <= reach; ++y) {
        for (std::int32_t x = -reach; x <= reach; ++x) disc.push_back(Saturate((spread - std::hypot(x, y)) * 255));
    }
    Bitmap grown = glyph;
    const auto stamp = [&](std::int32_t centerX, std::int32_t centerY, std::int32_t coverage) {
        auto weight = disc.begin();
        for (std::int32_t y = centerY - reach; y <= centerY + reach; ++y) {
            for (std::int32_t x = centerX - reach; x <= centerX + reach; ++x) {
                std::uint8_t& alpha = grown.At(x, y).a;
                alpha = static_cast<std::uint8_t>(std::clamp<std::int32_t>(*weight++ + coverage, alpha, 255));
            }
        }
    };
    for (std::int32_t y = 0; y < glyph.height; ++y) {
        for (std::int32_t x = 0; x < glyph.width; ++x) {
            if (glyph.At(x, y).a == 0) continue;
            const auto least =
                std::min({glyph.At(x - 1, y).a, glyph.At(x + 1, y).a, glyph.At(x, y - 1).a, glyph.At(x, y + 1).a});
            if (least < 255 || glyph.At(x, y).a < 255) stamp(x, y, glyph.At(x, y).a);
        }
    }
    return grown;
}

}  // namespace

struct Font::Face {
    ~Face() { FT_Done_FreeType(library); }

    float InEms(FT_Long units) const { return static_cast<float>(units) / face->units_per_EM; }

    FT_Library library = nullptr;
    FT_Face face = nullptr;  ///< Goes with the library.
    float capHeight = 0;
};

void Font::Describe(Fields<Font>& fields) { fields.Add("file", &Font::_file); }

Font& Font::Default() {
    static Ref<Font> font;
    if (!font) font = Create<Font>();
    return *font;
}

Font::Font() : _id(++lastId) {}

Font::~Font() = default;

void Font::OnLoaded() { Opened(); }

float Font::CapHeight() const { return Opened().capHeight; }

float Font::LineHeight() const { return Opened().InEms(Opened().face->height); }

float Font::Advance(char32_t character) const {
    const FT_Face face = Opened().face;
    FT_Fixed advance = 0;
    FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance);
    return Opened().InEms(advance);
}

Bitmap Font::Rasterise(char32_t character, float size, float spread) const {
    const FT_Face face = Opened().face;
    if (FT_Set_Char_Size(face, 0, Saturate(size * 64), 0, 0) != 0) return {};
    if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};

    const FT_Bitmap& coverage = face->glyph->bitmap;
    const auto columns = static_cast<std::int32_t>(coverage.width);
    const auto rows = static_cast<std::int32_t>(coverage.rows);
    const std::int32_t margin = Saturate(std::ceil(spread)) + 1;
    if (columns == 0 || std::max(columns, rows) + 2 * margin > Bitmap::kMaxSide) return {};

    Bitmap bitmap(columns + 2 * margin, rows + 2 * margin);
    bitmap.bearing = Vec2(face->glyph->bitmap_left - margin, face->glyph->bitmap_top - rows - margin);
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t x = 0; x < columns; ++x) {
            bitmap.At(margin + x, margin + rows - 1 - row).a = coverage.buffer[row * coverage.pitch + x];
        }
    }
    return spread > 0 ? Grown(bitmap, spread) : bitmap;
}

const Font::Face& Font::Opened() const {
    if (_face) return *_face;
    const std::filesystem::path name = std::filesystem::path(_file).filename();
    std::filesystem::path file = Application::Info.assetsFolder / kFolder / name;
    if (!std::filesystem::exists(file)) file = QWYN_PACKAGED_FONTS / name;

    auto opened = std::make_unique<Face>();
    if (FT_Init_FreeType(&opened->library) != 0 || FT_New_Face(opened->library, file.c_str(), 0, &opened->face) != 0 ||
        !FT_IS_SCALABLE(opened->face) || FT_Load_Char(opened->face, 'H', FT_LOAD_NO_SCALE) != 0) {
        throw ContentError(fmt::format("{} is missing, or is no scalable font", file.string()));
    }
    opened->capHeight = opened->InEms(opened->face->glyph->metrics.horiBearingY);
    _face = std::move(opened);
    return *_face;
}

}  // namespace Qwyn

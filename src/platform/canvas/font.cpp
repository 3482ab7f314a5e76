#include "platform/canvas/font.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/content/fields.h"
#include "platform/host/unicode.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

std::uint32_t lastId = 0;

/// The largest font file of the assets, in bytes: many times one that holds every script that the game writes in.
constexpr std::uintmax_t kLargestFont = 16'000'000;

/// A font of the assets is judged as any file of content is before its reader sees a byte of it: a pipe would keep the
/// read waiting, and a vast file the boot.
void CheckFontFile(const std::filesystem::path& file, const std::string& shown) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::status(file, error))) {
        throw ContentError(fmt::format("{}: expected a readable regular file", shown));
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > kLargestFont) {
        throw ContentError(
            fmt::format("{}: expected a file of at most {} bytes, and it holds {}", shown, kLargestFont, size));
    }
}

// The face that the code draws: dots a tenth of an em square, five to a row, seven rows above the baseline and two
// below.
constexpr float kEmsPerDot = 0.1f;
constexpr std::int32_t kDotColumns = 5;
constexpr std::int32_t kDotRowsAbove = 7;
constexpr std::int32_t kDotRowsBelow = 2;
constexpr float kDotAdvance = 6 * kEmsPerDot;
constexpr float kDotLineHeight = 12 * kEmsPerDot;
/// Samples taken across and up each pixel.
constexpr std::int32_t kDotSamples = 4;
/// The printable characters from the blank on, one a number: its rows from the top, each of five bits, the leftmost
/// highest.
constexpr std::uint64_t kDots[] = {
    0x000000000000, 0x042108401000, 0x0A5280000000, 0x0A57D5F52800, 0x047D1C5F1000, 0x18C888898C00,  //  !"#$%
    0x0C9511593400, 0x042100000000, 0x022210820800, 0x082084222000, 0x00255D520000, 0x00213E420000,  // &'()*+
    0x000000C22000, 0x00003E000000, 0x000000063000, 0x000888880000, 0x0E8CEB98B800, 0x046108423800,  // ,-./01
    0x0E8844447C00, 0x1F110418B800, 0x0232A5F10800, 0x1F878218B800, 0x06443D18B800, 0x1F0888842000,  // 234567
    0x0E8C5D18B800, 0x0E8C5E113000, 0x006300C60000, 0x006300C22000, 0x022220820800, 0x0007C1F00000,  // 89:;<=
    0x082082222000, 0x0E8844401000, 0x0E885B5AB800, 0x0E8C7F18C400, 0x1E8C7D18F800, 0x0E8C2108B800,  // >?@ABC
    0x1C9463197000, 0x1F843D087C00, 0x1F843D084000, 0x0E8C2F18BC00, 0x118C7F18C400, 0x0E2108423800,  // DEFGHI
    0x071084293000, 0x119531494400, 0x108421087C00, 0x11DD6B18C400, 0x118E6B38C400, 0x0E8C6318B800,  // JKLMNO
    0x1E8C7D084000, 0x0E8C63593400, 0x1E8C7D494400, 0x0F841C10F800, 0x1F2108421000, 0x118C6318B800,  // PQRSTU
    0x118C63151000, 0x118C6B5AA800, 0x118A88A8C400, 0x118C54421000, 0x1F0888887C00, 0x0E4210843800,  // VWXYZ[
    0x008208208000, 0x0E1084213800, 0x045440000000, 0x000000007C00, 0x082080000000, 0x000382F8BC00,  // \]^_`a
    0x1085B318F800, 0x0003A108B800, 0x010B6718BC00, 0x0003A3F83800, 0x064A38842000, 0x0003E319B42E,  // bcdefg
    0x1085B318C400, 0x040308423800, 0x020184210A4C, 0x1084A98A4800, 0x0C2108423800, 0x0006AB58C400,  // hijklm
    0x0005B318C400, 0x0003A318B800, 0x0007A318FA10, 0x0003E318BC21, 0x0005B3084000, 0x0003E0E0F800,  // nopqrs
    0x084710849800, 0x00046319B400, 0x000463151000, 0x0004635AA800, 0x000454454400, 0x00046319B42E,  // tuvwxy
    0x0007C4447C00, 0x022110420800, 0x042108421000, 0x082104422000, 0x00022A200000,                  // z{|}~
};
constexpr std::uint64_t kBoxDots = 0x1F8C6318FC00;

bool IsDot(std::uint64_t dots, std::int32_t column, std::int32_t rowFromTop) {
    const std::int32_t bit = (kDotRowsAbove + kDotRowsBelow - 1 - rowFromTop) * kDotColumns + kDotColumns - 1 - column;
    return column >= 0 && column < kDotColumns && rowFromTop >= 0 && rowFromTop < kDotRowsAbove + kDotRowsBelow &&
           ((dots >> bit) & 1) != 0;
}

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

/// A glyph of the face that the code draws, as `Font::Rasterise` makes it.
Bitmap Dotted(char32_t character, float size, float spread) {
    const std::uint64_t dots =
        character >= U' ' && character < U' ' + std::size(kDots) ? kDots[character - U' '] : kBoxDots;
    const float dot = size * kEmsPerDot;
    const std::int32_t margin = Saturate(std::ceil(spread)) + 1;
    const std::int32_t below = Saturate(std::ceil(kDotRowsBelow * dot));
    const std::int32_t columns = Saturate(std::ceil(kDotColumns * dot));
    const std::int32_t rows = below + Saturate(std::ceil(kDotRowsAbove * dot));
    if (dots == 0 || !(dot > 0) || std::max(columns, rows) + 2 * margin > Bitmap::kMaxSide) return {};

    Bitmap bitmap(columns + 2 * margin, rows + 2 * margin);
    bitmap.bearing = Vec2(-margin, -below - margin);
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            std::int32_t covered = 0;
            for (std::int32_t sampleY = 0; sampleY < kDotSamples; ++sampleY) {
                for (std::int32_t sampleX = 0; sampleX < kDotSamples; ++sampleX) {
                    const float across = (static_cast<float>(x) + (sampleX + 0.5f) / kDotSamples) / dot;
                    const float up = (static_cast<float>(y - below) + (sampleY + 0.5f) / kDotSamples) / dot;
                    covered += IsDot(dots, Saturate(std::floor(across)), kDotRowsAbove - 1 - Saturate(std::floor(up)));
                }
            }
            bitmap.At(margin + x, margin + y).a =
                static_cast<std::uint8_t>(covered * 255 / (kDotSamples * kDotSamples));
        }
    }
    return spread > 0 ? Grown(bitmap, spread) : bitmap;
}

/// The characters that the game's texts are written in: counters with their "x" and K, M and B, labels in Latin and
/// the Cyrillic of the loading window.
constexpr std::u32string_view kNeeded =
    U"0123456789.,:!?%+-/ ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzЗагрузкавешнлёибы";
/// The largest box and advance of a glyph, and the least of the larger side of the box of a glyph with ink, in ems.
constexpr float kMostEms = 2;
constexpr float kLeastEms = 0.05f;
constexpr float kLeastLetterEms = 0.25f;

/// Fails for a character that the face cannot draw at a size that can be read: a damaged font may give empty glyphs,
/// or glyphs far too small or too large for its em.
/// The box of a glyph and its advance, in font units.
struct GlyphBox {
    bool isDrawable = false;  ///< False where the font's tables point at nothing that can be read.
    bool hasInk = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    FT_Fixed advance = 0;
};

/// Where a TrueType font's glyphs lie in its table `glyf`.
struct GlyphTable {
    std::vector<FT_Byte> locations;  ///< The table `loca`.
    bool isLong = false;
    FT_ULong length = 0;
};

/// Empty for a font of another kind.
std::optional<GlyphTable> GlyphTableOf(FT_Face face) {
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    GlyphTable table;
    FT_ULong length = 0;
    if (!head || FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &table.length) != 0 ||
        FT_Load_Sfnt_Table(face, TTAG_loca, 0, nullptr, &length) != 0) {
        return std::nullopt;
    }
    table.isLong = head->Index_To_Loc_Format != 0;
    table.locations.resize(length);
    FT_Load_Sfnt_Table(face, TTAG_loca, 0, table.locations.data(), &length);
    return table;
}

/// Reads what the tables claim of a glyph, which is a small part of the work of loading its outline.
GlyphBox ClaimedBox(FT_Face face, FT_UInt glyph, const GlyphTable& table) {
    const std::size_t size = table.isLong ? 4 : 2, at = glyph * size;
    const auto location = [&](std::size_t from) {
        FT_ULong value = 0;
        for (std::size_t i = 0; i < size; ++i) value = value << 8 | table.locations[from + i];
        return table.isLong ? value : value * 2;
    };
    GlyphBox box;
    FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &box.advance);
    if (at + 2 * size > table.locations.size()) return box;
    const FT_ULong start = location(at), end = location(at + size);
    if (end < start || end > table.length) return box;
    box.isDrawable = true;
    FT_Byte header[10] = {};
    FT_ULong headerLength = sizeof header;
    if (end - start < headerLength ||
        FT_Load_Sfnt_Table(face, TTAG_glyf, static_cast<FT_Long>(start), header, &headerLength) != 0) {
        return box;
    }
    const auto number = [&](std::size_t from) {
        return static_cast<std::int16_t>(header[from] << 8 | header[from + 1]);
    };
    box.hasInk = number(0) != 0;
    box.width = number(6) - number(2);
    box.height = number(8) - number(4);
    return box;
}

/// What loading the glyph's outline gives: for fonts of other kinds.
GlyphBox LoadedBox(FT_Face face, char32_t character) {
    GlyphBox box;
    if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return box;
    }
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    return {true, face->glyph->outline.n_points > 0, static_cast<std::int32_t>(metrics.width),
            static_cast<std::int32_t>(metrics.height), metrics.horiAdvance};
}

void CheckGlyphs(FT_Face face, const std::filesystem::path& file, std::string_view shown) {
    // Fonts of several assets share a file, which is checked once.
    static std::vector<std::pair<std::filesystem::path, FT_ULong>> checked;
    const std::pair<std::filesystem::path, FT_ULong> known(file, face->stream->size);
    if (std::ranges::find(checked, known) != checked.end()) return;
    const std::optional<GlyphTable> table = GlyphTableOf(face);
    for (const char32_t character : kNeeded) {
        const auto name = [&] { return fmt::format("\"{}\"", Unicode::Encode(character)); };
        // The last is loaded in full, so that the outlines themselves are known to be read.
        const GlyphBox box = table && character != kNeeded.back()
                                 ? ClaimedBox(face, FT_Get_Char_Index(face, character), *table)
                                 : LoadedBox(face, character);
        if (!box.isDrawable)
            throw ContentError(fmt::format("{}: expected a glyph for {} that can be drawn", shown, name()));
        const auto em = static_cast<float>(face->units_per_EM);
        const float width = static_cast<float>(box.width) / em, height = static_cast<float>(box.height) / em;
        const float advance = static_cast<float>(box.advance) / em;
        // Letters and digits stand at least a quarter of an em high; marks may be smaller.
        const float least = character == U' '                                            ? 0
                            : Unicode::CategoryOf(character) == Unicode::Category::Other ? kLeastEms
                                                                                         : kLeastLetterEms;
        if (!(advance > 0 && advance <= kMostEms && width <= kMostEms && height <= kMostEms) ||
            (least > 0 && (!box.hasInk || std::max(width, height) < least))) {
            throw ContentError(
                fmt::format("{}: expected a glyph for {} of {} to {} ems, and it is {:.3g} by {:.3g} with "
                            "an advance of {:.3g}",
                            shown, name(), least, kMostEms, width, height, advance));
        }
    }
    checked.push_back(known);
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

Font& Font::BuiltIn() {
    static Ref<Font> font;
    if (!font) {
        font = Create<Font>();
        font->_isBuiltIn = true;
    }
    return *font;
}

Font::Font() : _id(++lastId) {}

Font::~Font() = default;

void Font::OnLoaded() { Opened(); }

void Font::Check() const {
    if (!_isBuiltIn) Opened();
}

float Font::CapHeight() const { return _isBuiltIn ? kDotRowsAbove * kEmsPerDot : Opened().capHeight; }

float Font::LineHeight() const { return _isBuiltIn ? kDotLineHeight : Opened().InEms(Opened().face->height); }

float Font::Advance(char32_t character) const {
    if (_isBuiltIn) return kDotAdvance;
    const FT_Face face = Opened().face;
    FT_Fixed advance = 0;
    FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance);
    return Opened().InEms(advance);
}

Bitmap Font::Rasterise(char32_t character, float size, float spread) const {
    if (_isBuiltIn) return Dotted(character, size, spread);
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
    const std::filesystem::path own = std::filesystem::path(kFolder) / name;
    std::error_code error;
    const bool isOwn = std::filesystem::exists(Application::Info.assetsFolder / own, error);
    const std::filesystem::path file = isOwn ? Application::Info.assetsFolder / own : QWYN_PACKAGED_FONTS / name;

    if (isOwn) CheckFontFile(file, own.generic_string());
    auto opened = std::make_unique<Face>();
    if (FT_Init_FreeType(&opened->library) != 0 || FT_New_Face(opened->library, file.c_str(), 0, &opened->face) != 0 ||
        !FT_IS_SCALABLE(opened->face) || FT_Load_Char(opened->face, 'H', FT_LOAD_NO_SCALE) != 0) {
        // A font of the assets is named as content is; a packaged one by where it was looked for.
        const std::string shown = isOwn ? own.generic_string() : file.string();
        if (!isOwn && !std::filesystem::exists(file, error)) throw ContentError(fmt::format("{} is missing", shown));
        throw ContentError(fmt::format("{}: expected a scalable font that can be read", shown));
    }
    opened->capHeight = opened->InEms(opened->face->glyph->metrics.horiBearingY);
    CheckGlyphs(opened->face, file, isOwn ? own.generic_string() : file.string());
    _face = std::move(opened);
    return *_face;
}

}  // namespace Qwyn

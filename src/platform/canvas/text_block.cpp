/*
 * Turns marked-up text into placed glyphs, then paints them in layers. `Set` works in a fixed
 * order: it decodes the text into coloured glyphs, breaks them into lines, breaks them again at
 * smaller sizes while the text is too large, and at last gives the glyphs their pens. The lines
 * hold indices into the glyphs, so they fit only the text last decoded. `Paint` reads this state
 * and changes none of it.
 */
#include "platform/canvas/text_block.h"

#include "platform/canvas/painter.h"
#include "platform/host/unicode.h"

namespace Qwyn {
namespace {

constexpr std::string_view kOpeningTag = "<color=";
constexpr std::string_view kClosingTag = "</color>";
constexpr std::size_t kLongestTag = 24;
constexpr float kLineSpacing = 1.1f;
constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestShrunkSize = 6;
constexpr float kLargestRasterSize = 512;  ///< Pixels to the em; larger text is magnified.

/// Removes the tag from the front of `text`, if it is one.
std::optional<Color> TakeOpeningTag(std::string_view& text) {
    if (!text.starts_with(kOpeningTag)) return std::nullopt;
    // The search covers only the first `kLongestTag` bytes, so a tag that is never closed costs no
    // scan of the whole text. On failure `text` stays untouched, and `Decode` reads the bracket as
    // a plain character.
    const std::size_t end = text.substr(0, kLongestTag).find('>');
    if (end == std::string_view::npos) return std::nullopt;
    const std::optional<Color> color = Color::FromHtml(text.substr(kOpeningTag.size(), end - kOpeningTag.size()));
    if (color) text.remove_prefix(end + 1);
    return color;
}

}  // namespace

void TextBlock::Set(std::string_view text, const TextStyle& style, const Rect& rect) {
    if (text == _text && style == _style && rect == _rect) return;
    _text = text;
    _style = style;
    _rect = rect;
    _fontSize = style.fontSize;

    Decode();
    Vec2 size = BreakLines();
    // A smaller font can fit more on a line, so each step breaks the lines anew. The limit is
    // tested before the step, so the size can end just below it: 6.2 becomes 5.89. An infinite
    // size would stay infinite at each step and never end the loop.
    while (style.shrinkToFit && (size.x > rect.Size().x || size.y > rect.Size().y) && _fontSize > kSmallestShrunkSize &&
           std::isfinite(_fontSize)) {
        _fontSize *= kShrinkStep;
        size = BreakLines();
    }
    PlaceGlyphs(size.y);
}

void TextBlock::Paint(Painter& painter, Color color) const {
    // Also turns away NaN and the zero size of a block that was never set, before the divisions
    // below.
    if (!(_fontSize > 0)) return;
    const float shrink = _fontSize / _style.fontSize;
    const float weight = _style.weight * shrink;
    Color outlineColor = _style.outlineColor;
    outlineColor.a *= color.a;
    const float outline = weight + _style.outline * shrink;
    if (_style.shadow > 0) PaintLayer(painter, outline, _style.shadow * shrink, outlineColor, false);
    if (_style.outline > 0) PaintLayer(painter, outline, 0, outlineColor, false);
    PaintLayer(painter, weight, 0, color, true);
}

const Font& TextBlock::UsedFont() const { return _style.font ? *_style.font : Font::Default(); }

float TextBlock::Advance(char32_t character) const {
    return (UsedFont().Advance(character) + _style.weight / _style.fontSize) * _fontSize;
}

void TextBlock::Decode() {
    _glyphs.clear();
    _openColors.clear();
    for (std::string_view rest = _text; !rest.empty();) {
        if (const std::optional<Color> color = TakeOpeningTag(rest)) {
            _openColors.push_back(*color);
        } else if (!_openColors.empty() && rest.starts_with(kClosingTag)) {
            // Uncovers the colour of the tag further out, so tags nest. With none open, a closing
            // tag shows as text.
            _openColors.pop_back();
            rest.remove_prefix(kClosingTag.size());
        } else if (const char32_t character = Unicode::Take(rest); character != '\r') {
            Glyph& glyph = _glyphs.emplace_back(Glyph{character == '\t' ? U' ' : character});
            if (!_openColors.empty()) glyph.color = _openColors.back();
        }
    }
}

Vec2 TextBlock::BreakLines() {
    _lines.clear();
    float widest = 0;
    for (std::size_t begin = 0; begin < _glyphs.size();) {
        const Line& line = _lines.emplace_back(LineFrom(begin));
        widest = std::max(widest, line.width);
        // The gap at a break belongs to neither line. A word broken in the middle has no such gap,
        // and its next glyph begins the new line.
        const bool endsAtGap = line.end < _glyphs.size() && _glyphs[line.end].IsGap();
        begin = line.end + (endsAtGap ? 1 : 0);
    }
    const float further = static_cast<float>(std::max<std::size_t>(_lines.size(), 1) - 1);
    return {widest, UsedFont().CapHeight() * _fontSize + further * LinePitch()};
}

// `upToLastBlank` is kept before the blank's width is added. With advances of 10 and a width of
// 35, "ab cd" overflows at the "c" (40), and the line returned is "ab" with width 20. Without a
// blank the word itself is broken, but after one glyph at least, so that `BreakLines` always moves
// on.
TextBlock::Line TextBlock::LineFrom(std::size_t begin) const {
    Line line{begin, begin, 0};
    std::optional<Line> upToLastBlank;
    for (; line.end < _glyphs.size() && _glyphs[line.end].character != '\n'; ++line.end) {
        if (_glyphs[line.end].IsGap()) upToLastBlank = line;
        const float width = line.width + Advance(_glyphs[line.end].character);
        if (_style.wrap && width > _rect.Size().x && line.end > begin) return upToLastBlank.value_or(line);
        line.width = width;
    }
    return line;
}

float TextBlock::LinePitch() const { return UsedFont().LineHeight() * kLineSpacing * _fontSize; }

void TextBlock::PlaceGlyphs(float height) {
    const Vec2 fraction = Fraction(_style.alignment);
    float baseline = _rect.Align({0, height}, fraction).max.y - UsedFont().CapHeight() * _fontSize;
    for (const Line& line : _lines) {
        float x = _rect.Align({line.width, 0}, fraction).min.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            _glyphs[i].pen = {x, baseline};
            x += Advance(_glyphs[i].character);
        }
        baseline -= LinePitch();
    }
}

void TextBlock::PaintLayer(Painter& painter, float spread, float drop, Color color, bool obeysTags) const {
    const Font& font = UsedFont();
    const float density = std::min(painter.Density(), kLargestRasterSize / _fontSize);
    // The spread is capped at half the font size: at size 40, a spread of 30 becomes 20.
    const float spreadInPixels = Clamp01(spread / _fontSize * 2) * _fontSize / 2 * density;
    const Vec2 origin = painter.Snap({0, -drop});
    for (const Glyph& glyph : _glyphs) {
        if (glyph.IsGap() || !painter.Shows({glyph.pen - _fontSize, glyph.pen + 2 * _fontSize})) continue;
        const Atlas::Entry& entry = painter.GlyphEntry(font, glyph.character, _fontSize * density, spreadInPixels);
        const Vec2 corner = origin + (glm::round(glyph.pen * density) + entry.bearing) / density;
        // A tag replaces the colour but keeps the block's alpha, so tagged text fades with the
        // rest.
        const Color tint = obeysTags && glyph.color ? *glyph.color * Color{1, 1, 1, color.a} : color;
        painter.Draw(entry, {Vec2(0), Vec2(1)}, {corner, corner + entry.size / density}, tint);
    }
}

}  // namespace Qwyn

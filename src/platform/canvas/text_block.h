#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/font.h"
#include "platform/canvas/rect.h"
#include "platform/runtime/color.h"

namespace Qwyn {

class Painter;

/// How text looks. Lengths are in canvas units.
struct TextStyle {
    friend bool operator==(const TextStyle&, const TextStyle&) = default;

    Ref<Font> font;  ///< Empty for the default font.
    float fontSize = 28;
    float weight = 0;  ///< Thickens the strokes all round.
    float outline = 0;
    float shadow = 0;  ///< How far the outline is drawn out downwards.
    Color outlineColor{0.137f, 0.125f, 0.290f, 1};
    Alignment alignment = Alignment::Center;
    bool wrap = false;
    bool shrinkToFit = false;
};

/// UTF-8 text that has been set in lines. `<color=#FF8400>` and `</color>` colour what stands between them; a tag that
/// is not understood shows as it is written, and a byte that is no UTF-8 as a placeholder.
class TextBlock {
public:
    struct Glyph {
        bool IsGap() const { return character == ' ' || character == '\n'; }

        char32_t character = 0;
        std::optional<Color> color;  ///< Of the tag around it.
        Vec2 pen;                    ///< On the baseline, in the space of the rectangle.
    };

    /// Does nothing when nothing has changed, and allocates only to grow.
    void Set(std::string_view text, const TextStyle& style, const Rect& rect);

    std::span<const Glyph> Glyphs() const { return _glyphs; }
    /// The style's, or less when the text had to shrink.
    float FontSize() const { return _fontSize; }

    void Paint(Painter& painter, Color color) const;

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
    };

    const Font& UsedFont() const;
    float Advance(char32_t character) const;
    void Decode();
    /// Returns the size that the lines take.
    Vec2 BreakLines();
    Line LineFrom(std::size_t begin) const;
    float LinePitch() const;
    void PlaceGlyphs(float height);
    void PaintLayer(Painter& painter, float spread, float drop, Color color, bool obeysTags) const;

    std::string _text;
    TextStyle _style;
    Rect _rect;
    float _fontSize = 0;
    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
    std::vector<Color> _openColors;  ///< Only while decoding; a member so that its memory is kept.
};

}  // namespace Qwyn

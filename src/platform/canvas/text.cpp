/*
 * Maps a text object's content fields to its members, and draws it by passing the current string,
 * style and rectangle to a kept block.
 */
#include "platform/canvas/text.h"

#include "platform/content/fields.h"

namespace Qwyn {

void Text::Describe(Fields<Text>& fields) {
    // Covers the `Graphic` base alone; the members from `TextStyle`, such as `font`, are added by
    // name below.
    fields.Inherit<Graphic>();
    fields.Add("text", &Text::_text).Longest(kLongestLabel);
    fields.Add("font", &Text::font).Optional();
    fields.Add("fontSize", &Text::fontSize).Range(1, 400);
    fields.Add("weight", &Text::weight).Range(0, 20);
    fields.Add("outline", &Text::outline).Range(0, 20);
    fields.Add("shadow", &Text::shadow).Range(0, 20);
    fields.Add("outlineColor", &Text::outlineColor);
    fields.Add("alignment", &Text::alignment);
    fields.Add("wrap", &Text::wrap);
    fields.Add("shrinkToFit", &Text::shrinkToFit);
}

void Text::Paint(Painter& painter, const Rect& rect) const {
    // Set anew at each paint, so `SetText` and `SetFont` need only store their value; `_block` is
    // mutable because this method is const.
    _block.Set(_text, Style(), rect);
    _block.Paint(painter, Tint());
}

}  // namespace Qwyn

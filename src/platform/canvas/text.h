#pragma once

#include <string>
#include <string_view>

#include "platform/canvas/graphic.h"
#include "platform/canvas/text_block.h"

namespace Qwyn {

/// Text in an object's rectangle, which it may overflow. See `TextBlock` for the colour tags.
class Text final : public Graphic, public TextStyle {
public:
    static void Describe(Fields<Text>& fields);

    Text() : Graphic(false) {}

    /// "text" in content.
    const std::string& Value() const { return _text; }
    void SetText(std::string_view text) { _text = text; }

    const TextStyle& Style() const { return *this; }
    /// Empty brings back the default font.
    void SetFont(Ref<Font> newFont) { font = newFont; }

    void Paint(Painter& painter, const Rect& rect) const override;

private:
    std::string _text;
    mutable TextBlock _block;
};

}  // namespace Qwyn

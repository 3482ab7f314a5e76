#pragma once

#include <string_view>

namespace Qwyn {

class Painter;

/// Canvas units from the top-left corner of the screen.
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct GuiStyle {
    float fontSize = 14;
};

/// What `OnGui` draws with. It shows for that one frame, in front of every canvas.
class Gui {
public:
    /// White, outlined text from the top-left corner of `rect` on. It is neither wrapped nor clipped.
    static void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = {});

    /// The text of this frame's label of that index; empty when there are not so many.
    static std::string_view LabelText(std::size_t index);

    // The frame loop's side.
    static void Clear();
    static void Paint(Painter& painter);
};

}  // namespace Qwyn

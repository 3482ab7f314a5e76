/*
 * Collects the labels of a frame and paints them in one go. Label fills slots in order, Paint
 * draws as many as were filled, and Clear only resets the count, so that a slot's text and block
 * are reused by the next frame's label of the same index.
 */
#include "platform/canvas/gui.h"

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/painter.h"
#include "platform/canvas/text_block.h"
#include "platform/runtime/application.h"

namespace Qwyn {
namespace {

constexpr float kOutlineInEms = 0.1f;

struct GuiLabel {
    Rect rect;
    std::string text;
    GuiStyle style;
    TextBlock block;
};

/// Those beyond `labelCount` are left from earlier frames, and kept for their memory.
std::vector<GuiLabel> labels;
std::size_t labelCount = 0;

}  // namespace

void Gui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    if (labelCount == labels.size()) labels.emplace_back();
    GuiLabel& label = labels[labelCount++];
    // GuiRect counts y downwards, the painter's space upwards from an origin at the top of the
    // screen: y 10 and height 20 give -30 to -10.
    label.rect = {{rect.x, -rect.y - rect.height}, {rect.x + rect.width, -rect.y}};
    label.text = text;
    label.style = style;
}

std::string_view Gui::LabelText(std::size_t index) {
    return index < labelCount ? labels[index].text : std::string_view();
}

void Gui::Clear() { labelCount = 0; }

void Gui::Paint(Painter& painter) {
    painter.SetUp({.position = Vec3(0, Screen::Height, 0), .scale = Vec3(Canvas::ScaleFactor())},
                  Surroundings::OfScreen());
    for (GuiLabel& label : std::span(labels).first(labelCount)) {
        const float size = label.style.fontSize;
        label.block.Set(label.text,
                        {.fontSize = size, .outline = size * kOutlineInEms, .alignment = Alignment::TopLeft},
                        label.rect);
        label.block.Paint(painter, kWhite);
    }
}

}  // namespace Qwyn

/*
 * Writes both drag axes into a text on each late update.
 */
#include "input/drag_axis_label.h"

#include <fmt/format.h>

#include "input/drag_axis.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"

namespace Qwyn {

void QwynTestDragAxis::Describe(Fields<QwynTestDragAxis>& fields) {
    fields.NeedsOnObject({Holding<QwynInputSystem>(), Holding<Text>()});
}

void QwynTestDragAxis::OnLateUpdate() {
    const auto& input = Object().Require<QwynInputSystem>();
    fmt::memory_buffer text;
    // The sign is printed for positive values too: 0.25 shows as +0.25, as long as -0.25.
    fmt::format_to(fmt::appender(text), "Horizontal {:+.2f}   Vertical {:+.2f}", input.Horizontal(), input.Vertical());
    Object().Require<Text>().SetText({text.data(), text.size()});
}

}  // namespace Qwyn

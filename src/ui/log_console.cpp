#include "ui/log_console.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/color_helper.h"
#include "platform/canvas/text.h"

namespace Qwyn {
namespace {

constexpr std::size_t kLineCount = 6;
constexpr Color kWarningColor{1, 0.78f, 0.24f, 1};
constexpr Color kErrorColor{1, 0.3f, 0.37f, 1};

}  // namespace

void QwynLogConsole::Append(Severity severity, std::string_view line) {
    const Color color = severity == Severity::Info      ? kWhite
                        : severity == Severity::Warning ? kWarningColor
                                                        : kErrorColor;
    _lines.push_back(ColorHelper::ColorText(line, color));
    if (_lines.size() > kLineCount) _lines.pop_front();
    // A failure here would be logged in turn, so a missing text is passed over.
    if (const Ref<Text> text = Object().Get<Text>()) text->SetText(fmt::format("{}", fmt::join(_lines, "\n")));
}

}  // namespace Qwyn

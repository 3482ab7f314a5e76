#include "ui/log_console.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/color_helper.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"

namespace Qwyn {

namespace {

constexpr Color kWarningColor{1, 0.78f, 0.24f, 1};
constexpr Color kErrorColor{1, 0.3f, 0.37f, 1};

}  // namespace

void QwynLogConsole::Describe(Fields<QwynLogConsole>& fields) {
    fields.Add("_lineCount", &QwynLogConsole::_lineCount).Range(1, 100);
}

void QwynLogConsole::Append(Severity severity, std::string_view line) {
    const Color color = severity == Severity::Info      ? kWhite
                        : severity == Severity::Warning ? kWarningColor
                                                        : kErrorColor;
    _lines.push_back(ColorHelper::ColorText(line, color));
    if (std::ssize(_lines) > _lineCount) _lines.pop_front();
    // A failure here would be logged in turn, so a missing text is passed over.
    if (const Ref<Text> text = Object().Get<Text>()) text->SetText(fmt::format("{}", fmt::join(_lines, "\n")));
}

}  // namespace Qwyn

#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace Qwyn {

/// Shows the newest lines of the engine's log in the text of its object.
class QwynLogConsole : public Component {
public:
    static void Describe(Fields<QwynLogConsole>& fields);

private:
    void OnActivate() override { EngineLog::Written.Subscribe(this, &QwynLogConsole::Append); }
    void OnDeactivate() override { EngineLog::Written.Unsubscribe(this); }

    void Append(Severity severity, std::string_view line);

    std::int32_t _lineCount = 6;
    std::deque<std::string> _lines;
};

}  // namespace Qwyn

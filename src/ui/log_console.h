#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace Qwyn {

/// Shows the newest lines of the engine's log in the text of its object.
class QwynLogConsole : public Component {
private:
    void OnActivate() override { EngineLog::Written.Subscribe(this, &QwynLogConsole::Append); }
    void OnDeactivate() override { EngineLog::Written.Unsubscribe(this); }

    void Append(Severity severity, std::string_view line);

    std::deque<std::string> _lines;
};

}  // namespace Qwyn

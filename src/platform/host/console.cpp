/*
 * Writes whole, flushed lines to the standard streams, and passes the engine's log on to standard
 * error.
 */
#include "platform/host/console.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

void WriteLine(std::FILE* stream, std::string line) {
    // The line and its end go out in a single write.
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

const char* Prefix(Severity severity) {
    if (severity == Severity::Info) return "";
    return severity == Severity::Warning ? "warning: " : "error: ";
}

}  // namespace

void Console::ShowLog() {
    static bool isShown = false;
    // A second subscription would show every message twice.
    if (std::exchange(isShown, true)) return;
    EngineLog::Written.Subscribe([](Severity severity, std::string_view message) {
        WriteLine(stderr, Prefix(severity) + EngineLog::WithoutColourTags(message));
    });
}

void Console::Print(std::string_view line) { WriteLine(stdout, std::string(line)); }

}  // namespace Qwyn

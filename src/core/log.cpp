#include "core/log.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

constexpr std::string_view kDefaultErrorColor = "red";

std::string Tagged(std::string_view color, std::string_view system, std::string_view message) {
    return fmt::format("<color={}>[{}] {}</color>", color, system, message);
}

}  // namespace

void QwynLog::LogError(std::string_view system, std::string_view message) {
    LogError(kDefaultErrorColor, system, message);
}

void QwynLog::LogError(std::string_view color, std::string_view system, std::string_view message) {
    EngineLog::Error(Tagged(color, system, message));
}

void QwynLog::LogMissing(std::string_view file, std::string_view system, std::string_view message) {
    EngineLog::Failure(fmt::format("{}: {}", file, Tagged(kDefaultErrorColor, system, message)));
}

void QwynLog::LogException(const std::exception_ptr& exception) { EngineLog::Exception(exception); }

}  // namespace Qwyn

#pragma once

#include <exception>
#include <string_view>

namespace Qwyn {

/// The framework's log. `system` names who reports; `color` is anything that a rich-text colour tag accepts.
/// Only errors and exceptions are written: the other calls mark the places that are worth tracing.
class QwynLog {
public:
    static void Log(std::string_view /*system*/, std::string_view /*message*/) {}
    static void Log(std::string_view /*color*/, std::string_view /*system*/, std::string_view /*message*/) {}
    static void LogWarning(std::string_view /*system*/, std::string_view /*message*/) {}
    static void LogWarning(std::string_view /*color*/, std::string_view /*system*/, std::string_view /*message*/) {}

    /// In red.
    static void LogError(std::string_view system, std::string_view message);
    static void LogError(std::string_view color, std::string_view system, std::string_view message);
    /// As `LogError`, for an asset that the program needs and lacks, after which it cannot go on as it should. The line
    /// names the asset's file first, as a content error names its place.
    static void LogMissing(std::string_view file, std::string_view system, std::string_view message);
    static void LogException(const std::exception_ptr& exception);

    /// Calls `action`; a failure goes to `LogException` and no further.
    template <class Action>
    static void Catch(Action&& action) {
        try {
            action();
        } catch (...) {
            LogException(std::current_exception());
        }
    }
};

}  // namespace Qwyn

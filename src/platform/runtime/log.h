#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/runtime/event.h"

namespace Qwyn {

enum class Severity : std::int32_t { Info, Warning, Error, Exception };

/// The engine's log. It keeps nothing itself: the host, a console or a test listens to `Written`.
class EngineLog {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// Records the type and message of a failure that somebody caught, and those of the failures nested in it.
    static void Exception(const std::exception_ptr& failure);
    /// Records a failure that nobody caught.
    static void Unhandled(const std::exception_ptr& failure);
    /// As `Unhandled`, but a failure whose text was recorded so before is not written again: work that runs at every
    /// frame would otherwise repeat the error of a broken file at every frame.
    static void UnhandledOnce(const std::exception_ptr& failure);

    /// Whether an unhandled failure or a `ContentError` has been recorded. A scripted run then exits with 1.
    static bool HasFailed();

    static inline Event<Severity, std::string_view> Written;
};

/// Calls `action`; a failure is logged as unhandled and goes no further.
template <class Action>
void Guarded(Action&& action) {
    try {
        action();
    } catch (...) {
        EngineLog::Unhandled(std::current_exception());
    }
}

/// As `Guarded`, for work that runs at every frame.
template <class Action>
void GuardedEachFrame(Action&& action) {
    try {
        action();
    } catch (...) {
        EngineLog::UnhandledOnce(std::current_exception());
    }
}

}  // namespace Qwyn

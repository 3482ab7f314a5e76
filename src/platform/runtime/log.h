#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/runtime/event.h"

namespace Qwyn {

/// A `Failure` stopped what the program was doing; an `Error` or an `Exception` did not.
enum class Severity : std::int32_t { Info, Warning, Error, Exception, Failure };

/// The engine's log. It keeps only the last failure: the host, a console or a test listens to `Written`.
class EngineLog {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// Records the type and message of a failure that somebody caught, and those of the failures nested in it. A
    /// `ContentError` among them makes it a `Failure`, which is written once however many read the broken file.
    static void Exception(const std::exception_ptr& failure);
    /// Records a failure that nobody caught, as a `Failure`; a `ContentError` is written once, as by `Exception`.
    static void Unhandled(const std::exception_ptr& failure);
    /// As `Unhandled`, but a failure whose text was recorded so before is not written again: work that runs at every
    /// frame would otherwise repeat the error of a broken file at every frame.
    static void UnhandledOnce(const std::exception_ptr& failure);
    /// Records an error after which the program cannot go on as it should, such as a missing asset that it needs.
    static void Failure(std::string_view message);

    /// Whether a `Failure` has been recorded. A scripted run then exits with 1.
    static bool HasFailed();
    /// The line of the last `Failure`; empty while there has been none.
    static const std::string& LastFailure();
    /// The line without its colour tags.
    static std::string WithoutColourTags(std::string_view line);

    static inline Event<Severity, std::string_view> Written;

private:
    /// Writes the failure unless one of the same subject has been written.
    static void FailureOnce(const std::string& message, const std::string& subject);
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

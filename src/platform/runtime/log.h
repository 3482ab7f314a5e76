#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/runtime/event.h"

namespace Qwyn {

/// A `Failure` is what the program cannot go on past as it should: content that is wrong or missing, or the end of a
/// step that all after it needs. The boot stops at one, and the loading window shows it. After an `Error` or an
/// `Exception`, also one that a guard caught, the program goes on.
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
    /// As `Exception`, for a failure that nobody but a guard caught: what failed has stopped, and the rest goes on.
    static void Unhandled(const std::exception_ptr& failure);
    /// As `Unhandled`, but a failure whose text was recorded so before is not written again: work that runs at every
    /// frame would otherwise repeat its error at every frame.
    static void UnhandledOnce(const std::exception_ptr& failure);
    /// Records an error after which the program cannot go on as it should, such as a missing asset that it needs.
    static void Failure(std::string_view message);
    /// As `Failure`, for a failure that has ended a step that all after it needs.
    static void Failure(const std::exception_ptr& failure);

    /// Whether a `Failure`, or a failure that nobody but a guard caught, has been recorded. A scripted run then exits
    /// with 1.
    static bool HasFailed();
    /// The line of the last `Failure`; empty while there has been none.
    static const std::string& LastFailure();
    /// The line without its colour tags.
    static std::string WithoutColourTags(std::string_view line);

    static inline Event<Severity, std::string_view> Written;

private:
    /// Writes the line unless one of the same subject has been written.
    static void WriteOnce(Severity severity, const std::string& line, const std::string& subject);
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

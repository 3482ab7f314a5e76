/*
 * Turns messages and caught exceptions into lines raised through `Written`, and remembers whether
 * anything has failed and the text of the last `Failure`. An exception is first flattened, with
 * those nested in it, into one line. A content error found on the way down makes the whole a
 * `Failure` that is written once for its subject, with `Troubles` telling which subjects are new.
 * Nothing here clears the failure flag once it is set.
 */
#include "platform/runtime/log.h"

#include <fmt/format.h>

#include <string>

#include "platform/runtime/errors.h"
#include "platform/runtime/troubles.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

bool hasFailed = false;
std::string lastFailure;

/// What is told of a failure, and what it is about: a content error is told once for each such subject.
struct Told {
    std::string line;
    bool isContentError = false;
    std::string subject;  ///< The missing file, or else the line.
};

/// The failure and those nested in it, in words.
std::string Describe(const std::exception_ptr& failure, Told& told) {
    if (!failure) return "unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        if (const auto* content = dynamic_cast<const ContentError*>(&error)) {
            told.isContentError = true;
            // The walk goes from the outermost failure inwards, so the deepest content error that
            // names a missing file decides the subject.
            if (!content->Missing().empty()) told.subject = content->Missing();
        }
        const auto* nested = dynamic_cast<const std::nested_exception*>(&error);
        // A `nested_exception` made while no exception was being handled holds a null pointer, and
        // is then described like a plain failure.
        if (nested && nested->nested_ptr()) {
            return fmt::format("{} <- {}", error.what(), Describe(nested->nested_ptr(), told));
        }
        return fmt::format("{}: {}", ShortTypeName(typeid(error)), error.what());
    } catch (...) {
        return "unknown failure";
    }
}

Told Explain(const std::exception_ptr& failure) {
    Told told;
    told.line = Describe(failure, told);
    // Without a missing file the whole line tells repeats apart, so the same kind of error with
    // another text is written again.
    if (told.subject.empty()) told.subject = told.line;
    return told;
}

}  // namespace

void EngineLog::Info(std::string_view message) { Written.Raise(Severity::Info, message); }

void EngineLog::Warning(std::string_view message) { Written.Raise(Severity::Warning, message); }

void EngineLog::Error(std::string_view message) { Written.Raise(Severity::Error, message); }

// An ordinary exception leaves `HasFailed` as it was, because somebody caught it; a content error
// sets it through `WriteOnce`.
void EngineLog::Exception(const std::exception_ptr& failure) {
    const Told told = Explain(failure);
    if (told.isContentError) return WriteOnce(Severity::Failure, told.line, told.subject);
    Written.Raise(Severity::Exception, told.line);
}

void EngineLog::Unhandled(const std::exception_ptr& failure) {
    const Told told = Explain(failure);
    if (told.isContentError) return WriteOnce(Severity::Failure, told.line, told.subject);
    hasFailed = true;
    Written.Raise(Severity::Exception, told.line);
}

void EngineLog::UnhandledOnce(const std::exception_ptr& failure) {
    const Told told = Explain(failure);
    WriteOnce(told.isContentError ? Severity::Failure : Severity::Exception, told.line, told.subject);
}

void EngineLog::WriteOnce(Severity severity, const std::string& line, const std::string& subject) {
    // Set ahead of the check for repeats, so that a failure which is not written again still
    // counts.
    hasFailed = true;
    if (!Troubles::Begin(subject)) return;
    severity == Severity::Failure ? Failure(line) : Written.Raise(severity, line);
}

void EngineLog::Failure(std::string_view message) {
    hasFailed = true;
    // Stored before the line is raised, so that a listener that asks for `LastFailure` gets this
    // one.
    lastFailure = message;
    Written.Raise(Severity::Failure, message);
}

void EngineLog::Failure(const std::exception_ptr& failure) {
    const Told told = Explain(failure);
    told.isContentError ? WriteOnce(Severity::Failure, told.line, told.subject) : Failure(told.line);
}

bool EngineLog::HasFailed() { return hasFailed; }

const std::string& EngineLog::LastFailure() { return lastFailure; }

std::string EngineLog::WithoutColourTags(std::string_view line) {
    std::string text(line);
    for (const std::string_view tag : {"<color=", "</color"}) {
        // The search resumes at `start` because the erased text has closed up:
        // "<color=red>Hot</color>" becomes "Hot</color>", then "Hot". A tag without its ">" stays
        // in the text.
        for (auto start = text.find(tag); start != std::string::npos; start = text.find(tag, start)) {
            const std::size_t end = text.find('>', start);
            if (end == std::string::npos) break;
            text.erase(start, end + 1 - start);
        }
    }
    return text;
}

}  // namespace Qwyn

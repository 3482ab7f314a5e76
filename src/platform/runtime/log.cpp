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

/// Also tells whether the failure, or one nested in it, is a `ContentError`.
std::string Explain(const std::exception_ptr& failure, bool& isContentError) {
    if (!failure) return "unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        if (dynamic_cast<const ContentError*>(&error)) isContentError = true;
        const auto* nested = dynamic_cast<const std::nested_exception*>(&error);
        if (nested && nested->nested_ptr()) {
            return fmt::format("{} <- {}", error.what(), Explain(nested->nested_ptr(), isContentError));
        }
        return fmt::format("{}: {}", ShortTypeName(typeid(error)), error.what());
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

void EngineLog::Info(std::string_view message) { Written.Raise(Severity::Info, message); }

void EngineLog::Warning(std::string_view message) { Written.Raise(Severity::Warning, message); }

void EngineLog::Error(std::string_view message) { Written.Raise(Severity::Error, message); }

void EngineLog::Exception(const std::exception_ptr& failure) {
    bool isContentError = false;
    const std::string line = Explain(failure, isContentError);
    if (isContentError) return FailureOnce(line);
    Written.Raise(Severity::Exception, line);
}

void EngineLog::Unhandled(const std::exception_ptr& failure) {
    bool isContentError = false;
    const std::string line = Explain(failure, isContentError);
    isContentError ? FailureOnce(line) : Failure(line);
}

void EngineLog::UnhandledOnce(const std::exception_ptr& failure) {
    bool isContentError = false;
    FailureOnce(Explain(failure, isContentError));
}

void EngineLog::FailureOnce(const std::string& message) {
    hasFailed = true;
    if (Troubles::Begin(message)) Failure(message);
}

void EngineLog::Failure(std::string_view message) {
    hasFailed = true;
    lastFailure = message;
    Written.Raise(Severity::Failure, message);
}

bool EngineLog::HasFailed() { return hasFailed; }

const std::string& EngineLog::LastFailure() { return lastFailure; }

std::string EngineLog::WithoutColourTags(std::string_view line) {
    std::string text(line);
    for (const std::string_view tag : {"<color=", "</color"}) {
        for (auto start = text.find(tag); start != std::string::npos; start = text.find(tag, start)) {
            const std::size_t end = text.find('>', start);
            if (end == std::string::npos) break;
            text.erase(start, end + 1 - start);
        }
    }
    return text;
}

}  // namespace Qwyn

#include "platform/runtime/log.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

#include "platform/runtime/errors.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

bool hasFailed = false;

/// Enough for every distinct failure of a long session; beyond it new texts are written without being remembered.
constexpr std::size_t kMostRemembered = 10'000;
std::unordered_set<std::string> repeatingFailures;

std::string Explain(const std::exception_ptr& failure) {
    if (!failure) return "unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        if (dynamic_cast<const ContentError*>(&error)) hasFailed = true;
        const auto* nested = dynamic_cast<const std::nested_exception*>(&error);
        if (nested && nested->nested_ptr()) return fmt::format("{} <- {}", error.what(), Explain(nested->nested_ptr()));
        return fmt::format("{}: {}", ShortTypeName(typeid(error)), error.what());
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

void EngineLog::Info(std::string_view message) { Written.Raise(Severity::Info, message); }

void EngineLog::Warning(std::string_view message) { Written.Raise(Severity::Warning, message); }

void EngineLog::Error(std::string_view message) { Written.Raise(Severity::Error, message); }

void EngineLog::Exception(const std::exception_ptr& failure) { Written.Raise(Severity::Exception, Explain(failure)); }

void EngineLog::Unhandled(const std::exception_ptr& failure) {
    hasFailed = true;
    Exception(failure);
}

void EngineLog::UnhandledOnce(const std::exception_ptr& failure) {
    hasFailed = true;
    const std::string message = Explain(failure);
    if (repeatingFailures.contains(message)) return;
    if (repeatingFailures.size() < kMostRemembered) repeatingFailures.insert(message);
    Written.Raise(Severity::Exception, message);
}

bool EngineLog::HasFailed() { return hasFailed; }

}  // namespace Qwyn

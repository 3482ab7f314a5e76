#include "platform/runtime/log.h"

#include <fmt/format.h>

#include "platform/runtime/errors.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

bool hasFailed = false;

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

bool EngineLog::HasFailed() { return hasFailed; }

}  // namespace Qwyn

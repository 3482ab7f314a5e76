#include "platform/runtime/troubles.h"

#include <set>
#include <string>

#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

/// Enough for every distinct trouble of a long session; beyond it new ones are told without being remembered.
constexpr std::size_t kMostRemembered = 10'000;

std::set<std::string, std::less<>>& Subjects() {
    static std::set<std::string, std::less<>> subjects;
    return subjects;
}

}  // namespace

bool Troubles::Begin(std::string_view subject) {
    if (Has(subject)) return false;
    if (Subjects().size() < kMostRemembered) Subjects().emplace(subject);
    return true;
}

bool Troubles::End(std::string_view subject) {
    const auto entry = Subjects().find(subject);
    if (entry == Subjects().end()) return false;
    Subjects().erase(entry);
    return true;
}

bool Troubles::Has(std::string_view subject) { return Subjects().contains(subject); }

void Troubles::Warn(std::string_view subject, std::string_view message) {
    if (Begin(subject)) EngineLog::Warning(message);
}

}  // namespace Qwyn

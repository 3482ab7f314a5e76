#include "platform/host/links.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

/// Links also come from the remote configuration, and the system's opener would take an option or a local file too.
bool IsAddress(std::string_view url) {
    const std::string scheme(url.substr(0, url.find(':')));
    const auto isSchemeCharacter = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    return scheme.size() < url.size() && std::isalpha(static_cast<unsigned char>(url.front())) &&
           std::ranges::all_of(scheme, isSchemeCharacter) && SDL_strcasecmp(scheme.c_str(), "file") != 0;
}

}  // namespace

void Links::Open(std::string_view url) {
    if (url.empty()) return;
    if (Application::Info.isScripted) {
        EngineLog::Info(fmt::format("Open link: {}", url));
    } else if (!IsAddress(url)) {
        EngineLog::Warning(fmt::format("\"{}\" is not opened: it is no web or store address", url));
    } else if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        EngineLog::Warning(fmt::format("{} could not be opened: {}", url, SDL_GetError()));
    }
}

}  // namespace Qwyn

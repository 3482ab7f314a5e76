#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "platform/runtime/application.h"

/// What the command line asks for.
struct Options {
    std::optional<std::string> scene;
    std::optional<std::string> script;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> assetsFolder;
    std::optional<std::uint32_t> seed;
    std::int32_t width = 540;
    std::int32_t height = 960;
    Qwyn::PlatformKind platform = Qwyn::PlatformKind::Desktop;
    bool isHeadless = false;
    bool isDebugBuild = false;
    bool printsStats = false;
};

/// After printing the help, or what is wrong with an option, gives the status to exit with instead.
std::variant<Options, int> ReadOptions(int argc, const char* const* argv);

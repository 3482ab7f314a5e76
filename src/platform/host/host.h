#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/runtime/engine.h"

namespace Qwyn {

struct RunOptions {
    std::string title;                    ///< Of the window.
    std::optional<std::string> script;    ///< A file, or "-" for standard input. The run ends with it.
    std::filesystem::path pictureFolder;  ///< Where the script's pictures go; empty is the working folder.
    bool printsStats = false;
};

/// Runs a program as a process: in a window or headless, for a person or for a script.
class Host {
public:
    /// Whether a window can be shown.
    static bool HasDisplay();

    /// Starts the engine as `Application::Info` and `Screen` say, runs frames until something asks to quit, and shuts
    /// down in order. The log goes to standard error. Returns the exit status.
    static int Run(std::span<const Module> modules, const RunOptions& options);
};

}  // namespace Qwyn

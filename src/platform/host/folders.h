#pragma once

#include <filesystem>
#include <string>

namespace Qwyn {

/// The folder that holds the running executable.
std::filesystem::path ExecutableFolder();
/// Where the system keeps this user's data of the program: on Linux, "~/.local/share/" and its name.
std::filesystem::path UserDataFolder(const std::string& programName);
/// Makes a new, empty folder among the system's temporary files. The caller removes it, or leaves that to the system.
std::filesystem::path MakeTemporaryFolder(const std::string& programName);

}  // namespace Qwyn

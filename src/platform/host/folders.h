#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Qwyn {

/// The folder that holds the running executable.
std::filesystem::path ExecutableFolder();
/// Where the system keeps this user's data of a program.
struct UserDataFolder {
    std::filesystem::path folder;
    bool isUsual = true;  ///< It is "$HOME/.local/share/" and the program's name.
};

/// By the XDG base-directory rules: "$XDG_DATA_HOME/NAME", or else "HOME/.local/share/NAME", where HOME is the variable
/// or else this user's home in the user database. Only an absolute path other than the root counts: an empty or
/// relative one is taken for none, and so is a home that is not a folder, which the program does not make. None when
/// no folder counts.
std::optional<UserDataFolder> FindUserDataFolder(const std::string& programName);
/// Makes a new, empty folder among the system's temporary files. The caller removes it, or leaves that to the system.
std::filesystem::path MakeTemporaryFolder(const std::string& programName);

}  // namespace Qwyn

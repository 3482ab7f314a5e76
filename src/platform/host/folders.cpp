#include "platform/host/folders.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

/// Takes over a folder's name from the library, which ends it with a separator.
fs::path TakeFolder(char* folder, const fs::path& fallback) {
    const fs::path path = folder ? fs::path(folder).parent_path() : fallback;
    SDL_free(folder);
    return path;
}

/// None for a path that would lead to the working folder or the root.
std::optional<fs::path> Usable(const char* path) {
    if (!path) return std::nullopt;
    fs::path folder(path);
    if (!folder.is_absolute() || folder.relative_path().empty()) return std::nullopt;
    return folder;
}

/// None for a home that is not a folder: the program does not make one.
std::optional<fs::path> UsableHome(const char* path) {
    std::optional<fs::path> home = Usable(path);
    std::error_code unknown;  // A home that cannot be looked at cannot be used either.
    return home && fs::is_directory(*home, unknown) ? home : std::nullopt;
}

std::optional<fs::path> HomeFolder() {
    if (std::optional<fs::path> home = UsableHome(std::getenv("HOME"))) return home;
    const passwd* user = getpwuid(getuid());
    return user ? UsableHome(user->pw_dir) : std::nullopt;
}

}  // namespace

fs::path ExecutableFolder() { return TakeFolder(SDL_GetBasePath(), "."); }

std::optional<UserDataFolder> FindUserDataFolder(const std::string& programName) {
    std::optional<fs::path> dataHome = Usable(std::getenv("XDG_DATA_HOME"));
    if (!dataHome) {
        const std::optional<fs::path> home = HomeFolder();
        if (!home) return std::nullopt;
        dataHome = *home / ".local/share";
    }
    const fs::path folder = *dataHome / programName;
    const std::optional<fs::path> usualHome = UsableHome(std::getenv("HOME"));
    const bool isUsual =
        usualHome && (*usualHome / ".local/share" / programName).lexically_normal() == folder.lexically_normal();
    return UserDataFolder{.folder = folder, .isUsual = isUsual};
}

fs::path MakeTemporaryFolder(const std::string& programName) {
    std::string folder = fs::temp_directory_path() / (programName + "-XXXXXX");
    if (!mkdtemp(folder.data())) {
        throw fs::filesystem_error("cannot make a folder", folder, std::error_code(errno, std::generic_category()));
    }
    return folder;
}

}  // namespace Qwyn

#include "platform/host/folders.h"

#include <SDL.h>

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

}  // namespace

fs::path ExecutableFolder() { return TakeFolder(SDL_GetBasePath(), "."); }

fs::path UserDataFolder(const std::string& programName) {
    // A user without a home that can be written to gets a folder where the game was started.
    return TakeFolder(SDL_GetPrefPath("", programName.c_str()), "." + programName);
}

fs::path MakeTemporaryFolder(const std::string& programName) {
    std::string folder = fs::temp_directory_path() / (programName + "-XXXXXX");
    if (!mkdtemp(folder.data())) {
        throw fs::filesystem_error("cannot make a folder", folder, std::error_code(errno, std::generic_category()));
    }
    return folder;
}

}  // namespace Qwyn

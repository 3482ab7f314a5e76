/*
 * Makes a uniquely named folder under the system's temporary directory that lasts as long as its
 * object, and reads and writes whole files as raw bytes.
 */
#include "support/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Qwyn {
namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "tornado-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder could be made");
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code reports a failed removal there instead of throwing, and an
    // exception out of a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

void WriteFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

}  // namespace Qwyn

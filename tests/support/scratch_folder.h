#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Qwyn {

/// A new, empty folder that is removed with this object.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Makes the missing folders too.
void WriteFile(const std::filesystem::path& file, std::string_view text);
/// A missing file reads as empty.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace Qwyn

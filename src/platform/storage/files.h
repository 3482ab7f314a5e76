#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Qwyn {

/// The bytes of a file; none when there is no such file. Any other failure is a `std::filesystem::filesystem_error`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Replaces the file in one step, making the missing folders: whatever happens meanwhile, it holds either the old bytes
/// or the new ones. A failure is a `std::filesystem::filesystem_error`.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace Qwyn

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace Qwyn {

/// A file larger than its reader takes. Its message names the file and both sizes.
class FileTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The bytes of a file that the program keeps small, such as a record of settings; none when there is no such file.
/// One of more than `mostBytes` is a `FileTooLarge`, known from its size before a byte is read or held. Any other
/// failure is a `std::filesystem::filesystem_error`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t mostBytes);

}  // namespace Qwyn

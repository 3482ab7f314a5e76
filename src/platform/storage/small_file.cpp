/*
 * Reads a whole file into a string, with its size checked before memory is taken for it.
 */
#include "platform/storage/small_file.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

using Stream = std::unique_ptr<std::FILE, decltype([](std::FILE* stream) { std::fclose(stream); })>;

// Takes its reason from `errno`, so it must be called straight after the call that failed.
[[noreturn]] void Fail(const fs::path& file) {
    throw fs::filesystem_error("cannot read", file, std::error_code(errno, std::generic_category()));
}

}  // namespace

std::optional<std::string> ReadSmallFile(const fs::path& file, std::uintmax_t mostBytes) {
    // A directory gives none as a missing file does; an empty file gives an empty string.
    if (!fs::is_regular_file(file)) return std::nullopt;
    const Stream stream(std::fopen(file.c_str(), "rb"));
    if (!stream) Fail(file);

    // The size of what was opened, not of whatever has the name by now.
    struct stat opened {};
    if (fstat(fileno(stream.get()), &opened) != 0) Fail(file);
    const auto size = static_cast<std::uintmax_t>(opened.st_size);
    // The limit itself is allowed: with 10, a file of 10 bytes is read and one of 11 throws.
    if (size > mostBytes) {
        throw FileTooLarge(fmt::format("{} holds {} bytes, more than the {} that such a file may hold", file.string(),
                                       size, mostBytes));
    }

    std::string bytes(size, '\0');
    // Cuts off the zeros left over when the file shrank after its size was taken.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream.get()));
    // A short read may be an end or an error, and only this tells which.
    if (std::ferror(stream.get())) Fail(file);
    return bytes;
}

}  // namespace Qwyn

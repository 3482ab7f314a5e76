#include "platform/storage/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

using Stream = std::unique_ptr<std::FILE, decltype([](std::FILE* stream) { std::fclose(stream); })>;

[[noreturn]] void Fail(const char* what, const fs::path& file) {
    throw fs::filesystem_error(what, file, std::error_code(errno, std::generic_category()));
}

void WriteToDisk(const fs::path& file, std::string_view bytes) {
    const Stream stream(std::fopen(file.c_str(), "wb"));
    const bool isWritten = stream && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, stream.get()) == 1) &&
                           std::fflush(stream.get()) == 0 && fsync(fileno(stream.get())) == 0;
    if (!isWritten) Fail("cannot write", file);
}

}  // namespace

bool IsRegularOrAbsent(const fs::path& file) {
    std::error_code unknown;  // Whatever keeps us from looking keeps the file from opening too, and says why.
    const fs::file_type type = fs::status(file, unknown).type();
    return type == fs::file_type::regular || type == fs::file_type::not_found || type == fs::file_type::none;
}

std::optional<FileIdentity> IdentityOf(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{.device = status.st_dev, .node = status.st_ino};
}

std::optional<FileStamp> StampOf(const fs::path& file) { return StampOf(AT_FDCWD, file.c_str()); }

std::optional<FileStamp> StampOf(int folder, const char* name) {
    struct stat status {};
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return FileStamp{
        .identity = {.device = status.st_dev, .node = status.st_ino},
        .size = static_cast<std::uintmax_t>(status.st_size),
        .changedAt = static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec,
        .names = static_cast<std::uintmax_t>(status.st_nlink),
        .isRegular = S_ISREG(status.st_mode)};
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    if (!fs::is_regular_file(file)) return std::nullopt;
    const Stream stream(std::fopen(file.c_str(), "rb"));
    if (!stream) Fail("cannot read", file);

    std::string bytes(fs::file_size(file), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream.get()));
    if (std::ferror(stream.get())) Fail("cannot read", file);
    return bytes;
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // Named after the process, so that two copies of the game do not write into one draft.
    const fs::path draft = fmt::format("{}.{}.tmp", file.string(), getpid());
    try {
        WriteToDisk(draft, bytes);
        fs::rename(draft, file);
    } catch (const fs::filesystem_error&) {
        std::error_code ignored;
        fs::remove(draft, ignored);
        throw;
    }
}

FolderLock::FolderLock(const fs::path& folder) : _descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    _isOurs = _descriptor >= 0 && flock(_descriptor, LOCK_EX | LOCK_NB) == 0;
    if (!_isOurs) _error = errno;
}

std::string FolderLock::WhyNotOurs() const {
    if (_isOurs) return {};
    if (_error == EWOULDBLOCK) return "another copy of the game holds its folder";
    return fmt::format("its folder cannot be locked against other copies of the game ({})",
                       std::generic_category().message(_error));
}

FolderLock::~FolderLock() {
    if (_descriptor >= 0) close(_descriptor);
}

}  // namespace Qwyn

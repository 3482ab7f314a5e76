/*
 * Reads, stamps and replaces files through POSIX calls, most of them relative to the descriptor of
 * an open folder, so that a folder renamed or swapped meanwhile cannot redirect a later step.
 * `OwnFolder` walks down to one folder and keeps its descriptor, and whatever `ForeignBecause`
 * objects to on the way to a write is renamed by `SetAside` first. An atomic write has a fixed
 * order: create a draft, write it, sync it, then rename it over the target. Most failures leave
 * through `Fail`, which reads `errno`. `FolderLock` keeps its error instead, to be asked for
 * later.
 */
#include "platform/storage/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

using Stream = std::unique_ptr<std::FILE, decltype([](std::FILE* stream) { std::fclose(stream); })>;

/// A folder is only named through its descriptor, never read, so it may be one that the user may not list. Each folder
/// below the chosen one is opened as it stands, never through a link.
constexpr int kChosenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// With these flags a link at the last step makes the open fail, and Linux may report that as
// `ENOTDIR` rather than `ELOOP`. `OpenBelow` therefore handles both alike.
constexpr int kFolderFlags = kChosenFlags | O_NOFOLLOW;
/// A pipe in the file's place would hold up opening it until somebody reads, so it is opened without waiting.
constexpr int kWriteFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
/// Less the process's mask, as for any file or folder that the program makes.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kNewFolderMode = 0777;

// `SetAside` puts a reason straight after the path, so each must read on as a sentence: "saves/log
// is a link. It has been set aside as log.foreign-1".
constexpr std::string_view kLink = "is a link";
constexpr std::string_view kSpecial = "is not a regular file";

// The default is evaluated at each call, so nothing that may change `errno` belongs between the
// failed call and this one. A caller that refuses something by its own rule passes a code, such as
// `EINVAL` for "..".
[[noreturn]] void Fail(const char* what, const fs::path& file, int error = errno) {
    throw fs::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

/// Why the program does not write there; none for a file or a folder that nothing else leads to.
std::optional<std::string_view> ForeignBecause(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) return kLink;
    // Writing to a file with two names would change it under the other name as well, so a link
    // count of 2 is enough to make it foreign.
    if (S_ISREG(status.st_mode)) return status.st_nlink > 1 ? std::optional("has more than one name") : std::nullopt;
    // A folder is not foreign, so a caller that wants a file has to refuse it separately, as
    // `Create` does with `EISDIR`.
    if (S_ISDIR(status.st_mode)) return std::nullopt;
    return kSpecial;
}

// The sync has to come before the rename that follows in `WriteFileAtomically`. Otherwise a loss
// of power could leave the final name on a file whose bytes never reached the disk.
void WriteToDisk(const Descriptor& file, std::string_view bytes, const fs::path& path) {
    if (!WriteAll(file, bytes) || fsync(file.Get()) != 0) Fail("cannot write", path);
}

}  // namespace

bool IsRegularOrAbsent(const fs::path& file) {
    std::error_code unknown;  // Whatever keeps us from looking keeps the file from opening too, and says why.
    const fs::file_type type = fs::status(file, unknown).type();
    return type == fs::file_type::regular || type == fs::file_type::not_found || type == fs::file_type::none;
}

// `stat` follows links, so a link and its target have the same identity here, whereas `StampOf`
// tells them apart.
std::optional<FileIdentity> IdentityOf(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{.device = status.st_dev, .node = status.st_ino};
}

std::optional<FileStamp> StampOf(const fs::path& file) { return StampOf(AT_FDCWD, file.c_str()); }

std::optional<FileStamp> StampOf(int folder, const char* name) {
    struct stat status {};
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    // The seconds are widened before they are multiplied: 5 s and 20 ns become 5,000,000,020.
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

    // The size is only a first measure. If the file shrinks from 100 bytes to 60 before the read,
    // `resize` cuts the string to 60 rather than leave zeros at its end; bytes added after the
    // measure are not read.
    std::string bytes(fs::file_size(file), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream.get()));
    if (std::ferror(stream.get())) Fail("cannot read", file);
    return bytes;
}

bool IsForeign(const fs::path& file) {
    struct stat status {};
    return lstat(file.c_str(), &status) == 0 && ForeignBecause(status);
}

std::string FreeName(int folder, std::string_view name, std::string_view word) {
    std::string free;
    struct stat taken {};
    // The empty name forces the first pass. If `log.foreign-1` is taken, the next pass tries
    // `log.foreign-2`.
    for (int number = 1; free.empty() || fstatat(folder, free.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0; ++number) {
        free = fmt::format("{}.{}-{}", name, word, number);
    }
    return free;
}

void RenameIn(int folder, const std::string& from, const std::string& to) {
    if (renameat(folder, from.c_str(), folder, to.c_str()) != 0) Fail("cannot rename", from);
}

void RemoveIn(int folder, const std::string& name) {
    if (unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) Fail("cannot remove", name);
}

void SyncFolder(int folder) {
    // `EINVAL` means that this file system cannot sync a folder, which is tolerated. The
    // descriptor must come from a real open, as in `FolderLock`: one opened with `O_PATH`, as in
    // `OwnFolder`, cannot be synced.
    if (fsync(folder) != 0 && errno != EINVAL) Fail("cannot write", "the data folder");
}

bool WriteAll(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part: if 4 of 10 bytes are written, the loop goes on with the
        // other 6.
        const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        // A result of zero sets no `errno`, yet callers report it, so one is given here. Trying
        // again could loop for good.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        // The old descriptor is closed first, or it would leak. The source is left with -1, which
        // the destructor skips.
        if (_descriptor >= 0) close(_descriptor);
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (_descriptor >= 0) close(_descriptor);
}

OwnFolder::OwnFolder(const fs::path& chosen, const fs::path& below) : _path(chosen.empty() ? "." : chosen) {
    _folder = Descriptor(open(_path.c_str(), kChosenFlags));
    if (_folder.Get() < 0 && errno == ENOENT) {
        fs::create_directories(_path);
        _folder = Descriptor(open(_path.c_str(), kChosenFlags));
    }
    if (_folder.Get() < 0) Fail("cannot open the folder", _path);
    // An absolute path would leave the chosen folder altogether. With this check and the one for
    // "..", each part left is a plain name below the folder before it.
    if (below.has_root_path()) Fail("cannot open the folder", below, EINVAL);
    for (const fs::path& part : below) {
        // A trailing slash, as in "saves/", gives an empty last part.
        if (part.empty() || part == ".") continue;
        if (part == "..") Fail("cannot open the folder", _path / below, EINVAL);
        OpenBelow(part);
    }
}

void OwnFolder::OpenBelow(const fs::path& folder) {
    const auto openBelow = [&] { return openat(_folder.Get(), folder.c_str(), kFolderFlags); };
    const auto make = [&] {
        // Another process may make the folder between the failed open and this call. `EEXIST` is
        // therefore no failure: the next open judges what stands there.
        if (mkdirat(_folder.Get(), folder.c_str(), kNewFolderMode) != 0 && errno != EEXIST) {
            Fail("cannot make the folder", _path / folder);
        }
    };
    int opened = openBelow();
    if (opened < 0 && errno == ENOENT) {
        make();
        opened = openBelow();
    }
    if (opened < 0 && (errno == ELOOP || errno == ENOTDIR)) {
        // Somebody's file is left where it is, as a folder in a file's place is.
        struct stat status {};
        if (fstatat(_folder.Get(), folder.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            Fail("cannot open the folder", _path / folder);
        }
        if (S_ISREG(status.st_mode)) Fail("cannot open the folder", _path / folder, ENOTDIR);
        SetAside(folder.native(), S_ISLNK(status.st_mode) ? kLink : "is not a folder");
        make();
        opened = openBelow();
    }
    if (opened < 0) Fail("cannot open the folder", _path / folder);
    // The parent is let go only now, because every step above works relative to it. `_path` moves
    // along with it, for messages and `Path`.
    _folder = Descriptor(opened);
    _path /= folder;
}

Descriptor OwnFolder::OpenToAppend(std::string_view name) const {
    const std::string file(name);
    for (bool isFirstTry = true;; isFirstTry = false) {
        Descriptor opened(openat(_folder.Get(), file.c_str(), kWriteFlags | O_APPEND | O_CREAT, kNewFileMode));
        std::optional<std::string_view> foreign;
        if (opened.Get() >= 0) {
            struct stat status {};
            // This looks at the file that was opened, not at its name, so a swap of the name in
            // between cannot mislead the check.
            if (fstat(opened.Get(), &status) != 0) Fail("cannot write", _path / file);
            foreign = ForeignBecause(status);
            if (!foreign) return opened;
        } else if (errno == ELOOP) {
            foreign = kLink;
        } else if (errno == ENXIO) {  // A pipe that nobody reads, or a device without its driver.
            foreign = kSpecial;
        } else {
            Fail("cannot write", _path / file);
        }
        // What came in place of the one set aside is somebody's doing too, and is left to them.
        if (!isFirstTry) Fail("cannot write", _path / file, EEXIST);
        SetAside(file, *foreign);
    }
}

Descriptor OwnFolder::Create(std::string_view name) const {
    const std::string file(name);
    for (bool isFirstTry = true;; isFirstTry = false) {
        // `O_EXCL` refuses a name that is taken by anything, even a link that leads nowhere, so a
        // descriptor from here always belongs to a new file.
        Descriptor made(openat(_folder.Get(), file.c_str(), kWriteFlags | O_CREAT | O_EXCL, kNewFileMode));
        if (made.Get() >= 0) return made;
        if (errno != EEXIST || !isFirstTry) Fail("cannot write", _path / file);

        struct stat status {};
        // Whatever held the name is gone again, so the second and last try may succeed.
        if (fstatat(_folder.Get(), file.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (const std::optional<std::string_view> foreign = ForeignBecause(status)) {
            SetAside(file, *foreign);
        } else if (!S_ISREG(status.st_mode) || unlinkat(_folder.Get(), file.c_str(), 0) != 0) {
            Fail("cannot write", _path / file, S_ISREG(status.st_mode) ? errno : EISDIR);
        }
    }
}

void OwnFolder::Replace(std::string_view from, std::string_view to) const {
    // A plain rename would destroy a link at the target; setting it aside keeps it.
    SetAsideIfForeign(to);
    const std::string source(from);
    const std::string target(to);
    if (renameat(_folder.Get(), source.c_str(), _folder.Get(), target.c_str()) != 0) {
        Fail("cannot replace", _path / target);
    }
}

bool OwnFolder::Remove(std::string_view name) const {
    const std::string file(name);
    return unlinkat(_folder.Get(), file.c_str(), 0) == 0 || errno == ENOENT;
}

std::string OwnFolder::SetAside(std::string_view name, std::string_view reason) const {
    const std::string aside = FreeName(_folder.Get(), name, "foreign");
    const std::string file(name);
    if (renameat(_folder.Get(), file.c_str(), _folder.Get(), aside.c_str()) != 0) {
        Fail("cannot set aside", _path / file);
    }
    EngineLog::Warning(fmt::format("{} {}. It has been set aside as {}, and the game keeps its own in its place.",
                                   (_path / file).string(), reason, aside));
    return aside;
}

void OwnFolder::SetAsideIfForeign(std::string_view name) const {
    const std::string file(name);
    struct stat status {};
    if (fstatat(_folder.Get(), file.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (const std::optional<std::string_view> foreign = ForeignBecause(status)) SetAside(file, *foreign);
}

void WriteFileAtomically(const fs::path& chosen, const fs::path& below, std::string_view bytes) {
    const OwnFolder folder(chosen, below.parent_path());
    const std::string name = below.filename().string();
    // Named after the process, so that two copies of the game do not write into one draft.
    const std::string draft = fmt::format("{}.{}.tmp", name, getpid());
    const Descriptor file = folder.Create(draft);
    // The draft is ours only once `Create` has returned, so the removal covers just what follows.
    // `Remove` reports failure by its result, which is ignored here so that the first error
    // reaches the caller.
    try {
        WriteToDisk(file, bytes, folder.Path() / draft);
        folder.Replace(draft, name);
    } catch (const fs::filesystem_error&) {
        folder.Remove(draft);
        throw;
    }
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    // The whole parent path counts as chosen, so links in it are followed; only the file name
    // itself is guarded.
    WriteFileAtomically(file.parent_path(), file.filename(), bytes);
}

FolderLock::FolderLock(const fs::path& folder) : _descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // `LOCK_NB` gives up at once instead of waiting. The lock belongs to this one open of the
    // folder, so a second `FolderLock` on it fails even within the same process.
    _isOurs = _descriptor >= 0 && flock(_descriptor, LOCK_EX | LOCK_NB) == 0;
    if (!_isOurs) _error = errno;
}

std::string FolderLock::WhyNotOurs() const {
    if (_isOurs) return {};
    // Any program may lock a folder so: the game cannot tell another copy of itself from the rest.
    if (_error == EWOULDBLOCK) return "another program holds a lock on its folder, such as another copy of the game";
    return fmt::format("its folder cannot be locked against other copies of the game ({})",
                       std::generic_category().message(_error));
}

FolderLock::~FolderLock() {
    // Closing the descriptor also releases the lock.
    if (_descriptor >= 0) close(_descriptor);
}

}  // namespace Qwyn

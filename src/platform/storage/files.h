#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Qwyn {

/// Whether the file may be opened: it is a regular file, or there is none. A pipe or a device in its place could hold
/// up a read or a write for good.
bool IsRegularOrAbsent(const std::filesystem::path& file);

/// Which file a path leads to: the same while the file is renamed, another once it is replaced or made anew.
struct FileIdentity {
    std::uintmax_t device = 0;
    std::uintmax_t node = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// None when there is no such file, or it cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file);

/// Which file a path leads to, and how far it has been written: another stamp once anything writes to the file, copies
/// over it or replaces it.
struct FileStamp {
    FileIdentity identity;
    std::uintmax_t size = 0;
    std::int64_t changedAt = 0;  ///< The status change time, in nanoseconds: no program can set it back.
    std::uintmax_t names = 1;    ///< Hard links to the file, its own name among them.
    bool isRegular = true;

    bool operator==(const FileStamp&) const = default;
};

/// None when there is no such file, or it cannot be looked at. A link is not followed: its own stamp is given.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);
/// The same for the file of that name in the open folder, which is quicker than a path of many folders.
std::optional<FileStamp> StampOf(int folder, const char* name);

/// The bytes of a file; none when there is no such file. Any other failure is a `std::filesystem::filesystem_error`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Replaces the file in one step, making the missing folders: whatever happens meanwhile, it holds either the old bytes
/// or the new ones. A failure is a `std::filesystem::filesystem_error`.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

/// Keeps a folder for this process alone while it lives. The system lets go when the process ends, however it ends.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// False when another process held the folder first, and also when it could not be locked at all: its files may
    /// then be written by another copy that could not lock it either.
    bool IsOurs() const { return _isOurs; }
    /// Why the folder is not ours, in words; empty when it is.
    std::string WhyNotOurs() const;
    /// The folder, open while this lives.
    int Descriptor() const { return _descriptor; }

private:
    int _descriptor = -1;
    bool _isOurs = false;
    int _error = 0;  ///< Of the open or the lock that failed.
};

}  // namespace Qwyn

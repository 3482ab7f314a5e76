#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

/// Whether the program leaves what stands at the path alone rather than write there: a link, a file that has other
/// names too, or a pipe, a device or a socket. None of them is followed: the path is looked at as it stands.
bool IsForeign(const std::filesystem::path& file);

/// An open file or folder, closed with this object.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : _descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();

    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

/// A name beside the file in the open folder that nothing has taken, not even a link that leads nowhere: `NAME.WORD-N`.
std::string FreeName(int folder, std::string_view name, std::string_view word);
/// The same in the open folder, never through a link. Each failure is a `std::filesystem::filesystem_error`.
void RenameIn(int folder, const std::string& from, const std::string& to);
/// Nothing there is no failure.
void RemoveIn(int folder, const std::string& name);
/// Puts the names of the open folder's files onto the disk.
void SyncFolder(int folder);

/// Writes the bytes where the file stands. False, with errno set, when the disk took only a part or none.
bool WriteAll(const Descriptor& file, std::string_view bytes);

/// A folder of the program's own below a folder that the player chose, held open while this lives. Each folder below
/// the chosen one is reached from the one above it without following a link, and so is each file that is written,
/// cut or renamed through this: nothing lands outside. The chosen folder may itself be a link that the player made,
/// and is followed.
///
/// Whatever stands in the place of a file or a folder of ours as `IsForeign` says, and a pipe or a device in the place
/// of a folder, is set aside under a name of its own, with one warning, and ours is made in its place. A file in the
/// place of a folder, or a folder in the place of a file, is left alone, and the write fails. Every failure is a
/// `std::filesystem::filesystem_error`.
class OwnFolder {
public:
    /// Makes the missing folders, the chosen one among them. `below` is relative, without "..".
    explicit OwnFolder(const std::filesystem::path& chosen, const std::filesystem::path& below = {});

    const std::filesystem::path& Path() const { return _path; }

    /// Opened to write at its end, and made when there is none.
    Descriptor OpenToAppend(std::string_view name) const;
    /// Made empty. A regular file of that name alone is taken for one that an earlier write left, and replaced.
    Descriptor Create(std::string_view name) const;
    /// Renames `from` over `to` in one step.
    void Replace(std::string_view from, std::string_view to) const;
    /// False when the file is there still.
    bool Remove(std::string_view name) const;
    /// Renames what stands at `name` to a name that is free, and says so in a warning that tells why: `reason`, such
    /// as "is a link". Returns the new name.
    std::string SetAside(std::string_view name, std::string_view reason) const;

private:
    void OpenBelow(const std::filesystem::path& folder);
    void SetAsideIfForeign(std::string_view name) const;

    std::filesystem::path _path;
    Descriptor _folder;
};

/// Replaces the file in one step, making the missing folders: whatever happens meanwhile, it holds either the old bytes
/// or the new ones. Below `chosen`, as for `OwnFolder`, no link is followed. A failure is a
/// `std::filesystem::filesystem_error`.
void WriteFileAtomically(const std::filesystem::path& chosen, const std::filesystem::path& below,
                         std::string_view bytes);
/// The same, in the folder that holds the file.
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

#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/database.h"
#include "platform/storage/files.h"

namespace Qwyn {

/// The values of one save: all in memory, and each change written through to the file. A change that cannot be written
/// is tried again with the next one, and at each flush; so is a file that could not be opened for want of room, which
/// then gets every value in memory. Only one process at a time writes the save of a folder.
/// It never fails and never destroys a file; trouble is one warning in the log, and one more when writing works again.
class SaveFile {
public:
    explicit SaveFile(std::filesystem::path file);

    /// The save in the data folder, opened on first use.
    static SaveFile& Current();
    /// Flushes the current save, if it has been used.
    static void FlushCurrent();
    static void CloseCurrent();

    /// None when the key is missing or holds another type.
    template <class T>
    const T* Find(std::string_view key) const {
        const auto entry = _values.find(key);
        return entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
    }
    void Set(std::string_view key, StoredValue value);
    /// Sets them together: a kill never leaves some of them written and others not.
    void Set(const StoredValues& values);
    /// Makes all changes safe from a loss of power too. This waits for the disk.
    void Flush();

private:
    /// Opens the file and reads it. Values already in memory are newer than the file's, and are all written next.
    void Own();
    void OwnOnceThereIsRoom();
    /// Makes an empty save in one step, so that a kill meanwhile leaves none.
    void MakeNew() const;
    void SetAside() const;
    /// False when nothing could be read.
    bool Peek();
    void WriteChanges();
    void WriteUnwritten();
    void Fail(std::string_view reason);
    void Recover();

    std::filesystem::path _file;
    std::optional<FolderLock> _lock;    ///< Held for as long as the file is open, so that no other copy opens it.
    std::optional<Database> _database;  ///< None when the file is not ours to write.
    StoredValues _values;
    std::set<std::string> _unwritten;  ///< Keys that are tried again with the next change, in case the disk was full.
    bool _isFailing = false;
    bool _isAwaitingRoom = false;  ///< The file is ours, but the disk had no room to open it.
};

}  // namespace Qwyn

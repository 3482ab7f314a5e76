#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/database.h"

namespace Qwyn {

/// The values of one save: all in memory, and each change written through to the file for as long as that works.
/// It never fails and never destroys a file; trouble is one warning in the log.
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
    void Own();
    void SetAside() const;
    void Peek();
    void WriteChanges();
    void WarnOnce(std::string_view reason);

    std::filesystem::path _file;
    std::optional<Database> _database;  ///< None when the file is not ours to write.
    StoredValues _values;
    std::set<std::string> _unwritten;  ///< Keys that are tried again with the next change, in case the disk was full.
    bool _hasWarned = false;
};

}  // namespace Qwyn

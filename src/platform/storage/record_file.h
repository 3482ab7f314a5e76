#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Qwyn {

/// A small record of named flags in a file of its own, below "Velmora/" in the data folder. Only a regular file is read
/// or replaced, and no link is followed below the data folder; a file that keeps failing warns once, until it works
/// again.
class RecordFile {
public:
    using Record = std::map<std::string, bool>;

    RecordFile(std::string_view folderName, std::string_view fileName);

    /// Replaces the file in one step. A failure is a warning, and leaves whatever is in the file's place.
    void Save(const Record& record) const;
    /// None when the file is missing, and none with a warning when it is unreadable, damaged, far larger than a record
    /// or no regular file.
    std::optional<Record> Load() const;
    void Delete() const;

private:
    std::filesystem::path _below;  ///< In the data folder.
    std::filesystem::path _file;
};

}  // namespace Qwyn

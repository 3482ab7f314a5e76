#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/path_util.h"

namespace Qwyn {

/// Files and folders by the relative paths of `QwynPathUtil`. Writers make the missing parent folders, and a missing
/// file reads as empty. Any other failure is a `std::filesystem::filesystem_error`.
class QwynFilesUtil {
public:
    static bool IsFileExists(std::string_view path) { return QwynPathUtil::IsFileExists(path); }
    static bool IsDirectoryExists(std::string_view path) { return QwynPathUtil::IsDirectoryExists(path); }

    /// An existing file is emptied.
    static void CreateFile(std::string_view path) { Write(path, ""); }
    static void DeleteFile(std::string_view path);
    static void Write(std::string_view path, std::string_view contents);
    static void WriteAllLines(std::string_view path, const std::vector<std::string>& contents);
    /// Without a leading byte-order mark.
    static std::string Read(std::string_view path);
    /// A line ends at "\n", "\r" or "\r\n".
    static std::vector<std::string> ReadAllLines(std::string_view path);
    /// Overwrites the destination. Does nothing when the source is missing, or both are the same file.
    static void CopyFile(std::string_view srcPath, std::string_view destPath);

    static void CreateDirectory(std::string_view path);
    /// Copies the whole tree, overwriting the files that the destination already has.
    static void CopyDirectory(std::string_view srcPath, std::string_view destPath);
    /// With everything in it. A missing folder is a failure.
    static void DeleteDirectory(std::string_view folderPath);
    /// The absolute paths of the folders directly in it, sorted.
    static std::vector<std::string> GetDirectories(std::string_view folderPath);
};

}  // namespace Qwyn

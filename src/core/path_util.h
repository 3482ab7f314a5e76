#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Qwyn {

/// Paths relative to the base folder: the data folder, or in the editor the project folder that holds the assets.
class QwynPathUtil {
public:
    static constexpr std::string_view FOLDER_SEPARATOR = "/";

    /// Removes one leading and then one trailing separator.
    static std::string FixRelativePath(std::string_view path);
    static std::string ConvertRelativeToAbsolutePath(std::string_view relativePath);

    static bool IsFileExists(std::string_view path);
    static bool IsDirectoryExists(std::string_view path);

    /// With its point; empty when there is none.
    static std::string GetExtension(std::string_view filePath);
    static std::string GetFileName(std::string_view filePath);
    static std::string GetFileNameWithoutExtension(std::string_view filePath);
    /// The folder part of the path as it is given.
    static std::string GetDirectoryPath(std::string_view path);
    /// The parent folders from the outermost: "a" and "a/b" for "a/b/c.txt".
    static std::vector<std::string> GetDirectoriesOutOfPath(std::string_view path);
    /// The last component: "b" for "/a/b/".
    static std::string GetPathDirectoryName(std::string_view folderPath);
};

}  // namespace Qwyn
